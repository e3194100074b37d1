#include "calc/ScanCalculation.h"

#include "calc/Catalog.h"
#include "calc/NumberText.h"
#include "calc/ScanResult.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorbit {

namespace {

std::optional<double> BytesPerPixel(std::string_view depth) {
    return BytesPerPixelOf(depth, true);
}

// A list selection's value, or none when the text is not one of its items.
template <typename List> std::optional<double> ListValue(const List& list, std::string_view text) {
    return IsItemOf(list, text) ? NumberFromText(text) : std::nullopt;
}

// The one-decimal text of a tenths count.
std::string TenthsText(std::int64_t tenths) {
    return TextFromNumber(static_cast<double>(tenths) / 10);
}

std::string WholeText(std::int64_t whole) {
    return TextFromNumber(static_cast<double>(whole));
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

// The window's texts of the typed result. Whole figures below 2^53 and
// tenths divided by 10 give the same doubles the texts were once made from.
ScanOutputs CalculateScan(const ScanInputs& in, const ScanValues& values) {
    const ScanResult r = CalculateScanResult(in, values);
    ScanOutputs out;
    out.EmptyTextWidthz = r.EmptyTextWidthz();
    out.EmptyTextHeightz = r.EmptyTextHeightz();
    if (r.widthFault != EntryFault::None) {
        out.Warnings.emplace_back(kWidthWarning);
    }
    if (r.heightFault != EntryFault::None) {
        out.Warnings.emplace_back(kHeightWarning);
    }
    out.LabelFilesize = r.sizeRung ? SizeRungLabel(*r.sizeRung) : kFileSizeLabel.data();
    if (r.hasPrint) {
        const bool landscape = r.orientation == Orientation::Landscape;
        out.LabelOrientation = landscape ? "Landscape Orientation" : "Portrait Orientation";
        out.LabelHeight2 = landscape ? "W" : "H";
        out.LabelWidth2 = landscape ? "H" : "W";
    }
    // A zero entry blanks the numbers; the label, orientation and letters stay.
    if (r.blanked) {
        return out;
    }
    if (r.hasPixels) {
        out.TextFileDim = WholeText(r.pixelWidth) + " x " + WholeText(r.pixelHeight);
    }
    if (r.hasFileSize) {
        out.TextFileSizeKB = TextFromNumber(static_cast<double>(r.kilobytes));
        out.TextFileSizeMB = TextFromNumber(static_cast<double>(r.megabyteTenths) / 10);
    }
    if (r.hasPrint) {
        if (r.printIsEntry) {
            // At equal resolutions the print is the scan area, exactly as typed.
            out.TextPrintWidth = in.TextWidthz;
            out.TextPrintHeight = in.TextHeightz;
        } else if (in.OptionMm) {
            out.TextPrintWidth = WholeText(r.printWidthMm);
            out.TextPrintHeight = WholeText(r.printHeightMm);
        } else {
            out.TextPrintWidth = TenthsText(r.printWidthTenths);
            out.TextPrintHeight = TenthsText(r.printHeightTenths);
        }
        out.TextPercWidth = WholeText(r.percentShort);
        out.TextPercHeight = WholeText(r.percentLong);
    }
    return out;
}

} // namespace quorbit
