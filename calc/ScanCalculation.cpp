#include "calc/ScanCalculation.h"

#include "calc/Catalog.h"
#include "calc/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorbit {

namespace {

constexpr const char* kWidthWarning =
    "You have not entered the Scan Area\r\nWidth, or your entry is invalid.";
constexpr const char* kHeightWarning =
    "You have not entered the Scan Area\r\nHeight, or your entry is invalid.";

std::optional<double> BytesPerPixel(std::string_view depth) {
    return BytesPerPixelOf(depth, true);
}

// A list selection's value, or none when the text is not one of its items.
template <typename List> std::optional<double> ListValue(const List& list, std::string_view text) {
    return IsItemOf(list, text) ? NumberFromText(text) : std::nullopt;
}

double Value(const std::string& text) {
    return NumberFromText(text).value_or(0.0);
}

// The entry carried on in inches as its display text (millimetres are
// converted and reduced to 15 significant digits), or none when the entry is
// unusable: not a number, beyond the double range, or so large that its pixel
// count leaves the 32-bit range.
std::optional<std::string> InchText(const std::string& entry, bool mm,
                                    std::optional<double> scannerRes) {
    if (!IsNumberText(entry) || !NumberFromText(entry)) {
        return std::nullopt;
    }
    std::string inches = mm ? TextFromNumber(Value(entry) / kMmPerInch) : entry;
    if (scannerRes && !RoundEven32(Value(inches) * *scannerRes)) {
        return std::nullopt;
    }
    return inches;
}

std::string PercentText(double side, double paperSide) {
    return TextFromNumber(RoundHalfUp(side / paperSide * 100));
}

} // namespace

ScanValues ListValuesOf(const ScanInputs& in) {
    return ScanValues{ListValue(kScannerResolutions, in.ListScannerRes),
                      BytesPerPixel(in.ListImageDepth),
                      ListValue(kPrintResolutions, in.ListPrintRes)};
}

ScanOutputs CalculateScan(const ScanInputs& in) {
    return CalculateScan(in, ListValuesOf(in));
}

ScanOutputs CalculateScan(const ScanInputs& in, const ScanValues& values) {
    ScanOutputs out;
    const std::optional<double> scannerRes = values.scannerRes;
    const std::optional<double> printRes = values.printRes;
    const std::optional<double> bytesPerPixel = values.bytesPerPixel;

    // Entries: an unusable entry counts as "0" and its box is emptied.
    const std::optional<std::string> widthInches = InchText(in.TextWidthz, in.OptionMm, scannerRes);
    const std::optional<std::string> heightInches =
        InchText(in.TextHeightz, in.OptionMm, scannerRes);
    out.EmptyTextWidthz = !widthInches;
    out.EmptyTextHeightz = !heightInches;
    const std::string wt = widthInches.value_or("0");
    const std::string ht = heightInches.value_or("0");
    const bool widthZero = Value(wt) == 0;
    const bool heightZero = Value(ht) == 0;
    if (widthZero) {
        out.Warnings.emplace_back(kWidthWarning);
    }
    if (heightZero) {
        out.Warnings.emplace_back(kHeightWarning);
    }

    out.LabelFilesize = kFileSizeLabel;
    if (scannerRes) {
        // Pixels: nearest whole number, halves to even. InchText has checked the range.
        const std::int32_t W = RoundEven32(Value(wt) * *scannerRes).value_or(0);
        const std::int32_t H = RoundEven32(Value(ht) * *scannerRes).value_or(0);
        out.TextFileDim = TextFromNumber(W) + " x " + TextFromNumber(H);

        if (bytesPerPixel) {
            // File size, each step read back from the text shown before it.
            const double rowBytes = RoundHalfUp(*bytesPerPixel * W);
            out.TextFileSizeKB = TextFromNumber(std::floor(rowBytes * H / 1024));
            out.TextFileSizeMB =
                TextFromNumber(RoundHalfUp(Value(out.TextFileSizeKB) / 1024 * 10) / 10);
            const double mb = Value(out.TextFileSizeMB);
            const auto rung = std::find_if(kSizeLadder.begin(), kSizeLadder.end(),
                                           [mb](const SizeRung& r) { return mb > r.megabytes; });
            if (rung != kSizeLadder.end()) {
                out.LabelFilesize = rung->label;
            }
        }

        if (printRes) {
            // Print size in inches to one decimal; sides compared as singles.
            out.TextPrintWidth = TextFromNumber(RoundHalfUp(W / *printRes * 10) / 10);
            out.TextPrintHeight = TextFromNumber(RoundHalfUp(H / *printRes * 10) / 10);
            const float pw = SingleFromText(out.TextPrintWidth).value_or(0.0F);
            const float ph = SingleFromText(out.TextPrintHeight).value_or(0.0F);
            const bool landscape = pw >= ph;
            out.LabelOrientation = landscape ? "Landscape Orientation" : "Portrait Orientation";
            out.LabelHeight2 = landscape ? "W" : "H";
            out.LabelWidth2 = landscape ? "H" : "W";
            const double shortSide = landscape ? ph : pw;
            const double longSide = landscape ? pw : ph;
            const Paper& paper = in.OptionA4 ? kA4 : kA3;
            out.TextPercWidth = PercentText(shortSide, paper.shorter);
            out.TextPercHeight = PercentText(longSide, paper.longer);

            if (in.OptionMm) {
                // Whole millimetres from the one-decimal inch values.
                out.TextPrintWidth =
                    TextFromNumber(RoundHalfUp(Value(out.TextPrintWidth) * kMmPerInch));
                out.TextPrintHeight =
                    TextFromNumber(RoundHalfUp(Value(out.TextPrintHeight) * kMmPerInch));
                // At equal resolutions the print is the scan area, exactly as typed.
                if (in.ListPrintRes == in.ListScannerRes) {
                    out.TextPrintWidth = in.TextWidthz;
                    out.TextPrintHeight = in.TextHeightz;
                }
            }
        }
    }

    // A zero entry blanks the numbers; the label, orientation and letters stay.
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

} // namespace quorbit
