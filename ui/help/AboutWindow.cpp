#include "ui/help/AboutWindow.h"

#include "calc/NumberText.h"
#include "resources/Artwork.h"
#include "ui/help/HelpPageTable.h"
#include "ui/platform/OuterGeometry.h"
#include "ui/platform/Platform.h"
#include "ui/platform/ScreenScale.h"
#include "version/Version.h"

#include <QPainter>

namespace quorbit {

namespace {

// Close box only, no owner and no taskbar entry.
Qt::WindowFlags AboutFlags(Platform& platform) {
    return platform.NoTaskbarWindowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

const QColor kAboutBackground(112, 96, 72);

} // namespace

AboutWindow::AboutWindow(std::int16_t pixelScale, Platform& platform)
    : QWidget(nullptr, AboutFlags(platform)), pixelScale_(pixelScale), platform_(platform),
      outer_(new OuterGeometry(*this, pixelScale, OuterGeometry::Fixed::OuterSize, platform)),
      banner_(Artwork::AboutBanner) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("Version ") + QString::fromLatin1(kVersion));
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kAboutBackground);
    setPalette(colours);
    setAutoFillBackground(true);
}

void AboutWindow::Form_Load() {
    // Where the program draws the title bar itself, it cuts nothing off the banner.
    outer_->SetMinimumClientSize(
        banner_.ForRatio(devicePixelRatio()).deviceIndependentSize().toSize());
    outer_->SetOuterSizeTwips(double(pixelScale_) * kPageWidthPixels,
                              double(pixelScale_) * kPageHeightPixels);
    // Centred by the outer size the window now reports, not the one asked for.
    const QSizeF screen = platform_.ScreenSizeTwips();
    const QSizeF outer = outer_->OuterSizeTwips();
    outer_->SetOuterPositionTwips(CentredEdgeTwips(screen.width(), outer.width()),
                                  CentredEdgeTwips(screen.height(), outer.height()));
    platform_.SkipTaskbar(*this);
}

void AboutWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, banner_.ForRatio(devicePixelRatio()));
}

} // namespace quorbit
