#pragma once
// A recording stand-in for the platform: no modal box, no real beep, and a
// screen and an other-instance answer chosen by the test.

#include "ui/platform/Platform.h"

#include <QStringList>

#include <functional>

namespace quorbit {

class FakePlatform final : public Platform {
  public:
    bool otherInstance = false;
    QSizeF screenTwips{19200.0, 15360.0};
    int dpi = 96;

    int screenQueries = 0;
    int beeps = 0;
    QString warningTitles;
    QStringList warnings;
    // Runs while a warning "box" is up, to look at the window at that moment.
    std::function<void()> whileWarningShown;

    bool OtherInstanceRunning() override { return otherInstance; }
    QSizeF ScreenSizeTwips() override {
        ++screenQueries;
        return screenTwips;
    }
    int LogicalDpiX() override { return dpi; }
    void Beep() override { ++beeps; }
    void ShowWarning(const QString& title, const QString& text) override {
        warningTitles += title + QLatin1Char('|');
        warnings << text;
        if (whileWarningShown) {
            whileWarningShown();
        }
    }
};

} // namespace quorbit
