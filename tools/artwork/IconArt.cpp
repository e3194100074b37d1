#include "tools/artwork/IconArt.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>

namespace quorbit::art {

namespace {

// The 16 colours of a classic 4-bit icon; the drawing uses no others.
const QList<QRgb> kSixteenColours{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

// At 1x a one-pixel stroke on whole coordinates lands on the pixel they name.
// Drawn at 2x it would straddle that pixel's doubled edges, half a pixel up and
// to the left; moved to the pixel's middle it covers the doubled pixel instead.
class StrokesThroughPixelMiddles {
  public:
    explicit StrokesThroughPixelMiddles(QPainter& p) : p_(p) {
        p_.save();
        if (p_.transform().m11() > 1) {
            p_.translate(0.5, 0.5);
        }
    }
    ~StrokesThroughPixelMiddles() { p_.restore(); }
    StrokesThroughPixelMiddles(const StrokesThroughPixelMiddles&) = delete;
    StrokesThroughPixelMiddles& operator=(const StrokesThroughPixelMiddles&) = delete;

  private:
    QPainter& p_;
};

void DrawRuler(QPainter& p) {
    p.fillRect(0, 0, 7, 32, QColor(255, 255, 0));
    const StrokesThroughPixelMiddles strokes(p);
    // Mitred, so that at 2x the outline's corners are square too.
    p.setPen(QPen(QColor(0, 0, 0), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(0, 0, 6, 31);
    p.setPen(QColor(0, 0, 0));
    // A tick every other pixel, longer every eighth, from the ruler's right edge.
    for (int y = 2; y < 31; y += 2) {
        const int length = (y % 8 == 0) ? 4 : 2;
        p.drawLine(6 - length, y, 5, y);
    }
}

void DrawRegistrationMark(QPainter& p, int cx, int cy) {
    const StrokesThroughPixelMiddles strokes(p);
    p.setPen(QColor(0, 0, 0));
    p.drawLine(cx - 3, cy, cx + 3, cy);
    p.drawLine(cx, cy - 3, cx, cy + 3);
}

void DrawDiamond(QPainter& p) {
    {
        const StrokesThroughPixelMiddles strokes(p);
        const QPolygon diamond{QPoint(19, 5), QPoint(26, 18), QPoint(19, 31), QPoint(12, 18)};
        p.setPen(QColor(0, 0, 128));
        p.setBrush(QColor(0, 255, 255));
        p.drawPolygon(diamond);
        p.setBrush(Qt::NoBrush);
    }
    // The blue line that crosses it, two pixels thick and wider than the diamond.
    p.fillRect(9, 17, 22, 2, QColor(0, 0, 255));
}

void DrawColourSquares(QPainter& p) {
    p.fillRect(20, 0, 3, 3, QColor(255, 0, 0));
    p.fillRect(24, 0, 3, 3, QColor(0, 255, 0));
    p.fillRect(28, 0, 3, 3, QColor(0, 0, 255));
}

} // namespace

QImage DrawWindowIcon(int scale) {
    QImage image(32 * scale, 32 * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.scale(scale, scale);
        DrawRuler(p);
        DrawDiamond(p);
        DrawRegistrationMark(p, 12, 8);
        DrawRegistrationMark(p, 27, 27);
        DrawColourSquares(p);
    }
    // Keep exactly the 16 colours plus a transparent entry for the mask.
    QList<QRgb> table = kSixteenColours;
    table.append(qRgba(0, 0, 0, 0));
    return image.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
}

} // namespace quorbit::art
