// The three lists at the screen's device pixel ratio, which the test runs take
// from QT_SCALE_FACTOR (1, 1.25, 1.5, 1.75 and 2): each list's frame is closed
// on all four sides as the window is drawn, where the scroll bar and the
// entries meet it too, and the frame, drawn over them, lets clicks through.

#include "MainWindowFixture.h"
#include "tests/ui/FakePlatform.h"
#include "tests/ui/GuiTestMain.h"

#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <memory>

using namespace quorbit;

namespace {

// The colour the style draws a list's frame in, sampled from a frame drawn
// on its own.
QRgb FrameColour(const QListWidget& list) {
    QImage sample(16, 16, QImage::Format_ARGB32);
    sample.fill(Qt::transparent);
    QPainter painter(&sample);
    QStyleOptionFrame option;
    option.initFrom(&list);
    option.rect = sample.rect();
    option.frameShape = list.frameShape();
    option.lineWidth = list.lineWidth();
    option.midLineWidth = list.midLineWidth();
    option.state |= QStyle::State_Sunken;
    list.style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, &list);
    painter.end();
    return sample.pixel(0, sample.height() / 2);
}

// The rows (or columns) of screen pixels that the band [from, from + width)
// touches.
QList<int> PixelLines(qreal from, qreal width) {
    QList<int> lines;
    for (int line = qFloor(from); line < qCeil(from + width); ++line) {
        lines << line;
    }
    return lines;
}

} // namespace

class ListFrameScaleTest : public QObject {
    Q_OBJECT

    FakePlatform platform_;
    std::unique_ptr<MainWindow> window_;

  private slots:
    void initTestCase() {
        window_ = StartShownMainWindow(platform_);
        QVERIFY(window_);
        QCOMPARE(window_->devicePixelRatio(), qgetenv("QT_SCALE_FACTOR").toDouble());
    }

    void cleanupTestCase() { window_.reset(); }

    void lists_data() {
        QTest::addColumn<QString>("list");
        for (const char* name : {"ListScannerRes", "ListImageDepth", "ListPrintRes"}) {
            QTest::newRow(name) << name;
        }
    }

    // Each side of the frame, one logical pixel wide, has one line of screen
    // pixels in the frame's colour running the whole way between the other
    // two sides.
    void frameClosedOnAllSides_data() { lists_data(); }

    void frameClosedOnAllSides() {
        QFETCH(QString, list);
        auto* box = FindControl<QListWidget>(*window_, list);
        QVERIFY(box->verticalScrollBar()->isVisible());
        const qreal ratio = window_->devicePixelRatio();
        const QImage shown = window_->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QRectF screen(QPointF(box->mapTo(window_.get(), QPoint(0, 0))) * ratio,
                            QSizeF(box->size()) * ratio);
        const qreal band = box->frameWidth() * ratio;
        QVERIFY(band > 0);
        const QRgb frame = FrameColour(*box);

        // Between the bands of the two other sides.
        const int firstRow = qCeil(screen.top() + band);
        const int lastRow = qFloor(screen.bottom() - band) - 1;
        const int firstColumn = qCeil(screen.left() + band);
        const int lastColumn = qFloor(screen.right() - band) - 1;
        const auto rowClosed = [&](int y) {
            for (int x = firstColumn; x <= lastColumn; ++x) {
                if (shown.pixel(x, y) != frame) {
                    return false;
                }
            }
            return true;
        };
        const auto columnClosed = [&](int x) {
            for (int y = firstRow; y <= lastRow; ++y) {
                if (shown.pixel(x, y) != frame) {
                    return false;
                }
            }
            return true;
        };
        const struct {
            const char* side;
            QList<int> lines;
            bool vertical;
        } sides[] = {
            {"left", PixelLines(screen.left(), band), true},
            {"right", PixelLines(screen.right() - band, band), true},
            {"top", PixelLines(screen.top(), band), false},
            {"bottom", PixelLines(screen.bottom() - band, band), false},
        };
        QStringList open;
        for (const auto& side : sides) {
            const bool closed = std::any_of(side.lines.begin(), side.lines.end(), [&](int line) {
                return side.vertical ? columnClosed(line) : rowClosed(line);
            });
            if (!closed) {
                open << QString::fromLatin1(side.side);
            }
        }
        QVERIFY2(open.isEmpty(), qPrintable(QStringLiteral("%1 at %2: open on the %3 side")
                                                .arg(list)
                                                .arg(ratio)
                                                .arg(open.join(QStringLiteral(", ")))));
    }

    // A click on an entry, delivered through the window as the pointer would
    // be, selects it: the frame drawn over the list takes no clicks.
    void clickSelectsThroughTheFrame_data() { lists_data(); }

    void clickSelectsThroughTheFrame() {
        QFETCH(QString, list);
        auto* box = FindControl<QListWidget>(*window_, list);
        QListWidgetItem* entry = box->itemAt(4, 4);
        QVERIFY(entry);
        QVERIFY(!entry->isSelected());
        const QPoint inWindow =
            box->viewport()->mapTo(window_.get(), box->visualItemRect(entry).center());
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, inWindow);
        QTRY_VERIFY(entry->isSelected());
    }
};

QUORBIT_GUI_TEST_MAIN(ListFrameScaleTest)
#include "ListFrameScaleTest.moc"
