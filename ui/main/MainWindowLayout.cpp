#include "ui/main/MainWindowLayout.h"

#include "ui/platform/ScreenScale.h"

#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>

namespace quorbit {

namespace {

using enum ControlKind;

// "Liberation Sans" (fonts-liberation2) has the metrics of the sans-serif
// faces desktop programs were designed for; at these sizes every caption fits
// its box.
constexpr const char* kFontFamily = "Liberation Sans";
constexpr double kStandardPointSize = 8.25;
constexpr double kLargerPointSize = 9.75;
constexpr int kOptionLabelSpacing = 3;

QFont WindowFont(double pointSize) {
    QFont font(kFontFamily);
    font.setPointSizeF(pointSize);
    return font;
}

QFont CaptionFont(QFont font) {
    font.setBold(true);
    return font;
}

// A frame drawn the classic way: an etched rectangle whose top line runs
// through the middle of the caption, so that the controls placed from the
// frame's outer corner keep clear of the line.
class FrameBox : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Only the caption is bold: the controls inside keep the window font.
        painter.setFont(CaptionFont(font()));
        const QFontMetrics metrics(painter.font());
        const QRect line = rect().adjusted(0, metrics.height() / 2, -1, -1);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(line.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(line.adjusted(1, 1, 0, 0));

        const QRect caption(kFrameCaptionIndent, 0,
                            metrics.horizontalAdvance(title()) + 2 * kFrameCaptionPadding,
                            metrics.height());
        painter.fillRect(caption, palette().window());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(caption, Qt::AlignCenter, title());
    }
};

// Option buttons keep their text close to the circle, as classic desktop
// option buttons do, so that "A4" and "A3" fit their narrow boxes.
class OptionButtonStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_RadioButtonLabelSpacing) {
            return kOptionLabelSpacing;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QWidget* MakeControl(const ControlPlacement& row, QWidget* parent) {
    const QString caption = QString::fromLatin1(row.caption);
    switch (row.kind) {
    case Frame:
        return new FrameBox(caption, parent);
    case CommandButton:
        return new QPushButton(caption, parent);
    case OptionButton: {
        auto* option = new QRadioButton(caption, parent);
        auto* style = new OptionButtonStyle;
        style->setParent(option);
        option->setStyle(style);
        return option;
    }
    case ListBox: {
        auto* list = new QListWidget(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Every entry is one line of the same font: the list lays out one
        // entry instead of measuring each.
        list->setUniformItemSizes(true);
        return list;
    }
    case TextBox: {
        auto* box = new QLineEdit(parent);
        // Typed characters go through the key filter one by one; an input
        // method would commit text past it.
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        return box;
    }
    case Label: {
        auto* label = new QLabel(caption, parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        return label;
    }
    case ResultBox: {
        auto* box = new QLabel(parent);
        box->setFrameStyle(QFrame::Box | QFrame::Plain);
        box->setLineWidth(1);
        box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, Qt::white);
        box->setPalette(palette);
        box->setAutoFillBackground(true);
        return box;
    }
    }
    return nullptr;
}

} // namespace

const std::array<ControlPlacement, 42> kMainWindowControls{{
    // On the window.
    {"Frame1", Frame, "Minimum Acceptable Print Resolution", nullptr, 2400, 48, 3372, 972},
    {"FrameUnits", Frame, "Units (scan/print size)", nullptr, 120, 240, 2172, 612},
    {"FrameScan", Frame, "Scan Area", nullptr, 120, 1080, 3252, 2892},
    {"FramePrint", Frame, "Maximum Print Size", nullptr, 3480, 1080, 2292, 1812},
    {"CommandHelp", CommandButton, "&Help", nullptr, 3480, 3000, 1092, 372},
    {"CommandAbout", CommandButton, "&About", nullptr, 4680, 3000, 1092, 372},
    {"CommandCalculate", CommandButton, "&Enter", nullptr, 3480, 3480, 1092, 492},
    {"CommandClose", CommandButton, "&Close", nullptr, 4680, 3480, 1092, 492},
    // In FrameUnits.
    {"OptionMm", OptionButton, "&Millimetres", "FrameUnits", 120, 240, 1092, 252},
    {"OptionInches", OptionButton, "&Inches", "FrameUnits", 1200, 240, 855, 252},
    // In Frame1.
    {"ListPrintRes", ListBox, "", "Frame1", 120, 216, 852, 645},
    {"LabelRes2", Label, "dots per inch (dpi)", "Frame1", 1080, 400, 1572, 252},
    // In FrameScan.
    {"LabelScanRes", Label, "Scan", "FrameScan", 2160, 138, 492, 252},
    {"TextWidthz", TextBox, "", "FrameScan", 120, 282, 612, 288},
    {"LabelWidth", Label, "Width", "FrameScan", 840, 320, 852, 252},
    {"Label1Res2", Label, "Resolution", "FrameScan", 2160, 360, 852, 252},
    {"LabelDpi", Label, "(dpi)", "FrameScan", 2160, 580, 612, 252},
    {"TextHeightz", TextBox, "", "FrameScan", 120, 645, 612, 288},
    {"LabelHeight", Label, "Height", "FrameScan", 840, 680, 612, 252},
    {"ListScannerRes", ListBox, "", "FrameScan", 2160, 840, 990, 840},
    {"LabelFilesize", Label, "File size", "FrameScan", 120, 1130, 1932, 252},
    {"TextFileSizeKB", ResultBox, "", "FrameScan", 120, 1440, 1212, 288},
    {"LabelKB", Label, "KB", "FrameScan", 1440, 1460, 252, 252},
    {"LabelImage", Label, "Image", "FrameScan", 2160, 1700, 492, 252},
    {"TextFileSizeMB", ResultBox, "", "FrameScan", 120, 1800, 1212, 288},
    {"LabelMB", Label, "MB", "FrameScan", 1440, 1860, 252, 252},
    {"LabelDepth", Label, "Depth (bits)", "FrameScan", 2160, 1920, 852, 252},
    {"LabelDim", Label, "(W x H) Pixels", "FrameScan", 120, 2160, 1092, 252},
    {"ListImageDepth", ListBox, "", "FrameScan", 2160, 2160, 735, 645},
    {"TextFileDim", ResultBox, "", "FrameScan", 120, 2400, 1572, 288},
    // In FramePrint.
    {"TextPrintWidth", ResultBox, "", "FramePrint", 120, 225, 735, 285},
    {"LabelPrintWidth", Label, "Width", "FramePrint", 960, 255, 615, 255},
    {"TextPrintHeight", ResultBox, "", "FramePrint", 120, 585, 735, 285},
    {"LabelPrintHeight", Label, "Height", "FramePrint", 960, 630, 855, 255},
    {"LabelPercentage", Label, "Percentage", "FramePrint", 120, 972, 1572, 372},
    {"OptionA4", OptionButton, "A&4", "FramePrint", 1080, 960, 492, 252},
    {"OptionA3", OptionButton, "A&3", "FramePrint", 1680, 960, 492, 252},
    {"TextPercWidth", ResultBox, "", "FramePrint", 120, 1210, 612, 288},
    {"LabelWidth2", Label, "", "FramePrint", 840, 1222, 252, 252, true},
    {"TextPercHeight", ResultBox, "", "FramePrint", 1200, 1210, 612, 288},
    {"LabelHeight2", Label, "", "FramePrint", 1920, 1222, 252, 252, true},
    {"LabelOrientation", Label, "", "FramePrint", 120, 1548, 1932, 240},
}};

QFont MainWindowFont() {
    return WindowFont(kStandardPointSize);
}

void BuildMainWindowControls(QWidget& window, int pixelScale) {
    window.setFont(WindowFont(kStandardPointSize));
    for (const ControlPlacement& row : kMainWindowControls) {
        QWidget* parent =
            row.frame == nullptr ? &window : window.findChild<QGroupBox*>(QLatin1String(row.frame));
        QWidget* control = MakeControl(row, parent);
        control->setObjectName(QLatin1String(row.name));
        control->setGeometry(
            PixelRectFromTwips(row.left, row.top, row.width, row.height, pixelScale));
        if (row.largerFont) {
            control->setFont(WindowFont(kLargerPointSize));
        }
    }
    QWidget* previous = nullptr;
    for (const char* name : kFocusOrder) {
        auto* control = window.findChild<QWidget*>(QLatin1String(name));
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
}

} // namespace quorbit
