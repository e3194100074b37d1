/*
 * Computes the scan outputs as the window's texts carry them: InchText checks each entry and turns
 * it into inch text, and each later figure is written with TextFromNumber and read back before the
 * next step uses it. CalculateScanByText then derives pixels, file size and its ladder label, and
 * print size, orientation and paper percentages. Each stage runs only when its ScanValues value is
 * present. A zero or refused side adds a warning and empties the figure texts at the end.
 */
#pragma once
// The calculation worked step by step through its texts, as the window's
// rules state it: every value carried on is written as text and read back.
// The typed result's texts are checked against it.

#include "calc/NumberText.h"
#include "calc/ScanCalculation.h"
#include "calc/ScanResult.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace quorbit::model {

// A text NumberFromText refuses counts as 0.0 in later arithmetic.
inline double Value(const std::string& text) {
    return NumberFromText(text).value_or(0.0);
}

// The entry in inches as text, or none when it cannot be used.
inline std::optional<std::string> InchText(const std::string& entry, bool mm,
                                           std::optional<double> scannerRes) {
    if (!IsNumberText(entry) || !NumberFromText(entry)) {
        return std::nullopt;
    }
    // Millimetres reach inches through text, so the value carried on is what the text keeps, not
    // the exact quotient; an inch entry passes unchanged.
    std::string inches = mm ? TextFromNumber(Value(entry) / kMmPerInch) : entry;
    // With a scanner resolution known, an entry whose pixel count RoundEven32 refuses is refused
    // as well.
    if (scannerRes && !RoundEven32(Value(inches) * *scannerRes)) {
        return std::nullopt;
    }
    return inches;
}

inline ScanOutputs CalculateScanByText(const ScanInputs& in, const ScanValues& values) {
    // The ladder's thresholds from its top; its labels are the core's.
    constexpr std::array<double, 17> kLadder{10240, 5120, 2048, 1024, 750, 500, 375, 250, 175,
                                             100,   75,   50,   35,   25,  15,  10,  5};
    ScanOutputs out;
    const auto widthInches = InchText(in.TextWidthz, in.OptionMm, values.scannerRes);
    const auto heightInches = InchText(in.TextHeightz, in.OptionMm, values.scannerRes);
    out.EmptyTextWidthz = !widthInches;
    out.EmptyTextHeightz = !heightInches;
    // A refused entry goes on as "0", so it both warns below and empties the figures at the end.
    const std::string wt = widthInches.value_or("0");
    const std::string ht = heightInches.value_or("0");
    const bool widthZero = Value(wt) == 0;
    const bool heightZero = Value(ht) == 0;
    if (widthZero) {
        out.Warnings.emplace_back(
            "You have not entered the Scan Area\r\nWidth, or your entry is invalid.");
    }
    if (heightZero) {
        out.Warnings.emplace_back(
            "You have not entered the Scan Area\r\nHeight, or your entry is invalid.");
    }
    out.LabelFilesize = "File size";
    if (values.scannerRes) {
        const std::int32_t W = RoundEven32(Value(wt) * *values.scannerRes).value_or(0);
        const std::int32_t H = RoundEven32(Value(ht) * *values.scannerRes).value_or(0);
        out.TextFileDim = TextFromNumber(W) + " x " + TextFromNumber(H);
        if (values.bytesPerPixel) {
            // Row bytes are rounded before the rows multiply and kilobytes are floored: 3 bytes
            // per pixel, W 1000 and H 2000 give 3000, then floor(6000000 / 1024) = 5859 KB, and
            // 5859 / 1024 * 10 = 57.2 rounds to 57, so 5.7 MB.
            const double rowBytes = RoundHalfUp(*values.bytesPerPixel * W);
            out.TextFileSizeKB = TextFromNumber(std::floor(rowBytes * H / 1024));
            out.TextFileSizeMB =
                TextFromNumber(RoundHalfUp(Value(out.TextFileSizeKB) / 1024 * 10) / 10);
            const double mb = Value(out.TextFileSizeMB);
            // The first threshold from the top that the megabytes exceed picks the rung: 600 skips
            // 750 and stops at 500, index 5; 5.7 stops at 5, index 16; 5 or less keeps "File
            // size".
            for (std::size_t i = 0; i < kLadder.size(); ++i) {
                if (mb > kLadder[i]) {
                    out.LabelFilesize = SizeRungLabel(static_cast<std::uint8_t>(i));
                    break;
                }
            }
        }
        if (values.printRes) {
            out.TextPrintWidth = TextFromNumber(RoundHalfUp(W / *values.printRes * 10) / 10);
            out.TextPrintHeight = TextFromNumber(RoundHalfUp(H / *values.printRes * 10) / 10);
            // Orientation compares the tenth-rounded texts read as floats; equal sides count as
            // landscape, and the W and H labels swap with it.
            const float pw = SingleFromText(out.TextPrintWidth).value_or(0.0F);
            const float ph = SingleFromText(out.TextPrintHeight).value_or(0.0F);
            const bool landscape = pw >= ph;
            out.LabelOrientation = landscape ? "Landscape Orientation" : "Portrait Orientation";
            out.LabelHeight2 = landscape ? "W" : "H";
            out.LabelWidth2 = landscape ? "H" : "W";
            const double s = landscape ? ph : pw;
            const double l = landscape ? pw : ph;
            const double paperShort = in.OptionA4 ? 8.27 : 11.69;
            const double paperLong = in.OptionA4 ? 11.69 : 16.534;
            out.TextPercWidth = TextFromNumber(RoundHalfUp(s / paperShort * 100));
            out.TextPercHeight = TextFromNumber(RoundHalfUp(l / paperLong * 100));
            // The percentages above were taken from inches; only the shown print sizes become
            // whole millimetres here.
            if (in.OptionMm) {
                out.TextPrintWidth =
                    TextFromNumber(RoundHalfUp(Value(out.TextPrintWidth) * kMmPerInch));
                out.TextPrintHeight =
                    TextFromNumber(RoundHalfUp(Value(out.TextPrintHeight) * kMmPerInch));
                // With matching print and scanner list texts, the print size is the entry exactly
                // as typed, with no round trip through inches.
                if (in.ListPrintRes == in.ListScannerRes) {
                    out.TextPrintWidth = in.TextWidthz;
                    out.TextPrintHeight = in.TextHeightz;
                }
            }
        }
    }
    // Figures are computed first and cleared here, so one zero side empties every figure text
    // while the labels and the Warnings stay.
    if (widthZero || heightZero) {
        out.TextFileSizeKB.clear();
        out.TextFileSizeMB.clear();
        out.TextFileDim.clear();
        out.TextPrintWidth.clear();
        out.TextPrintHeight.clear();
        out.TextPercWidth.clear();
        out.TextPercHeight.clear();
    }
    return out;
}

} // namespace quorbit::model
