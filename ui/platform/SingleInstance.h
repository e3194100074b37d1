#pragma once
// One running instance per user. The first start takes an exclusive flock on
// a lock file in the user's runtime folder (per user, mode 0700) and holds it
// for the whole run; the kernel drops it when the process ends, so a crash
// leaves no stale lock. Holding the lock, it listens on a Unix-domain socket
// beside the lock file, where later starts ask it to bring its window to the
// front. A plain socket watched by the event loop keeps the network module,
// and the libraries it loads, out of the program's start-up.
//
// The request is one line, "raise " followed by the activation token (visible
// ASCII, no blanks; may be empty) and a line break; the answer is "ok" and a
// line break. Anything else gets no answer and the connection is closed.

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
    // The longest request, line break included: a peer that sends more is no
    // start of ours.
    static constexpr qsizetype kMaxRequestBytes = 4096;
    // A later start waits this long in all for the running instance to take
    // its request and answer (the running instance may still be starting).
    static constexpr int kAnswerDeadlineMs = 5000;
    // A connection whose request line is not in by then is closed.
    static constexpr int kRequestDeadlineMs = 3000;

    // Takes the lock and starts listening, or finds the lock taken. The folder
    // defaults to the user's runtime folder.
    explicit SingleInstance(const QString& folder = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Whether this start holds the lock. A start that cannot make a lock file
    // at all runs on as the only instance rather than refuse to start.
    bool IsPrimary() const { return primary_; }

    // From a start that found the lock taken: asks the running instance to
    // bring its main window to the front, passing on the activation token (left
    // out when it is not one), and waits for its answer. Connecting, sending
    // and waiting share one deadline, kAnswerDeadlineMs. True when the running
    // instance answered.
    bool AskRunningInstanceToRaise(const QByteArray& activationToken) const;

  signals:
    // Another start asked this one to bring its main window to the front.
    void raiseRequested(const QByteArray& activationToken);

  protected:
    void timerEvent(QTimerEvent* event) override;

  private:
    struct Connection;

    void Listen();
    void AcceptConnections();
    void PauseListening();
    void ReadRequest(Connection& connection);
    void Drop(Connection& connection);

    QString socketPath_;
    UniqueFd lock_;
    bool primary_ = true;
    UniqueFd listener_;
    std::unique_ptr<QSocketNotifier> listenerNotifier_;
    int pauseTimerId_ = 0; // while accepting rests after a failure
    std::vector<std::unique_ptr<Connection>> connections_;
};

} // namespace quorbit
