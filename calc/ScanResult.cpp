#include "calc/ScanResult.h"

#include "calc/Catalog.h"
#include "calc/NumberText.h"

#include <algorithm>

#include <cmath>
#include <string_view>

namespace quorbit {

namespace {

// The rung of the highest threshold the megabytes exceed strictly, as an
// index from the ladder's top; none for 5 MB or less.
std::optional<std::uint8_t> SizeRungOf(double megabytes) {
    const auto rung =
        std::find_if(kSizeLadder.begin(), kSizeLadder.end(),
                     [megabytes](const SizeRung& r) { return megabytes > r.megabytes; });
    if (rung == kSizeLadder.end()) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(rung - kSizeLadder.begin());
}

struct Entry {
    EntryFault fault = EntryFault::None;
    double inches = 0.0;     // the value carried on; 0 for a fault
    std::int32_t pixels = 0; // with a scanner resolution; 0 for a fault
};

// An entry in inches (millimetres are converted and reduced to 15
// significant digits, as their displayed text would carry them) and its
// pixel count, or why it cannot be used.
Entry ReadEntry(std::string_view text, bool mm, std::optional<double> scannerRes) {
    if (text.empty()) {
        return {EntryFault::Missing};
    }
    if (!IsNumberText(text)) {
        return {EntryFault::NotNumber};
    }
    const std::optional<double> value = NumberFromText(text);
    if (!value) {
        return {EntryFault::TooLarge};
    }
    const double inches = mm ? ValueThroughText(*value / kMmPerInch) : *value;
    std::int32_t pixels = 0;
    if (scannerRes) {
        // Pixels: nearest whole number, halves to even.
        const std::optional<std::int32_t> rounded = RoundEven32(inches * *scannerRes);
        if (!rounded) {
            return {EntryFault::TooLarge};
        }
        pixels = *rounded;
    }
    if (inches == 0) {
        return {EntryFault::Zero};
    }
    return {EntryFault::None, inches, pixels};
}

// The value of a tenths count's one-decimal text. Below 10^15 the text is
// the exact decimal, whose nearest double is the correctly rounded quotient.
double TenthsValue(double tenths) {
    return tenths < 1e15 ? tenths / 10 : ValueThroughText(tenths / 10);
}

// The one-decimal text of a tenths count read as a single. Up to 2^24 the
// count and 10 are singles, and their quotient rounded to double and then to
// single is the single nearest the exact quotient (53 >= 2 x 24 + 2 bits), so
// it equals the text read straight to a single.
float TenthsSingle(double tenths) {
    constexpr double kExactSingle = 16777216.0; // 2^24
    return tenths <= kExactSingle ? static_cast<float>(tenths / 10)
                                  : SingleThroughText(tenths / 10);
}

} // namespace

ScanResult CalculateScanResult(const ScanInputs& in) {
    return CalculateScanResult(in, ListValuesOf(in));
}

ScanResult CalculateScanResult(const ScanInputs& in, const ScanValues& values) {
    ScanResult r;
    const Entry width = ReadEntry(in.TextWidthz, in.OptionMm, values.scannerRes);
    const Entry height = ReadEntry(in.TextHeightz, in.OptionMm, values.scannerRes);
    r.widthFault = width.fault;
    r.heightFault = height.fault;
    r.blanked = width.fault != EntryFault::None || height.fault != EntryFault::None;

    if (!values.scannerRes) {
        return r;
    }
    r.hasPixels = true;
    const std::int32_t W = width.pixels;
    const std::int32_t H = height.pixels;
    r.pixelWidth = W;
    r.pixelHeight = H;

    if (values.bytesPerPixel) {
        // R x H can pass 2^53: the product stays a double, as the text's does,
        // and the whole result is exact in 64 bits.
        const double rowBytes = RoundHalfUp(*values.bytesPerPixel * W);
        const double kilobytes = std::floor(rowBytes * H / 1024);
        const double megabyteTenths = RoundHalfUp(ValueThroughText(kilobytes) / 1024 * 10);
        r.hasFileSize = true;
        r.kilobytes = static_cast<std::uint64_t>(kilobytes);
        r.megabyteTenths = static_cast<std::uint64_t>(megabyteTenths);
        r.sizeRung = SizeRungOf(TenthsValue(megabyteTenths));
    }

    if (values.printRes) {
        // Print size in inches to one decimal; sides compared as singles.
        const double p = *values.printRes;
        const double widthTenths = RoundHalfUp(W / p * 10);
        const double heightTenths = RoundHalfUp(H / p * 10);
        const float pw = TenthsSingle(widthTenths);
        const float ph = TenthsSingle(heightTenths);
        const bool landscape = pw >= ph;
        const double shortSide = landscape ? ph : pw;
        const double longSide = landscape ? pw : ph;
        const Paper& paper = in.OptionA4 ? kA4 : kA3;
        r.hasPrint = true;
        r.printWidthTenths = static_cast<std::int64_t>(widthTenths);
        r.printHeightTenths = static_cast<std::int64_t>(heightTenths);
        r.orientation = landscape ? Orientation::Landscape : Orientation::Portrait;
        r.percentShort = static_cast<std::int64_t>(RoundHalfUp(shortSide / paper.shorter * 100));
        r.percentLong = static_cast<std::int64_t>(RoundHalfUp(longSide / paper.longer * 100));
        if (in.OptionMm) {
            // Whole millimetres from the one-decimal inch values.
            r.printWidthMm =
                static_cast<std::int64_t>(RoundHalfUp(TenthsValue(widthTenths) * kMmPerInch));
            r.printHeightMm =
                static_cast<std::int64_t>(RoundHalfUp(TenthsValue(heightTenths) * kMmPerInch));
            r.printIsEntry = in.ListPrintRes == in.ListScannerRes;
        }
    }
    return r;
}

const char* SizeRungLabel(std::uint8_t rung) {
    return kSizeLadder[rung].label.data();
}

} // namespace quorbit
