#pragma once
// Bytes already in memory as a ByteSource: a file a browser has read, or a
// test's input, handed out at most `readBytes` at a time.

#include "plan/ByteSource.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace quorbit::plan {

class StringSource final : public ByteSource {
  public:
    explicit StringSource(std::string bytes, std::size_t readBytes = std::string::npos)
        : bytes_(std::move(bytes)), readBytes_(std::max<std::size_t>(readBytes, 1)) {}

    std::size_t Read(char* to, std::size_t size) override {
        const std::size_t n = std::min({size, readBytes_, bytes_.size() - at_});
        if (n > 0) {
            std::memcpy(to, bytes_.data() + at_, n);
        }
        at_ += n;
        return n;
    }
    bool Ready(int /*timeoutMs*/) override { return true; }

  private:
    std::string bytes_;
    std::size_t readBytes_;
    std::size_t at_ = 0;
};

} // namespace quorbit::plan
