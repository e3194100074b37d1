#include "cli/FdSource.h"

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <unistd.h>

namespace quorbit::cli {

std::size_t FdSource::Read(char* to, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd_, to, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            throw ReadError(std::strerror(errno));
        }
    }
}

bool FdSource::Ready(int timeoutMs) {
    pollfd ready{.fd = fd_, .events = POLLIN, .revents = 0};
    // An error counts as ready: the read that follows reports it.
    return poll(&ready, 1, timeoutMs) != 0;
}

} // namespace quorbit::cli
