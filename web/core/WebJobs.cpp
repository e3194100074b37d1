/*
 * Serves the page's two one-shot questions. Calculate copies the page's entry texts and choices
 * into ScanInputs, runs CalculateScan and returns the output texts, the two empty-entry flags and
 * the warnings as one object. Needs checks the reverse question's fields and settings before
 * anything runs, then runs the command-line needs command with JSON output while its standard
 * output and error are captured, and returns the exit code with both texts.
 */
#include "web/core/WebJobs.h"

#include "calc/ScanCalculation.h"
#include "cli/ExitCode.h"
#include "cli/NeedsCommand.h"
#include "plan/BatchColumns.h"
#include "plan/InputError.h"
#include "plan/OptionRefusal.h"
#include "web/core/WebSettings.h"

#include <iostream>
#include <sstream>
#include <string>

namespace quorbit::web {

using emscripten::val;

val Calculate(const val& inputs) {
    ScanInputs in;
    in.TextWidthz = TextOf(inputs, "width");
    in.TextHeightz = TextOf(inputs, "height");
    // The field's current value is the fallback, so a flag the page leaves out keeps the
    // ScanInputs default.
    in.OptionMm = FlagOf(inputs, "mm", in.OptionMm);
    in.ListScannerRes = TextOf(inputs, "scan");
    in.ListImageDepth = TextOf(inputs, "depth");
    in.ListPrintRes = TextOf(inputs, "print");
    in.OptionA4 = FlagOf(inputs, "a4", in.OptionA4);
    const ScanOutputs out = CalculateScan(in);

    val result = val::object();
    // Each output text is set under the ScanOutputs member's own name; the pointers spare a copy
    // of each string.
    for (const auto& [name, text] : {
             std::pair{"TextFileDim", &out.TextFileDim},
             std::pair{"TextFileSizeKB", &out.TextFileSizeKB},
             std::pair{"TextFileSizeMB", &out.TextFileSizeMB},
             std::pair{"LabelFilesize", &out.LabelFilesize},
             std::pair{"TextPrintWidth", &out.TextPrintWidth},
             std::pair{"TextPrintHeight", &out.TextPrintHeight},
             std::pair{"LabelOrientation", &out.LabelOrientation},
             std::pair{"LabelHeight2", &out.LabelHeight2},
             std::pair{"LabelWidth2", &out.LabelWidth2},
             std::pair{"TextPercWidth", &out.TextPercWidth},
             std::pair{"TextPercHeight", &out.TextPercHeight},
         }) {
        result.set(name, *text);
    }
    result.set("EmptyTextWidthz", out.EmptyTextWidthz);
    result.set("EmptyTextHeightz", out.EmptyTextHeightz);
    val warnings = val::array();
    for (const std::string& warning : out.Warnings) {
        warnings.call<void>("push", warning);
    }
    result.set("Warnings", warnings);
    return result;
}

namespace {

// Standard output and error go to strings while a command runs.
class Captured {
  public:
    // outText_ and errText_ are declared before out_ and err_, so they are built before their
    // buffers are handed to cout and cerr; reordering the members would break that. The old
    // buffers are kept for the destructor.
    Captured() : out_(std::cout.rdbuf(outText_.rdbuf())), err_(std::cerr.rdbuf(errText_.rdbuf())) {}
    Captured(const Captured&) = delete;
    Captured& operator=(const Captured&) = delete;
    // Restores both streams on every way out of the scope, including when RunNeeds throws.
    ~Captured() {
        std::cout.rdbuf(out_);
        std::cerr.rdbuf(err_);
    }
    std::string Out() const { return outText_.str(); }
    std::string Err() const { return errText_.str(); }

  private:
    std::ostringstream outText_;
    std::ostringstream errText_;
    std::streambuf* out_;
    std::streambuf* err_;
};

val Answer(int code, const std::string& out, const std::string& err) {
    val answer = val::object();
    answer.set("code", code);
    answer.set("out", out);
    answer.set("err", err);
    return answer;
}

} // namespace

val Needs(const val& question) {
    cli::NeedsOptions options;
    options.original = std::string(plan::Trimmed(TextOf(question, "original")));
    options.printSize = std::string(plan::Trimmed(TextOf(question, "printSize")));
    options.longSide = std::string(plan::Trimmed(TextOf(question, "longSide")));
    options.shortSide = std::string(plan::Trimmed(TextOf(question, "shortSide")));
    options.json = true;
    // Settings are checked before the original, so a bad setting is reported even when no original
    // is given.
    if (const std::string refusal = ReadSettings(question, options.settings, false);
        !refusal.empty()) {
        return Answer(cli::kExitUsage, {}, refusal);
    }
    if (options.original.empty()) {
        return Answer(cli::kExitUsage, {}, "say which original: a format or WIDTHxHEIGHT");
    }
    // Only pixel counts actually given are checked; each refusal becomes a usage answer with no
    // output.
    for (const std::string* pixels : {&options.longSide, &options.shortSide}) {
        if (!pixels->empty()) {
            if (std::string refusal = plan::PixelsRefusal(*pixels); !refusal.empty()) {
                return Answer(cli::kExitUsage, {}, refusal);
            }
        }
    }
    // Capture starts only after every refusal has been ruled out, since those answers carry no
    // output.
    Captured captured;
    try {
        const int code = cli::RunNeeds(options);
        return Answer(code, captured.Out(), captured.Err());
    } catch (const cli::UsageError& e) {
        return Answer(cli::kExitUsage, captured.Out(), e.what());
    } catch (const plan::InputError& e) {
        return Answer(cli::kExitUsage, captured.Out(), e.what());
    }
}

} // namespace quorbit::web
