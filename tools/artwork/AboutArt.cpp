/*
 * Paints the About banner, a picture fixed at 484 by 318 logical pixels holding the program's
 * name, an emblem of a sheet on a ruler circled by orbits, and lines for version, contact and
 * tagline. DrawAboutBanner makes an image of that size times scale, sets its device pixel ratio to
 * scale so that every helper draws in the same logical coordinates, fills the background and calls
 * the three helpers in turn, each painting over what came before. The helpers share only the
 * painter and the file's colours.
 */
#include "tools/artwork/AboutArt.h"

#include "tools/artwork/ArtPalette.h"
#include "version/Version.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace quorbit::art {

namespace {

const QColor kCream(255, 240, 216);
const QColor kGold(232, 196, 120);
const QColor kShadow(64, 52, 36);

QFont Face(const char* family, int pixelSize, bool bold, bool italic) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void DrawName(QPainter& p) {
    const QRect box(0, 4, 484, 96);
    p.setFont(Face(kSerifFace, 84, true, true));
    p.setPen(kShadow);
    // The shadow is drawn first, 3 pixels right and down, so the cream name painted over it leaves
    // the shadow showing below and to the right.
    p.drawText(box.translated(3, 3), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Quorbit"));
    p.setPen(kCream);
    p.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Quorbit"));
}

// A scanned sheet on a ruler, circled by two orbits that carry the red, green
// and blue of the scanner's light.
void DrawEmblem(QPainter& p) {
    const QPointF centre(242, 165);

    // The ruler along the bottom of the drawing.
    const QRectF ruler(92, 222, 300, 14);
    p.setPen(QPen(kShadow, 1));
    p.setBrush(kGold);
    p.drawRect(ruler);
    for (int i = 0; i <= 60; ++i) {
        const double x = ruler.left() + i * 5.0;
        // Ticks every 5 pixels give 61 marks across the 300-pixel ruler: each tenth (every 50
        // pixels) is 9 long, other even ones 5, odd ones 3; for example i = 4 gives 5 and i = 3
        // gives 3.
        const double length = (i % 10 == 0) ? 9 : (i % 2 == 0 ? 5 : 3);
        p.drawLine(QPointF(x, ruler.top()), QPointF(x, ruler.top() + length));
    }

    // The sheet, a tall diamond like the icon's, crossed by the scan line.
    QPolygonF diamond{QPointF(centre.x(), 112), QPointF(centre.x() + 30, centre.y()),
                      QPointF(centre.x(), 218), QPointF(centre.x() - 30, centre.y())};
    p.setPen(QPen(kShadow, 2));
    p.setBrush(kCream);
    p.drawPolygon(diamond);
    // The vertical gradient spans only the 6-pixel band, clear at both edges and solid blue at the
    // middle, so the scan line fades above and below.
    QLinearGradient beam(0, centre.y() - 3, 0, centre.y() + 3);
    beam.setColorAt(0, QColor(120, 170, 255, 0));
    beam.setColorAt(0.5, QColor(40, 90, 255));
    beam.setColorAt(1, QColor(120, 170, 255, 0));
    p.fillRect(QRectF(150, centre.y() - 3, 184, 6), beam);

    // Two orbits, each with a coloured moon.
    p.setBrush(Qt::NoBrush);
    const struct {
        double rx, ry, angle;
        QColor moon;
        double moonAt;
    } orbits[] = {{120, 34, -12, QColor(220, 30, 40), 200},
                  {120, 34, 12, QColor(40, 170, 60), 330},
                  {84, 52, 0, QColor(60, 110, 255), 60}};
    for (const auto& orbit : orbits) {
        p.save();
        p.translate(centre);
        p.rotate(orbit.angle);
        p.setPen(QPen(kGold, 1.5));
        p.drawEllipse(QPointF(0, 0), orbit.rx, orbit.ry);
        // The moon sits on the ellipse by angle: at 200° with rx 120 and ry 34 it lands near
        // (−112.8, −11.6) before the rotation, which save and restore undo for the next orbit.
        const double a = qDegreesToRadians(orbit.moonAt);
        const QPointF moon(orbit.rx * std::cos(a), orbit.ry * std::sin(a));
        p.setPen(QPen(kShadow, 1));
        p.setBrush(orbit.moon);
        p.drawEllipse(moon, 6, 6);
        p.setBrush(Qt::NoBrush);
        p.restore();
    }

    // Registration marks in the corners of the drawing.
    p.setPen(QPen(kCream, 1.5));
    // Both marks lie 146 pixels either side of the centre at x 242, so they mirror each other.
    for (const QPointF mark : {QPointF(96, 120), QPointF(388, 120)}) {
        p.drawLine(mark - QPointF(7, 0), mark + QPointF(7, 0));
        p.drawLine(mark - QPointF(0, 7), mark + QPointF(0, 7));
        p.drawEllipse(mark, 4, 4);
    }
}

void DrawContactAndTagline(QPainter& p) {
    p.setPen(kCream);
    p.setFont(Face(kSansFace, 11, false, false));
    p.drawText(QRect(0, 246, 484, 15), Qt::AlignCenter,
               QStringLiteral("Quorbit scan size calculator, version ") +
                   QString::fromLatin1(kVersion));
    p.drawText(QRect(0, 261, 484, 15), Qt::AlignCenter,
               QStringLiteral("Questions and suggestions: quorbit@example.org"));
    p.setPen(kGold);
    p.setFont(Face(kSansFace, 15, true, true));
    p.drawText(QRect(0, 284, 484, 24), Qt::AlignCenter,
               QStringLiteral("Know your file size before you scan."));
}

} // namespace

QImage DrawAboutBanner(double scale) {
    // qRound keeps the size whole at fractional scales: 318 × 1.25 = 397.5 becomes 398.
    QImage image(qRound(484 * scale), qRound(318 * scale), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(kAboutBackground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    DrawName(p);
    DrawEmblem(p);
    DrawContactAndTagline(p);
    return image;
}

} // namespace quorbit::art
