#include "ui/platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quorbit {

namespace {

constexpr int kConnectTimeoutMs = 3000;
constexpr int kRetryPauseMs = 50;
const QByteArray kRaiseRequest = "raise ";
const QByteArray kAnswer = "ok\n";

} // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent) : QObject(parent) {
    const QString dir = folder.isEmpty()
                            ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                            : folder;
    if (dir.isEmpty()) {
        return;
    }
    const QByteArray lockPath = QFile::encodeName(QDir(dir).filePath("quorbit.lock"));
    socketPath_ = QDir(dir).filePath("quorbit.socket");

    lockFd_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0) {
        return;
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        primary_ = errno != EWOULDBLOCK;
        ::close(lockFd_);
        lockFd_ = -1;
        return;
    }
    // Only the lock holder gets here, so a socket file left by a crashed run
    // is stale. Default socket options: with UserAccessOption a second listen
    // on the same path would succeed.
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::AnswerConnection);
    server_->listen(socketPath_);
}

SingleInstance::~SingleInstance() {
    if (server_ != nullptr) {
        server_->close();
    }
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

void SingleInstance::AnswerConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                return;
            }
            const QByteArray line = socket->readLine().trimmed();
            if (line.startsWith(kRaiseRequest.trimmed())) {
                emit RaiseRequested(line.mid(kRaiseRequest.size()).trimmed());
            }
            socket->write(kAnswer);
            socket->disconnectFromServer(); // after the answer is written
        });
    }
}

bool SingleInstance::AskRunningInstanceToRaise(const QByteArray& activationToken) const {
    if (socketPath_.isEmpty()) {
        return false;
    }
    QByteArray request = kRaiseRequest + activationToken;
    request.replace('\n', "").append('\n');

    const QDeadlineTimer deadline(kConnectTimeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketPath_);
        if (!socket.waitForConnected(int(deadline.remainingTime()))) {
            QThread::msleep(kRetryPauseMs);
            continue;
        }
        socket.write(request);
        if (!socket.waitForBytesWritten(int(deadline.remainingTime()))) {
            return false;
        }
        while (!socket.canReadLine() && socket.waitForReadyRead(int(deadline.remainingTime()))) {
        }
        return socket.readLine() == kAnswer;
    }
    return false;
}

} // namespace quorbit
