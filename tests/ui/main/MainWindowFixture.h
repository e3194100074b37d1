#pragma once
// Starting the main window as the program does, against the fake platform,
// and finding its controls by name.

#include "tests/ui/FakePlatform.h"

#include "ui/main/MainWindow.h"

#include <QObject>
#include <QTest>

#include <memory>

// Runs a test helper that checks with QVERIFY or QCOMPARE, and ends the
// calling test at once when the helper failed.
#define QUORBIT_CHECKED(call)                                                                      \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed()) {                                                          \
            return;                                                                                \
        }                                                                                          \
    } while (false)

namespace quorbit {

// The window after Form_Load, shown and exposed; null if either step failed.
inline std::unique_ptr<MainWindow> StartShownMainWindow(FakePlatform& platform) {
    auto window = std::make_unique<MainWindow>(platform);
    if (!window->Form_Load()) {
        return nullptr;
    }
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        return nullptr;
    }
    return window;
}

// A control by objectName; a missing one ends the test run, naming it.
template <typename T = QWidget> T* FindControl(const QWidget& window, const QString& name) {
    T* control = window.findChild<T*>(name);
    if (control == nullptr) {
        qFatal("no control %s", qPrintable(name));
    }
    return control;
}

// The base of the tests that look at a started window: each test function
// gets a fresh window, shown, against a fresh fake platform.
class ShownMainWindowTestCase : public QObject {
    Q_OBJECT

  protected:
    FakePlatform platform_;
    std::unique_ptr<MainWindow> window_;

  private slots:
    void init() {
        platform_ = FakePlatform();
        window_ = StartShownMainWindow(platform_);
        QVERIFY(window_);
    }
    void cleanup() { window_.reset(); }
};

} // namespace quorbit
