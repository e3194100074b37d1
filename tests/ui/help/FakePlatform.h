#pragma once
// A platform with a screen of chosen size that records what the windows ask.

#include "ui/platform/Platform.h"

#include <QStringList>

namespace quorbit {

class FakePlatform final : public Platform {
  public:
    QSizeF screenTwips{1024 * 15, 768 * 15};
    int dpi = 96;
    int screenQueries = 0;
    int beeps = 0;
    QStringList warnings;

    bool OtherInstanceRunning() override { return false; }
    QSizeF ScreenSizeTwips() override {
        ++screenQueries;
        return screenTwips;
    }
    int LogicalDpiX() override { return dpi; }
    void Beep() override { ++beeps; }
    void ShowWarning(const QString&, const QString& text) override { warnings << text; }
};

} // namespace quorbit
