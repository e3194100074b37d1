#pragma once
// One running instance per user. The first start takes an exclusive flock on
// a lock file in the user's runtime folder (per user, mode 0700) and holds it
// for the whole run; the kernel drops it when the process ends, so a crash
// leaves no stale lock. Holding the lock, it listens on a Unix-domain socket
// beside the lock file, where later starts ask it to bring its window to the
// front. A plain socket watched by the event loop keeps the network module,
// and the libraries it loads, out of the program's start-up.

#include "ui/platform/UniqueFd.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QSocketNotifier;

namespace quorbit {

class SingleInstance : public QObject {
    Q_OBJECT

  public:
    // Takes the lock and starts listening, or finds the lock taken. The folder
    // defaults to the user's runtime folder.
    explicit SingleInstance(const QString& folder = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Whether this start holds the lock. A start that cannot make a lock file
    // at all runs on as the only instance rather than refuse to start.
    bool IsPrimary() const { return primary_; }

    // From a start that found the lock taken: asks the running instance to
    // bring its main window to the front, passing on the activation token,
    // and waits for its answer. Keeps trying to connect for about three
    // seconds (the running instance may still be starting). True when the
    // running instance answered.
    bool AskRunningInstanceToRaise(const QByteArray& activationToken) const;

  signals:
    // Another start asked this one to bring its main window to the front.
    void raiseRequested(const QByteArray& activationToken);

  private:
    struct Connection;

    void Listen();
    void AcceptConnections();
    void ReadRequest(Connection& connection);
    void Drop(Connection& connection);

    QString socketPath_;
    UniqueFd lock_;
    bool primary_ = true;
    UniqueFd listener_;
    std::unique_ptr<QSocketNotifier> listenerNotifier_;
    std::vector<std::unique_ptr<Connection>> connections_;
};

} // namespace quorbit
