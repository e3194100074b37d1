/*
 * Installs handlers for SIGTERM, SIGHUP and SIGINT that each write one byte into a socket pair. A
 * QSocketNotifier on the other end wakes the event loop, which reads the byte and emits
 * received(). The destructor restores default handling.
 */
#include "ui/platform/ShutdownSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace quorbit {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The handler may only make async-signal-safe calls: it writes one byte to
// the socket pair's write end, which it knows by this plain number.
volatile sig_atomic_t signalWriteFd = -1;

void OnSignal(int) {
    const char byte = 1;
    // The result is ignored because a handler cannot recover from a failed write.
    [[maybe_unused]] const ssize_t written = ::write(signalWriteFd, &byte, 1);
}

} // namespace

ShutdownSignals::ShutdownSignals(QObject* parent) : QObject(parent) {
    int pair[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        // Without the pair no handler is installed, so the signals keep their default action.
        return;
    }
    writeEnd_.Reset(pair[0]);
    readEnd_.Reset(pair[1]);
    notifier_ = std::make_unique<QSocketNotifier>(readEnd_.Get(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(readEnd_.Get(), &byte, 1);
        emit received();
    });

    // This is set before the handlers go in, so a signal that arrives at once already finds the
    // descriptor.
    signalWriteFd = writeEnd_.Get();
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by the handler resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

ShutdownSignals::~ShutdownSignals() {
    // Matches the constructor's early return, after which no handlers were installed.
    if (!writeEnd_.IsValid()) {
        return;
    }
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    for (const int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
    }
    signalWriteFd = -1;
}

} // namespace quorbit
