#include "tools/artwork/CursorArt.h"

#include "tools/artwork/ArtPalette.h"

#include <QFont>
#include <QPainter>

namespace quorbit::art {

namespace {

QImage BlankCursor() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

void DrawLabel(QPainter& p, const QRect& box) {
    p.setPen(QColor(0, 0, 0));
    p.setBrush(kCursorLabel);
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

QImage DrawYouAreHereCursor() {
    QImage image = BlankCursor();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    DrawLabel(p, QRect(1, 1, 29, 29));
    p.setFont(LabelFont(9));
    p.setPen(QColor(0, 0, 0));
    p.drawText(QRect(1, 3, 30, 9), Qt::AlignCenter, QStringLiteral("You"));
    p.drawText(QRect(1, 11, 30, 9), Qt::AlignCenter, QStringLiteral("Are"));
    p.drawText(QRect(1, 19, 30, 9), Qt::AlignCenter, QStringLiteral("Here"));
    return image;
}

QImage DrawClickCursor() {
    QImage image = BlankCursor();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    DrawLabel(p, QRect(0, 9, 31, 13));
    p.setFont(LabelFont(10));
    p.setPen(QColor(0, 0, 0));
    p.drawText(QRect(0, 9, 32, 14), Qt::AlignCenter, QStringLiteral("Click"));
    return image;
}

} // namespace quorbit::art
