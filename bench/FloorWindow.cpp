// The floor for quorbit's start-up: a Qt window of the main window's size
// that draws all of the main window's visible text in the same fonts (the
// frame captions bold) and its boxes as plain rectangles, with no controls.
// What quorbit needs beyond this to show its window is what its start-up can
// still lose. Built in the same tree the same way; run by bench/startup.sh.

#include "calc/Catalog.h"
#include "ui/main/MainWindowLayout.h"
#include "ui/platform/ScreenScale.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <string_view>

namespace {

using quorbit::ControlKind;
using quorbit::ControlRow;

// The length is passed explicitly because a string_view need not end in a NUL.
template <std::size_t N> QStringList Texts(const std::array<std::string_view, N>& items) {
    QStringList texts;
    for (const std::string_view item : items) {
        texts << QString::fromLatin1(item.data(), qsizetype(item.size()));
    }
    return texts;
}

// Any list name other than these two gets the print resolutions.
QStringList ListItems(std::string_view list) {
    if (list == "ListScannerRes") {
        return Texts(quorbit::kScannerResolutions);
    }
    if (list == "ListImageDepth") {
        return Texts(quorbit::kImageDepths);
    }
    return Texts(quorbit::kPrintResolutions);
}

class FloorWindow : public QWidget {
  public:
    // At 15 twips a pixel (1440 twips an inch over 96 dpi), the size follows the layout table's
    // twip sizes.
    FloorWindow() {
        setWindowTitle(QStringLiteral("Floor"));
        setFixedSize(quorbit::PixelsFromTwips(quorbit::kClientWidthTwips, kScale),
                     quorbit::PixelsFromTwips(quorbit::kClientHeightTwips, kScale));
    }

  protected:
    // Every control is redrawn on each paint event, with no controls created.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (const ControlRow& row : quorbit::kMainWindowControls) {
            Paint(painter, row, Place(row));
        }
    }

  private:
    static constexpr int kScale = 15; // twips per pixel at 96 dpi

    // A control inside a frame has coordinates relative to that frame, so the frame's origin,
    // found by name in kMainWindowControls, is added. Only the frame's own offset is added, and
    // the named frame must be in the table.
    static QRect Place(const ControlRow& row) {
        int left = row.left;
        int top = row.top;
        if (row.frame != nullptr) {
            const auto& controls = quorbit::kMainWindowControls;
            const auto frame = std::find_if(controls.begin(), controls.end(), [&](const auto& r) {
                return std::string_view(r.name) == row.frame;
            });
            left += frame->left;
            top += frame->top;
        }
        return quorbit::PixelRectFromTwips(left, top, row.width, row.height, kScale);
    }

    void Paint(QPainter& painter, const ControlRow& row, const QRect& box) const {
        const QString caption = QString::fromLatin1(row.caption);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        switch (row.kind) {
        case ControlKind::Frame: {
            QFont bold = font();
            bold.setBold(true);
            painter.setFont(bold);
            // The border starts 6 pixels down so its top line runs through the caption. The
            // caption's box, 4 pixels wider than the bold text, is filled with the window colour
            // to hide the line behind it.
            painter.drawRect(box.adjusted(0, 6, -1, -1));
            const QRect text(box.left() + quorbit::kFrameCaptionIndent, box.top(),
                             QFontMetrics(bold).horizontalAdvance(caption) + 4,
                             QFontMetrics(bold).height());
            painter.fillRect(text, palette().window());
            painter.drawText(text, Qt::AlignCenter, caption);
            break;
        }
        case ControlKind::CommandButton:
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            painter.drawText(box, Qt::AlignCenter | Qt::TextShowMnemonic, caption);
            break;
        case ControlKind::OptionButton:
            // A 12-pixel square stands in for the option indicator, and the caption is indented 16
            // pixels past it.
            painter.drawRect(box.left(), box.top() + 2, 12, 12);
            painter.drawText(box.adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::TextShowMnemonic,
                             caption);
            break;
        case ControlKind::ListBox: {
            painter.fillRect(box, Qt::white);
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            const int line = QFontMetrics(font()).height();
            int y = box.top() + 2;
            for (const QString& item : ListItems(row.name)) {
                // Items start 2 pixels below the top, one a line, and stop at the first that would
                // reach past the bottom. With 15-pixel lines, top 0 and bottom 99, items go at 2,
                // 17, 32, 47, 62 and 77, and the seventh (92 + 15 = 107) is dropped.
                if (y + line > box.bottom()) {
                    break;
                }
                painter.drawText(box.left() + 3, y, box.width() - 6, line, Qt::AlignLeft, item);
                y += line;
            }
            break;
        }
        // Entry and result boxes are drawn empty, as at start-up.
        case ControlKind::TextBox:
        case ControlKind::ResultBox:
            painter.fillRect(box, Qt::white);
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            break;
        case ControlKind::Label:
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
            break;
        }
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The main window's font, as quorbit sets it before building its window.
    QApplication::setFont(quorbit::MainWindowFont());
    FloorWindow window;
    window.show();
    return QApplication::exec();
}
