#pragma once
// Where CsvReader takes its bytes from: a file descriptor, or a decoder that
// turns another encoding into UTF-8. Reading stays free of any system call or
// character set, so the CSV rules work on plain bytes.

#include <cstddef>
#include <stdexcept>

namespace quorbit::plan {

// Reading the input failed (not the end of input); what() is the reason,
// such as "Is a directory".
class ReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ByteSource {
  public:
    ByteSource() = default;
    virtual ~ByteSource() = default;
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;

    // Up to `size` bytes into `to`, at least one unless the input has ended
    // (0). May wait for input. Throws ReadError.
    virtual std::size_t Read(char* to, std::size_t size) = 0;
    // Whether Read would return without waiting, waiting at most `timeoutMs`
    // for that (0: not at all).
    virtual bool Ready(int timeoutMs) = 0;
};

} // namespace quorbit::plan
