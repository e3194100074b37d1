#include "ui/platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimerEvent>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <utility>

namespace quorbit {

namespace {

constexpr int kRetryPauseMs = 50;
// After accept() fails for want of file descriptors (or memory), the waiting
// connection is still readable: the listener rests this long instead of
// being woken again at once.
constexpr int kAcceptPauseMs = 200;
constexpr int kBacklog = 16;
const QByteArray kRaiseRequest = "raise ";
const QByteArray kAnswer = "ok\n";

// The socket's address, or nothing when the path does not fit in one.
bool MakeAddress(const QString& path, sockaddr_un& address) {
    const QByteArray encoded = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || std::size_t(encoded.size()) >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, encoded.constData(), std::size_t(encoded.size()));
    return true;
}

// An activation token as the request carries it: visible ASCII without blanks.
bool IsToken(QByteArrayView token) {
    return std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < '\x7f'; });
}

// The token of a well-formed request: exactly one line, "raise " and a token.
// (Its length was checked as it came in.)
std::optional<QByteArray> TokenOfRequest(const QByteArray& request) {
    if (!request.startsWith(kRaiseRequest) || request.indexOf('\n') != request.size() - 1) {
        return std::nullopt;
    }
    QByteArray token =
        request.sliced(kRaiseRequest.size(), request.size() - kRaiseRequest.size() - 1);
    if (!IsToken(token)) {
        return std::nullopt;
    }
    return token;
}

// Bounds the next blocking call on fd of the kind option names (SO_SNDTIMEO:
// connect and send; SO_RCVTIMEO: recv) by what is left of the deadline. False
// when nothing is left.
bool LimitTo(int fd, int option, const QDeadlineTimer& deadline) {
    // Nothing left must not reach the socket: a zero timeout means none at all.
    const qint64 ms = deadline.remainingTime();
    if (ms <= 0) {
        return false;
    }
    const timeval timeout{time_t(ms / 1000), suseconds_t((ms % 1000) * 1000)};
    return ::setsockopt(fd, SOL_SOCKET, option, &timeout, sizeof(timeout)) == 0;
}

// Writes all of bytes to a blocking socket before the deadline.
bool SendAll(int fd, QByteArray bytes, const QDeadlineTimer& deadline) {
    while (!bytes.isEmpty()) {
        if (!LimitTo(fd, SO_SNDTIMEO, deadline)) {
            return false;
        }
        const ssize_t sent = ::send(fd, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        bytes.remove(0, sent);
    }
    return true;
}

// Reads the answer line before the deadline; true when it is ours.
bool ReceiveAnswer(int fd, const QDeadlineTimer& deadline) {
    QByteArray answer;
    char buffer[64];
    while (!answer.contains('\n') && answer.size() <= kAnswer.size()) {
        if (!LimitTo(fd, SO_RCVTIMEO, deadline)) {
            return false;
        }
        const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        answer.append(buffer, got);
    }
    return answer == kAnswer;
}

} // namespace

struct SingleInstance::Connection {
    UniqueFd fd;
    QByteArray received;
    std::unique_ptr<QSocketNotifier> notifier;
    int timerId = 0; // ends the wait for the request line
};

SingleInstance::SingleInstance(const QString& folder, QObject* parent) : QObject(parent) {
    const QString dir = folder.isEmpty()
                            ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                            : folder;
    if (dir.isEmpty()) {
        return;
    }
    const QByteArray lockPath = QFile::encodeName(QDir(dir).filePath("quorbit.lock"));
    socketPath_ = QDir(dir).filePath("quorbit.socket");

    lock_.Reset(::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lock_.IsValid()) {
        return;
    }
    if (::flock(lock_.Get(), LOCK_EX | LOCK_NB) != 0) {
        primary_ = errno != EWOULDBLOCK;
        lock_.Reset();
        return;
    }
    Listen();
}

SingleInstance::~SingleInstance() {
    // The socket file goes while the lock is still held, so it never removes
    // the socket of a start that took the lock after this one.
    if (listener_.IsValid()) {
        listenerNotifier_.reset();
        listener_.Reset();
        ::unlink(QFile::encodeName(socketPath_).constData());
    }
}

void SingleInstance::Listen() {
    sockaddr_un address{};
    if (!MakeAddress(socketPath_, address)) {
        return;
    }
    // Only the lock holder gets here, so a socket file left by a crashed run is stale.
    ::unlink(address.sun_path);
    UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listener.IsValid() ||
        ::bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener.Get(), kBacklog) != 0) {
        return;
    }
    listener_ = std::move(listener);
    listenerNotifier_ = std::make_unique<QSocketNotifier>(listener_.Get(), QSocketNotifier::Read);
    connect(listenerNotifier_.get(), &QSocketNotifier::activated, this,
            &SingleInstance::AcceptConnections);
}

