#pragma once
// Turns the signals that end a desktop session or a terminal run (SIGTERM,
// SIGHUP, SIGINT) into a Qt signal, so that the main window closes as by any
// other means and stores its choices, instead of the process dying unasked.

#include "ui/platform/UniqueFd.h"

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace quorbit {

class ShutdownSignals : public QObject {
    Q_OBJECT

  public:
    explicit ShutdownSignals(QObject* parent = nullptr);
    ~ShutdownSignals() override;

  signals:
    void received();

  private:
    // The signal handler writes to one end, the event loop watches the other.
    UniqueFd writeEnd_;
    UniqueFd readEnd_;
    std::unique_ptr<QSocketNotifier> notifier_; // goes before the descriptors
};

} // namespace quorbit
