/*
 * Computes a job's scan result, a result for each print-ladder resolution, and its warnings, then
 * writes the job to a RecordSink as a series of keyed cells. CalculateJob must run before
 * WriteJob, which only reads job.result, job.ladderResults and job.warnings. Absent values are
 * written as Null rather than skipped, so a job's keys keep a fixed order and a CSV sink keeps its
 * columns aligned.
 */
#include "plan/JobRecord.h"

#include "calc/NumberText.h"
#include "plan/JobSettings.h"

#include <cstdint>

namespace quorbit::plan {

namespace {

// Text that is not a number counts as 0.0.
double Value(std::string_view text) {
    return NumberFromText(text).value_or(0.0);
}

// A width or height that is not number text is written as null, so the sink's number formatting
// never receives it.
void NumberOrNull(RecordSink& sink, std::string_view key, const std::string& entry) {
    if (IsNumberText(entry)) {
        sink.Number(key, entry);
    } else {
        sink.Null(key);
    }
}

// A window's warning with a plain line break.
std::string PlainWarning(std::string_view warning) {
    std::string plain(warning);
    // Only the first CR LF is reduced: its CR is erased and its LF kept.
    if (const auto crlf = plain.find("\r\n"); crlf != std::string::npos) {
        plain.erase(crlf, 1);
    }
    return plain;
}

// The largest print and its place on the paper: the same keys at the top and
// in each step of the print ladder. Null where the window shows nothing.
void WritePrint(RecordSink& sink, const ScanInputs& in, const ScanResult& r, bool withUnits,
                std::string_view units) {
    // Blanked results show no numbers, but the orientation below still follows hasPrint alone.
    const bool numbers = r.hasPrint && !r.blanked;
    if (!numbers) {
        sink.Null("print_width");
        sink.Null("print_height");
    } else if (r.printIsEntry) {
        // The print is the scan area, its sides the entries as typed.
        sink.Number("print_width", in.TextWidthz);
        sink.Number("print_height", in.TextHeightz);
    } else if (in.OptionMm) {
        sink.Integer("print_width", static_cast<std::uint64_t>(r.printWidthMm));
        sink.Integer("print_height", static_cast<std::uint64_t>(r.printHeightMm));
    } else {
        sink.Tenths("print_width", static_cast<std::uint64_t>(r.printWidthTenths));
        sink.Tenths("print_height", static_cast<std::uint64_t>(r.printHeightTenths));
    }
    if (withUnits) {
        sink.Word("print_units", units);
    }
    // With no print, an empty orientation word is written.
    std::string_view orientation;
    if (r.hasPrint) {
        orientation = r.orientation == Orientation::Landscape ? "landscape" : "portrait";
    }
    sink.Word("orientation", orientation);
    if (numbers) {
        sink.Integer("percent_of_paper_short_side", static_cast<std::uint64_t>(r.percentShort));
        sink.Integer("percent_of_paper_long_side", static_cast<std::uint64_t>(r.percentLong));
    } else {
        sink.Null("percent_of_paper_short_side");
        sink.Null("percent_of_paper_long_side");
    }
}

} // namespace

std::string InterpolatedWarning(std::string_view scan, std::string_view optical) {
    return "scan resolution " + std::string(scan) +
           " dpi is above the scanner's optical resolution, " + std::string(optical) +
           " dpi: the extra pixels are interpolated, not detail";
}

void CalculateJob(Job& job) {
    // ladderResults is resized to match ladder even when the ladder is empty, so WriteJob can
    // index both by the same i.
    job.result = CalculateScanResult(job.in, ValuesOf(job.in));
    job.ladderResults.resize(job.ladder.size());
    if (!job.ladder.empty()) {
        // Each rung copies the inputs and changes only ListPrintRes, recomputing ValuesOf from
        // that copy.
        ScanInputs step = job.in;
        for (std::size_t i = 0; i < job.ladder.size(); ++i) {
            step.ListPrintRes = job.ladder[i];
            job.ladderResults[i] = CalculateScanResult(step, ValuesOf(step));
        }
    }
    job.warnings.clear();
    if (job.result.widthFault != EntryFault::None) {
        job.warnings.push_back(PlainWarning(kWidthWarning));
    }
    if (job.result.heightFault != EntryFault::None) {
        job.warnings.push_back(PlainWarning(kHeightWarning));
    }
    // Checked only when an optical resolution is given; both sides are compared as numbers, so
    // "600" against "1200" is 600 < 1200, not a text comparison.
    job.interpolated = !job.optical.empty() && Value(job.in.ListScannerRes) > Value(job.optical);
    if (job.interpolated) {
        job.warnings.push_back(InterpolatedWarning(job.in.ListScannerRes, job.optical));
    }
}

void WriteJob(RecordSink& sink, const Job& job) {
    const ScanInputs& in = job.in;
    const ScanResult& r = job.result;
    const std::string_view units = UnitsName(in.OptionMm);
    NumberOrNull(sink, "width", in.TextWidthz);
    NumberOrNull(sink, "height", in.TextHeightz);
    sink.Word("units", units);
    sink.Number("scan", in.ListScannerRes);
    sink.Number("depth", in.ListImageDepth);
    sink.Number("print", in.ListPrintRes);
    sink.Word("paper", PaperName(in.OptionA4));
    sink.Number("optical", job.optical);

    if (r.hasPixels && !r.blanked) {
        // Example: 4000 by 3000 pixels gives (12000000 + 50000) / 100000 = 120 tenths, that is
        // 12.0 megapixels.
        const auto w = static_cast<std::uint64_t>(r.pixelWidth);
        const auto h = static_cast<std::uint64_t>(r.pixelHeight);
        sink.Integer("pixel_width", w);
        sink.Integer("pixel_height", h);
        // Millions of pixels to one decimal, halves up as the file sizes
        // are, worked out exactly: below 2^64, each side being below 2^31.
        sink.Tenths("megapixels", (w * h + 50000) / 100000);
    } else {
        sink.Null("pixel_width");
        sink.Null("pixel_height");
        sink.Null("megapixels");
    }
    if (r.hasFileSize && !r.blanked) {
        sink.Integer("size_kb", r.kilobytes);
        sink.Tenths("size_mb", r.megabyteTenths);
    } else {
        sink.Null("size_kb");
        sink.Null("size_mb");
    }
    // Null below the ladder's lowest rung, where the window says "File size".
    sink.Word("size_warning", r.sizeRung ? SizeRungLabel(*r.sizeRung) : "");
    WritePrint(sink, in, r, true, units);
    // Each rung is a nested item whose suffix is its print resolution, so a CSV header names its
    // cells such as print_width_240.
    if (!job.ladder.empty()) {
        sink.BeginItems("print_ladder");
        for (std::size_t i = 0; i < job.ladder.size(); ++i) {
            sink.BeginItem(job.ladder[i]);
            sink.Number("print", job.ladder[i]);
            WritePrint(sink, in, job.ladderResults[i], false, units);
            sink.EndItem();
        }
        sink.EndItems();
    }
    // Warnings are written last, as a single cell of texts.
    sink.Texts("warnings", job.warnings);
}

} // namespace quorbit::plan