void SingleInstance::AcceptConnections() {
    for (;;) {
        UniqueFd fd(::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!fd.IsValid()) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                PauseListening(); // EMFILE, ENFILE, ENOBUFS, ENOMEM
            }
            return;
        }
        auto connection = std::make_unique<Connection>();
        connection->fd = std::move(fd);
        connection->notifier =
            std::make_unique<QSocketNotifier>(connection->fd.Get(), QSocketNotifier::Read);
        connection->timerId = startTimer(kRequestDeadlineMs);
        Connection* raw = connection.get();
        connect(connection->notifier.get(), &QSocketNotifier::activated, this,
                [this, raw] { ReadRequest(*raw); });
        connections_.push_back(std::move(connection));
    }
}

void SingleInstance::PauseListening() {
    // The notifier watches a level: left on, it would fire again at once for
    // the connection that could not be taken, and spin.
    listenerNotifier_->setEnabled(false);
    pauseTimerId_ = startTimer(kAcceptPauseMs);
}

void SingleInstance::timerEvent(QTimerEvent* event) {
    if (event->timerId() == pauseTimerId_) {
        killTimer(std::exchange(pauseTimerId_, 0));
        listenerNotifier_->setEnabled(true);
        return;
    }
    // A peer that has not sent its line in time is no start of ours.
    const auto found = std::find_if(
        connections_.begin(), connections_.end(),
        [&](const std::unique_ptr<Connection>& c) { return c->timerId == event->timerId(); });
    if (found != connections_.end()) {
        Drop(**found);
    }
}

void SingleInstance::ReadRequest(Connection& connection) {
    char buffer[512];
    for (;;) {
        const ssize_t got = ::recv(connection.fd.Get(), buffer, sizeof(buffer), 0);
        if (got > 0) {
            connection.received.append(buffer, got);
            if (connection.received.size() > kMaxRequestBytes) {
                Drop(connection);
                return;
            }
            if (std::memchr(buffer, '\n', std::size_t(got)) != nullptr) {
                break; // the whole line
            }
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return; // the rest of the line comes later
        }
        break; // the peer's end, or an error
    }
    const std::optional<QByteArray> token = TokenOfRequest(connection.received);
    if (token) {
        // A short answer into an empty socket buffer: never blocks.
        ::send(connection.fd.Get(), kAnswer.constData(), std::size_t(kAnswer.size()),
               MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    Drop(connection);
    if (token) {
        emit raiseRequested(*token);
    }
}

void SingleInstance::Drop(Connection& connection) {
    killTimer(connection.timerId);
    // Called from the connection's own notifier: that one is deleted later,
    // or with this object if no event loop runs again.
    QSocketNotifier* notifier = connection.notifier.release();
    notifier->setEnabled(false);
    notifier->setParent(this);
    notifier->deleteLater();
    const auto found =
        std::find_if(connections_.begin(), connections_.end(),
                     [&](const std::unique_ptr<Connection>& c) { return c.get() == &connection; });
    if (found != connections_.end()) {
        connections_.erase(found);
    }
}

bool SingleInstance::AskRunningInstanceToRaise(const QByteArray& activationToken) const {
    sockaddr_un address{};
    if (socketPath_.isEmpty() || !MakeAddress(socketPath_, address)) {
        return false;
    }
    // A token the running instance would refuse is left out: the window still
    // comes forward, only without it.
    QByteArray request = kRaiseRequest;
    if (IsToken(activationToken) &&
        request.size() + activationToken.size() + 1 <= kMaxRequestBytes) {
        request += activationToken;
    }
    request += '\n';

    // Each blocking call gets the time left of one deadline through the
    // socket's SO_SNDTIMEO and SO_RCVTIMEO, set before it. On a Unix-domain
    // socket connect() honours SO_SNDTIMEO while it waits for room in a full
    // backlog (a running instance that does not accept), where a non-blocking
    // connect() would fail at once with EAGAIN and leave nothing to poll for.
    const QDeadlineTimer deadline(kAnswerDeadlineMs);
    for (;;) {
        UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!fd.IsValid() || !LimitTo(fd.Get(), SO_SNDTIMEO, deadline)) {
            return false;
        }
        if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) ==
            0) {
            return SendAll(fd.Get(), request, deadline) && ReceiveAnswer(fd.Get(), deadline);
        }
        // Missing or refused while the running instance is still starting
        // (or gone for good): try again until the deadline.
        const qint64 left = deadline.remainingTime();
        if (left <= 0) {
            return false;
        }
        QThread::msleep(std::min<qint64>(kRetryPauseMs, left));
    }
}

} // namespace quorbit
