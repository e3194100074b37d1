#pragma once
// `quorbit-calc batch FILE`: one job per CSV row, streamed, then totals.

#include "cli/JobSettings.h"

#include <string>

namespace quorbit::cli {

struct BatchOptions {
    std::string path;     // "-" for standard input
    JobSettings defaults; // for the columns a file leaves out or a row leaves empty
    bool json = false;    // JSON Lines instead of CSV
};

// Returns the exit code: 0, or 1 when a row was bad. Throws InputError when
// the file cannot be opened or read or has no usable header.
int RunBatch(const BatchOptions& options);

} // namespace quorbit::cli
