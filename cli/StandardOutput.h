#pragma once
// The end of a command's output: standard output is flushed and checked, so
// that a full disk or a closed pipe ends the run with status 2 and a message
// rather than with success and a cut-off result.

namespace quorbit::cli {

// Flushes std::cout (and stdio's stdout under it); throws InputError with
// the system's reason when the text could not be written.
void FlushStandardOutput();

} // namespace quorbit::cli
