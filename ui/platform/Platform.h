#pragma once
// The platform services the windows use, behind one interface so that tests
// can replace them with a recording fake (no modal box, no real beep).

#include <QSizeF>
#include <QString>

namespace quorbit {

class Platform {
public:
    virtual ~Platform() = default;

    // Whether another instance of the program is already running for this user.
    virtual bool OtherInstanceRunning() = 0;

    // The screen's width and height in twips (1/1440 inch).
    virtual QSizeF ScreenSizeTwips() = 0;

    // Logical pixels per inch along the screen's width.
    virtual int LogicalDpiX() = 0;

    // The default beep.
    virtual void Beep() = 0;

    // A modal message box with the warning icon, one OK button and a title;
    // returns once the user has closed it.
    virtual void ShowWarning(const QString& title, const QString& text) = 0;
};

} // namespace quorbit
