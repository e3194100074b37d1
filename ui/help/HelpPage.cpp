#include "ui/help/HelpPage.h"

#include "resources/Artwork.h"
#include "ui/help/HelpPageTable.h"
#include "ui/help/HelpPlacement.h"
#include "ui/help/HelpTextArea.h"
#include "ui/help/TabRow.h"
#include "ui/help/TabSpot.h"
#include "ui/platform/OuterGeometry.h"
#include "ui/platform/PictureCursor.h"

#include <QCloseEvent>
#include <QPainter>

namespace quorbit {

namespace {

// The pointer's active point is the middle of each label. The cursor is 32
// logical pixels, its picture drawn for the screen's device pixel ratio.
QCursor SpotCursor(Artwork which, qreal devicePixelRatio) {
    return PictureCursor(ArtworkPixmap(which, devicePixelRatio), QPoint(16, 16));
}

constexpr Qt::WindowFlags kPageFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

} // namespace

HelpPage::HelpPage(int page, const HelpContext& context)
    : QWidget(nullptr, kPageFlags), page_(page), context_(context),
      outer_(new OuterGeometry(*this, context.placement.PixelScale(),
                               OuterGeometry::Fixed::OuterSize, context.platform)),
      picture_(kHelpPages[page].picture) {
    const HelpPageInfo& info = kHelpPages[page];
    setObjectName(QString::fromLatin1(info.objectName));
    setWindowTitle(QString::fromLatin1(info.title));
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(info.background));
    setPalette(colours);
    setAutoFillBackground(true);
}

void HelpPage::Form_Load() {
    const double scale = context_.placement.PixelScale();
    outer_->SetOuterSizeTwips(scale * kPageWidthPixels, scale * kPageHeightPixels);
    const QCursor youAreHere = SpotCursor(Artwork::CursorYouAreHere, devicePixelRatio());
    const QCursor click = SpotCursor(Artwork::CursorClick, devicePixelRatio());
    auto* row = new TabRow(this);
    for (int column = 0; column < kHelpPageCount; ++column) {
        const bool current = column == page_;
        auto* spot = new TabSpot(kHelpPages[page_].spots[column],
                                 kTabSpotRects[column].translated(-row->pos()),
                                 current ? youAreHere : click, current, row);
        connect(spot, &TabSpot::clicked, this, [this, column] { TabSpot_Click(column); });
        // The tabs are part of the picture; assistive technology reads these
        // names, and says itself that each is a tab.
        const QString tab = QString::fromLatin1(kTabNames[column]);
        spot->setAccessibleName(tab);
        spot->setAccessibleDescription(current ? QStringLiteral("You are here")
                                               : QStringLiteral("Opens the %1 help page").arg(tab));
    }
    new HelpTextArea(page_, this);
    outer_->SetOuterPositionTwips(context_.placement.LeftWin(), context_.placement.TopWin());
}

void HelpPage::TabSpot_Click(int column) {
    // A click already queued when the page closed arrives while the widget
    // waits for its deletion: the page is gone for the user, so it does nothing.
    if (column != page_ && !unloaded_) {
        emit tabClicked(column);
    }
}

void HelpPage::StorePosition() {
    context_.placement.StorePosition(outer_->OuterPositionTwips());
}

void HelpPage::Form_Unload() {
    StorePosition();
}

// A page closes once: a second close of the hidden widget (a close box or a
// close command queued behind the first) finds it not open and does nothing.
void HelpPage::closeEvent(QCloseEvent* event) {
    event->accept();
    if (unloaded_) {
        return;
    }
    unloaded_ = true;
    Form_Unload();
    emit unloaded(page_);
}

void HelpPage::paintEvent(QPaintEvent*) {
    // At the client area's top-left, one picture pixel to each screen pixel
    // (drawn or smoothly reduced for this screen); what does not fit is cut off.
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_.ForRatio(devicePixelRatio()));
}

} // namespace quorbit
