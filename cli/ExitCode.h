#pragma once
// Exit codes of quorbit-calc, in the manner of grep and diff: 0 success,
// 1 the input could not be (wholly) calculated, 2 a usage or file error.

#include "plan/InputError.h"

#include <stdexcept>

namespace quorbit::cli {

using namespace quorbit::plan;

inline constexpr int kExitOk = 0;
inline constexpr int kExitWarning = 1;
inline constexpr int kExitUsage = 2;

// A command line that parsed but cannot be used (such as "--original 36"):
// reported in one line with a hint to --help, exit code 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An input that cannot be read at all (no such file, no header): exit code 2.
using plan::InputError;

} // namespace quorbit::cli
