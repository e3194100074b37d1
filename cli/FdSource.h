#pragma once
// The bytes of a file descriptor, as read(2) hands them out: a pipe gives
// what it holds, so rows are read as soon as they arrive.

#include "plan/ByteSource.h"

namespace quorbit::cli {

using namespace quorbit::plan;

class FdSource final : public ByteSource {
  public:
    // `fd` stays open and owned by the caller.
    explicit FdSource(int fd) : fd_(fd) {}

    std::size_t Read(char* to, std::size_t size) override;
    bool Ready(int timeoutMs) override;

  private:
    int fd_;
};

} // namespace quorbit::cli
