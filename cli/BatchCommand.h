#pragma once
// `quorbit-calc batch FILE`: one job per CSV row, streamed, then totals.

#include "plan/BatchOptions.h"

namespace quorbit::cli {

using namespace quorbit::plan;

// Returns the exit code: 0, or 1 when a row was bad. Throws InputError when
// the file cannot be opened or read or has no usable header.
int RunBatch(const BatchOptions& options);

} // namespace quorbit::cli
