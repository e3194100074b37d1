/*
 * Flushes the C++ stream and stdio's stdout under it. Any write failure becomes an InputError
 * carrying errno's message, or EIO's when errno was not set.
 */
#include "cli/StandardOutput.h"

#include "cli/ExitCode.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace quorbit::cli {

void FlushStandardOutput() {
    // Cleared first, so that an errno left over from an earlier call is not reported as the cause.
    errno = 0;
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        const int error = errno != 0 ? errno : EIO;
        throw InputError(std::string("cannot write the results: ") + std::strerror(error));
    }
}

} // namespace quorbit::cli
