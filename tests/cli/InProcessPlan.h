#pragma once
// Plans an input in process, through the command line's own input edge
// (decoding, NFC), with chunk and read sizes a test chooses: small sizes put
// chunk and read boundaries wherever a test wants them.

#include "cli/IcuTranscoder.h"
#include "cli/NfcText.h"
#include "plan/BatchPlan.h"
#include "plan/DecodingSource.h"
#include "plan/StringSource.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quorbit::cli::test {

struct PlanRun {
    std::string out;
    std::string err; // what quorbit-calc writes on standard error before its summary
    int code = 0;    // 0, or 1 when a row was bad
};

// `bytes` is the chunk size and the largest read; 0 keeps the program's own.
inline PlanRun PlanInProcess(const BatchOptions& options, const std::string& input,
                             std::size_t bytes = 0, std::string_view where = "(standard input)") {
    PlanSizes sizes;
    if (bytes > 0) {
        sizes = PlanSizes{.chunkBytes = bytes, .readBytes = bytes};
    }
    StringSource raw(input, sizes.readBytes);
    DecodingSource text(raw, options.encoding, sizes.readBytes, quorbit::cli::OpenIcuTranscoder);
    PlanRun run;
    text.OnFound([&run, where](std::string_view encoding) {
        run.err += "quorbit-calc: " + std::string(where) + ": not UTF-8: read as " +
                   std::string(encoding) + " (--encoding chooses another)\n";
    });
    BatchPlan plan(options, text, std::string(where), sizes, AppendNfc);
    const WholePlan whole = PlanAll(plan);
    run.out = whole.out;
    run.err += plan.HeaderNote() + whole.err;
    run.code = whole.bad > 0 ? 1 : 0;
    return run;
}

} // namespace quorbit::cli::test
