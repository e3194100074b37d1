#pragma once
// An input that cannot be planned at all (no header, a column twice): the
// run ends, and a front end reports it as a file error.

#include <stdexcept>

namespace quorbit::plan {

class InputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace quorbit::plan
