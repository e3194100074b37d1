#include "plan/JobRecord.h"

#include "calc/NumberText.h"
#include "plan/JobSettings.h"

#include <charconv>
#include <cstdint>

namespace quorbit::plan {

namespace {

double Value(std::string_view text) {
    return NumberFromText(text).value_or(0.0);
}

struct Pixels {
    std::string_view width;
    std::string_view height;
};

// "4440 x 5160" as its two counts; both empty when the window shows none.
Pixels PixelsOf(std::string_view fileDim) {
    const auto x = fileDim.find(" x ");
    if (x == std::string_view::npos) {
        return {};
    }
    return {fileDim.substr(0, x), fileDim.substr(x + 3)};
}

// Millions of pixels to one decimal, halves up as the file sizes are, worked
// out exactly on the whole pixel count.
std::string MegapixelText(const Pixels& pixels) {
    if (pixels.width.empty()) {
        return {};
    }
    std::uint64_t w = 0;
    std::uint64_t h = 0;
    std::from_chars(pixels.width.data(), pixels.width.data() + pixels.width.size(), w);
    std::from_chars(pixels.height.data(), pixels.height.data() + pixels.height.size(), h);
    const std::uint64_t tenths = (w * h + 50000) / 100000; // below 2^64: each side < 2^31
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += '.';
        text += static_cast<char>('0' + tenths % 10);
    }
    return text;
}

void NumberOrNull(RecordSink& sink, std::string_view key, const std::string& entry) {
    if (IsNumberText(entry)) {
        sink.Number(key, entry);
    } else {
        sink.Null(key);
    }
}

// The largest print and its place on the paper: the same keys at the top and
// in each step of the print ladder.
void WritePrint(RecordSink& sink, const ScanOutputs& out, bool withUnits, std::string_view units) {
    sink.Number("print_width", out.TextPrintWidth);
    sink.Number("print_height", out.TextPrintHeight);
    if (withUnits) {
        sink.Word("print_units", units);
    }
    sink.Word("orientation", OrientationName(out.LabelOrientation));
    sink.Number("percent_of_paper_short_side", out.TextPercWidth);
    sink.Number("percent_of_paper_long_side", out.TextPercHeight);
}

} // namespace

std::string_view OrientationName(const std::string& labelOrientation) {
    if (labelOrientation.starts_with("Landscape")) {
        return "landscape";
    }
    if (labelOrientation.starts_with("Portrait")) {
        return "portrait";
    }
    return {};
}

std::string InterpolatedWarning(std::string_view scan, std::string_view optical) {
    return "scan resolution " + std::string(scan) +
           " dpi is above the scanner's optical resolution, " + std::string(optical) +
           " dpi: the extra pixels are interpolated, not detail";
}

void CalculateJob(Job& job) {
    job.out = CalculateScan(job.in, ValuesOf(job.in));
    job.ladderOut.resize(job.ladder.size());
    if (!job.ladder.empty()) {
        ScanInputs step = job.in;
        for (std::size_t i = 0; i < job.ladder.size(); ++i) {
            step.ListPrintRes = job.ladder[i];
            job.ladderOut[i] = CalculateScan(step, ValuesOf(step));
        }
    }
    job.warnings.clear();
    for (const std::string& warning : job.out.Warnings) {
        std::string& plain = job.warnings.emplace_back(warning);
        if (const auto crlf = plain.find("\r\n"); crlf != std::string::npos) {
            plain.erase(crlf, 1);
        }
    }
    job.interpolated = !job.optical.empty() && Value(job.in.ListScannerRes) > Value(job.optical);
    if (job.interpolated) {
        job.warnings.push_back(InterpolatedWarning(job.in.ListScannerRes, job.optical));
    }
}

void WriteJob(RecordSink& sink, const Job& job) {
    const ScanInputs& in = job.in;
    const ScanOutputs& out = job.out;
    const std::string_view units = UnitsName(in.OptionMm);
    NumberOrNull(sink, "width", in.TextWidthz);
    NumberOrNull(sink, "height", in.TextHeightz);
    sink.Word("units", units);
    sink.Number("scan", in.ListScannerRes);
    sink.Number("depth", in.ListImageDepth);
    sink.Number("print", in.ListPrintRes);
    sink.Word("paper", PaperName(in.OptionA4));
    sink.Number("optical", job.optical);

    const Pixels pixels = PixelsOf(out.TextFileDim);
    sink.Number("pixel_width", pixels.width);
    sink.Number("pixel_height", pixels.height);
    sink.Number("megapixels", MegapixelText(pixels));
    sink.Number("size_kb", out.TextFileSizeKB);
    sink.Number("size_mb", out.TextFileSizeMB);
    // "File size" is the label without a warning.
    std::string_view sizeWarning = out.LabelFilesize;
    if (sizeWarning == "File size") {
        sizeWarning = {};
    }
    sink.Word("size_warning", sizeWarning);
    WritePrint(sink, out, true, units);
    if (!job.ladder.empty()) {
        sink.BeginItems("print_ladder");
        for (std::size_t i = 0; i < job.ladder.size(); ++i) {
            sink.BeginItem(job.ladder[i]);
            sink.Number("print", job.ladder[i]);
            WritePrint(sink, job.ladderOut[i], false, units);
            sink.EndItem();
        }
        sink.EndItems();
    }
    sink.Texts("warnings", job.warnings);
}

} // namespace quorbit::plan
