/*
 * Draws the help pages' two tab cursors as transparent images, each with a yellow rounded label
 * and bold black words. Each public function takes a blank canvas from BlankCursor, paints the
 * label with DrawLabel, then writes its words in the font from LabelFont. Every coordinate is
 * logical, so the image's device pixel ratio alone makes the painter draw a larger version. For
 * example, a scale of 1.25 gives qRound(40), which is 40 pixels square.
 */
#include "tools/artwork/CursorArt.h"

#include "tools/artwork/ArtPalette.h"

#include <QFont>
#include <QPainter>

namespace quorbit::art {

namespace {

// A cursor is drawn in 32 x 32 logical pixels; at a scale of 2 the painter
// draws the same shapes and text on 64 x 64 device pixels.
QImage BlankCursor(double scale) {
    const int side = qRound(32 * scale);
    QImage image(side, side, QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

void DrawLabel(QPainter& p, const QRect& box) {
    p.setPen(QColor(0, 0, 0));
    p.setBrush(kCursorLabel);
    // The pen is set before the brush is used, so the label gets a black outline around its yellow
    // fill.
    p.drawRoundedRect(box, 3, 3);
}

QFont LabelFont(int pixelSize) {
    QFont font(kSansFace);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace

QImage DrawYouAreHereCursor(double scale) {
    QImage image = BlankCursor(scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    DrawLabel(p, QRect(1, 1, 29, 29));
    p.setFont(LabelFont(9));
    p.setPen(QColor(0, 0, 0));
    // Each line box is 9 pixels tall and starts 8 below the one before, at rows 3, 11 and 19.
    // Neighbouring boxes overlap by one row, which fits all three words inside the label's 29
    // rows.
    p.drawText(QRect(1, 3, 30, 9), Qt::AlignCenter, QStringLiteral("You"));
    p.drawText(QRect(1, 11, 30, 9), Qt::AlignCenter, QStringLiteral("Are"));
    p.drawText(QRect(1, 19, 30, 9), Qt::AlignCenter, QStringLiteral("Here"));
    return image;
}

QImage DrawClickCursor(double scale) {
    QImage image = BlankCursor(scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    DrawLabel(p, QRect(0, 9, 31, 13));
    p.setFont(LabelFont(10));
    p.setPen(QColor(0, 0, 0));
    // The text box starts at the label's corner but is one pixel wider and taller than the label.
    p.drawText(QRect(0, 9, 32, 14), Qt::AlignCenter, QStringLiteral("Click"));
    return image;
}

} // namespace quorbit::art
