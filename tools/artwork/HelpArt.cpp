#include "tools/artwork/HelpArt.h"

#include "tools/artwork/ArtPalette.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QtMath>

namespace quorbit::art {

namespace {

const char* const kTabNames[5] = {"General", "Scan Area", "Quality", "File", "Print"};

const QRect kTextArea = kHelpTextArea;

void DrawTabs(QPainter& p, int current) {
    // A rule under the row in the current tab's colour, joined to that tab.
    p.fillRect(4, kTabBottom + 1, kHelpWidth - 8, 2, kTabCurrent);
    QFont font(kSansFace);
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    for (int i = 0; i < 5; ++i) {
        const QRect tab(kTabLeft[i], kTabTop, kTabWidth, kTabBottom - kTabTop + 1);
        const QColor colour = (i == current) ? kTabCurrent : kTabOther;
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Rounded at the top only: the bottom half of the rounded box is squared off.
        p.drawRoundedRect(tab, 4, 4);
        p.fillRect(tab.adjusted(0, tab.height() / 2, 0, 0), colour);
        p.setPen(Qt::white);
        p.drawText(tab, Qt::AlignCenter, QString::fromLatin1(kTabNames[i]));
    }
}

// The main-window picture with a thin frame and a margin that keeps the text
// clear of it when it floats at the right.
QImage FramedShot(const HelpArtPage& page, double scale) {
    const QSize inner = page.shotSize;
    const QSize outer = inner + QSize(2 + 12, 2 + 6);
    QImage framed(outer * scale, QImage::Format_ARGB32);
    framed.setDevicePixelRatio(scale);
    framed.fill(kPageBackground);
    QPainter p(&framed);
    const QRect box(12, 0, inner.width() + 2, inner.height() + 2);
    if (page.shot.isNull()) {
        // No main window to photograph yet: mark the place clearly.
        p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
        p.drawRect(box.adjusted(0, 0, -1, -1));
        QFont font(kSansFace);
        font.setPixelSize(10);
        p.setFont(font);
        p.drawText(box.adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("PICTURE TO COME: ") + page.shotAlt);
    } else {
        p.drawImage(13, 1, page.shot);
        // A one-pixel frame from filled strips, which land on the same
        // (doubled) pixels at every scale, where a stroked outline would
        // straddle pixel edges at 2x.
        const QColor frame(96, 96, 96);
        p.fillRect(box.left(), box.top(), box.width(), 1, frame);
        p.fillRect(box.left(), box.bottom(), box.width(), 1, frame);
        p.fillRect(box.left(), box.top(), 1, box.height(), frame);
        p.fillRect(box.right(), box.top(), 1, box.height(), frame);
    }
    return framed;
}

} // namespace

QImage DrawHelpPage(const HelpArtPage& page, double scale, int* textBottom) {
    QImage image(QSize(kHelpWidth, kHelpHeight) * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(kPageBackground);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    DrawTabs(p, page.tab);

    QTextDocument doc;
    QFont font(kSansFace);
    font.setPixelSize(page.textPixels);
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setTextWidth(kTextArea.width());
    doc.setDefaultStyleSheet(QStringLiteral("p { margin-top: 0px; margin-bottom: 5px; }"
                                            "td { padding-right: 6px; padding-bottom: 1px; }"));
    // Qt's rich text keeps its own size for <h1>, so the heading is styled inline.
    QString html = page.html;
    html.replace(QStringLiteral("<h1>"),
                 QStringLiteral("<p style=\"font-size: 19px; font-weight: bold; color: #2800a0; "
                                "margin-bottom: 5px\">"));
    html.replace(QStringLiteral("</h1>"), QStringLiteral("</p>"));
    if (page.shotSize.isValid() || !page.shot.isNull()) {
        const QImage framed = FramedShot(page, scale);
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("shot")), framed);
        // The picture floats at the right of the first paragraph after the
        // heading, laid out at its logical size whatever the scale.
        const QSize size = framed.deviceIndependentSize().toSize();
        html.replace(QStringLiteral("<!--shot-->"),
                     QStringLiteral("<img src=\"shot\" width=\"%1\" height=\"%2\" align=\"right\">")
                         .arg(size.width())
                         .arg(size.height()));
    }
    doc.setHtml(html);

    p.translate(kTextArea.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, kPageText);
    context.clip = QRectF(QPointF(0, 0), kTextArea.size());
    doc.documentLayout()->draw(&p, context);
    if (textBottom) {
        *textBottom = kTextArea.top() + qCeil(doc.size().height());
    }
    return image;
}

} // namespace quorbit::art
