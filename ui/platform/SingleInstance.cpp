#include "ui/platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>

namespace quorbit {

namespace {

constexpr int kConnectTimeoutMs = 3000;
constexpr int kRetryPauseMs = 50;
constexpr int kBacklog = 16;
// A request is one short line; a peer that sends more is not a start of ours.
constexpr qsizetype kMaxRequestBytes = 4096;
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

timeval TimeVal(qint64 ms) {
    ms = std::max<qint64>(ms, 1);
    return {time_t(ms / 1000), suseconds_t((ms % 1000) * 1000)};
}

// Writes all of bytes to a blocking socket whose send timeout is set.
bool SendAll(int fd, QByteArray bytes) {
    while (!bytes.isEmpty()) {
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

} // namespace

struct SingleInstance::Connection {
    UniqueFd fd;
    QByteArray received;
    std::unique_ptr<QSocketNotifier> notifier;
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
            return; // EAGAIN: all taken; any other error: try again on the next wake-up
        }
        auto connection = std::make_unique<Connection>();
        connection->fd = std::move(fd);
        connection->notifier =
            std::make_unique<QSocketNotifier>(connection->fd.Get(), QSocketNotifier::Read);
        Connection* raw = connection.get();
        connect(connection->notifier.get(), &QSocketNotifier::activated, this,
                [this, raw] { ReadRequest(*raw); });
        connections_.push_back(std::move(connection));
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
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
            !connection.received.contains('\n')) {
            return; // the rest of the line comes later
        }
        break; // a whole line, the peer's end, or an error
    }
    const qsizetype end = connection.received.indexOf('\n');
    if (end >= 0) {
        const QByteArray line = connection.received.left(end).trimmed();
        // A short answer into an empty socket buffer: never blocks.
        ::send(connection.fd.Get(), kAnswer.constData(), std::size_t(kAnswer.size()),
               MSG_NOSIGNAL | MSG_DONTWAIT);
        if (line.startsWith(kRaiseRequest.trimmed())) {
            const QByteArray token = line.mid(kRaiseRequest.size()).trimmed();
            Drop(connection);
            emit raiseRequested(token);
            return;
        }
    }
    Drop(connection);
}

void SingleInstance::Drop(Connection& connection) {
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
    QByteArray request = kRaiseRequest + activationToken;
    request.replace('\n', "").append('\n');

    const QDeadlineTimer deadline(kConnectTimeoutMs);
    while (!deadline.hasExpired()) {
        UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!fd.IsValid()) {
            return false;
        }
        // Refused or missing while the running instance is still starting: retry.
        if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) !=
            0) {
            QThread::msleep(kRetryPauseMs);
            continue;
        }
        const timeval timeout = TimeVal(deadline.remainingTime());
        ::setsockopt(fd.Get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
        ::setsockopt(fd.Get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        if (!SendAll(fd.Get(), request)) {
            return false;
        }
        QByteArray answer;
        char buffer[64];
        while (!answer.contains('\n') && !deadline.hasExpired()) {
            const ssize_t got = ::recv(fd.Get(), buffer, sizeof(buffer), 0);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            answer.append(buffer, got);
        }
        return answer == kAnswer;
    }
    return false;
}

} // namespace quorbit
