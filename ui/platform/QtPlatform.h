/*
 * Declares the final Platform implementation for the Qt desktop; besides the overridden services
 * it keeps only a reference to a SingleInstance given at construction.
 */
#pragma once
// The platform services as Qt provides them on the desktop.

#include "ui/platform/Platform.h"

namespace quorbit {

class SingleInstance;

class QtPlatform final : public Platform {
  public:
    explicit QtPlatform(const SingleInstance& instance);

    bool OtherInstanceRunning() override;
    QSizeF ScreenSizeTwips() override;
    int LogicalDpiX() override;
    void Beep() override;
    void ShowWarning(const QString& title, const QString& text) override;
    std::optional<NativeFrame> FrameOf(const QWidget& window) override;
    std::optional<QMargins> FrameBeforeShowing(QWidget& window) override;
    bool MoveFrameTo(QWidget& window, QPoint corner) override;
    bool DrawsOwnFrames() override;
    Qt::WindowType NoTaskbarWindowType() override;
    void SkipTaskbar(QWidget& window) override;

  private:
    // Only a reference, so the SingleInstance passed to the constructor must outlive this object.
    const SingleInstance& instance_;
};

} // namespace quorbit
