/*
 * Builds the main window's controls from one table. Each row of kMainWindowControls gives a
 * control's name, kind, caption, parent frame, position and size in twips, Tab stop, accessible
 * name, result field and blanking flags. BuildMainWindowControls walks the rows in order and
 * creates each control with MakeControl under its frame or the window. It converts the twips to
 * pixels, sets fonts and accessible names, then chains the Tab order from the focus stop numbers.
 * The returned array keeps table order, so a row's index is also its control's index.
 */
#include "ui/main/MainWindowLayout.h"

#include "ui/main/AccessibleNames.h"
#include "ui/main/FramedList.h"
#include "ui/platform/ScreenScale.h"

#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstring>

namespace quorbit {

namespace {

using enum ControlKind;

// "Liberation Sans" (fonts-liberation2) has the metrics of the sans-serif
// faces desktop programs were designed for; at these sizes every caption fits
// its box.
constexpr const char* kFontFamily = "Liberation Sans";
// The window font's size; the window and every control without largerFont use it.
constexpr double kStandardPointSize = 8.25;
// Only rows with largerFont set use this size: LabelWidth2 and LabelHeight2.
constexpr double kLargerPointSize = 9.75;
// Pixels between an option's circle and its text, returned by OptionButtonStyle in place of the
// style's own spacing.
constexpr int kOptionLabelSpacing = 3;

QFont WindowFont(double pointSize) {
    QFont font(kFontFamily);
    font.setPointSizeF(pointSize);
    return font;
}

// Takes the font by value, so the caller's font is left as it was and only the copy is bold.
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
        // The frame's top edge is moved down by half the caption's height, so the line runs
        // through the caption's middle; the -1 keeps the right and bottom lines inside the widget.
        const QRect line = rect().adjusted(0, metrics.height() / 2, -1, -1);
        // Two one-pixel rectangles, dark then light, one pixel apart. In a widget 100 pixels wide
        // the dark one covers columns 0 to 98 and the light one columns 1 to 99, which gives the
        // etched look.
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(line.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(line.adjusted(1, 1, 0, 0));

        // The caption's box starts kFrameCaptionIndent from the left and is as wide as the title
        // plus padding on both sides.
        const QRect caption(kFrameCaptionIndent, 0,
                            metrics.horizontalAdvance(title()) + 2 * kFrameCaptionPadding,
                            metrics.height());
        // Filled after the lines are drawn, so the window colour hides the line behind the title
        // before the text is drawn over it.
        painter.fillRect(caption, palette().window());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(caption, Qt::AlignCenter, title());
    }
};

// Option buttons keep their text close to the circle, as classic desktop
// option buttons do, so that "A4" and "A3" fit their narrow boxes; and they
// take a click anywhere in their box, not only on the circle and the text.
class OptionButtonStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        // Every other metric is left to the style this one wraps.
        if (metric == PM_RadioButtonLabelSpacing) {
            return kOptionLabelSpacing;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        // The whole widget rectangle counts as the click area, so a click in the empty part of the
        // option's box still selects it.
        if (element == SE_RadioButtonClickRect && widget != nullptr) {
            return widget->rect();
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

// The caption is read as Latin-1 for every kind; list boxes and text boxes do not use it.
QWidget* MakeControl(const ControlRow& row, QWidget* parent) {
    const QString caption = QString::fromLatin1(row.caption);
    switch (row.kind) {
    case Frame:
        return new FrameBox(caption, parent);
    case CommandButton:
        return new QPushButton(caption, parent);
    case OptionButton: {
        auto* option = new QRadioButton(caption, parent);
        // One style per option button, parented to it so that it is deleted with the button.
        auto* style = new OptionButtonStyle;
        style->setParent(option);
        option->setStyle(style);
        return option;
    }
    case ListBox:
        return new FramedList(parent);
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
        // A plain one-pixel box outline, so that a result box is framed even while it is empty.
        box->setFrameStyle(QFrame::Box | QFrame::Plain);
        box->setLineWidth(1);
        box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The box is white on every desktop, so its text and border are
        // black on every desktop too: a dark theme's light text would vanish.
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        box->setPalette(palette);
        // Without auto-fill the label does not paint its Window colour, and the white background
        // would not show.
        box->setAutoFillBackground(true);
        return box;
    }
    }
    return nullptr;
}

// A result is blanked when its row's blankedOn mask shares a bit with the change sent. For
// example, picking a print resolution sends kPrintResChange. That bit is in kPrintStale and
// kPercentStale but not in kFileSizeStale, so the print sizes and percentages blank while the file
// sizes stay.
constexpr std::uint8_t kFileSizeStale = kDepthChange | kScanChange | kEntryClick;
constexpr std::uint8_t kPrintStale = kPrintResChange | kScanChange | kEntryClick;
constexpr std::uint8_t kPercentStale = kPaperChange | kPrintResChange | kScanChange | kEntryClick;
constexpr std::uint8_t kScanStale = kScanChange | kEntryClick;

using O = ScanOutputs;

} // namespace

// clang-format off
const std::array<ControlRow, kControlCount> kMainWindowControls{{
    // name, kind, caption, frame, left, top, width, height, focus stop, accessible name,
    // result, blanked on, makes
    // On the window.
    {"Frame1", Frame, "Minimum Acceptable Print Resolution", nullptr, 2400, 48, 3372, 972},
    {"FrameUnits", Frame, "Units (scan/print size)", nullptr, 120, 240, 2172, 612},
    {"FrameScan", Frame, "Scan Area", nullptr, 120, 1080, 3252, 2892},
    {"FramePrint", Frame, "Maximum Print Size", nullptr, 3480, 1080, 2292, 1812},
    {"CommandHelp", CommandButton, "&Help", nullptr, 3480, 3000, 1092, 372, 10},
    {"CommandAbout", CommandButton, "&About", nullptr, 4680, 3000, 1092, 372, 11},
    {"CommandCalculate", CommandButton, "&Enter", nullptr, 3480, 3480, 1092, 492, 3},
    {"CommandClose", CommandButton, "&Close", nullptr, 4680, 3480, 1092, 492, 12},
    // In FrameUnits.
    {"OptionMm", OptionButton, "&Millimetres", "FrameUnits", 120, 240, 1092, 252, 8, nullptr,
     nullptr, kNoChange, kScanChange},
    {"OptionInches", OptionButton, "&Inches", "FrameUnits", 1200, 240, 855, 252, 9, nullptr,
     nullptr, kNoChange, kScanChange},
    // In Frame1.
    {"ListPrintRes", ListBox, "", "Frame1", 120, 216, 852, 645, 13,
     "Minimum acceptable print resolution (dpi)", nullptr, kNoChange, kPrintResChange},
    {"LabelRes2", Label, "dots per inch (dpi)", "Frame1", 1080, 400, 1572, 252},
    // In FrameScan.
    {"LabelScanRes", Label, "Scan", "FrameScan", 2160, 138, 492, 252},
    {"TextWidthz", TextBox, "", "FrameScan", 120, 282, 612, 288, 1, "Scan area width", nullptr,
     kNoChange, kEntryClick},
    {"LabelWidth", Label, "Width", "FrameScan", 840, 320, 852, 252},
    {"Label1Res2", Label, "Resolution", "FrameScan", 2160, 360, 852, 252},
    {"LabelDpi", Label, "(dpi)", "FrameScan", 2160, 580, 612, 252},
    {"TextHeightz", TextBox, "", "FrameScan", 120, 645, 612, 288, 2, "Scan area height", nullptr,
     kNoChange, kEntryClick},
    {"LabelHeight", Label, "Height", "FrameScan", 840, 680, 612, 252},
    {"ListScannerRes", ListBox, "", "FrameScan", 2160, 840, 990, 840, 4, "Scan resolution (dpi)",
     nullptr, kNoChange, kScanChange},
    // Blanking puts its caption back: "File size".
    {"LabelFilesize", Label, "File size", "FrameScan", 120, 1130, 1932, 252, 0, nullptr,
     &O::LabelFilesize, kScanStale},
    {"TextFileSizeKB", ResultBox, "", "FrameScan", 120, 1440, 1212, 288, 0, "File size in KB",
     &O::TextFileSizeKB, kFileSizeStale},
    {"LabelKB", Label, "KB", "FrameScan", 1440, 1460, 252, 252},
    {"LabelImage", Label, "Image", "FrameScan", 2160, 1700, 492, 252},
    {"TextFileSizeMB", ResultBox, "", "FrameScan", 120, 1800, 1212, 288, 0, "File size in MB",
     &O::TextFileSizeMB, kFileSizeStale},
    {"LabelMB", Label, "MB", "FrameScan", 1440, 1860, 252, 252},
    {"LabelDepth", Label, "Depth (bits)", "FrameScan", 2160, 1920, 852, 252},
    {"LabelDim", Label, "(W x H) Pixels", "FrameScan", 120, 2160, 1092, 252},
    {"ListImageDepth", ListBox, "", "FrameScan", 2160, 2160, 735, 645, 5, "Image depth (bits)",
     nullptr, kNoChange, kDepthChange},
    {"TextFileDim", ResultBox, "", "FrameScan", 120, 2400, 1572, 288, 0,
     "Pixel dimensions (W x H)", &O::TextFileDim, kScanStale},
    // In FramePrint.
    {"TextPrintWidth", ResultBox, "", "FramePrint", 120, 225, 735, 285, 0, "Maximum print width",
     &O::TextPrintWidth, kPrintStale},
    {"LabelPrintWidth", Label, "Width", "FramePrint", 960, 255, 615, 255},
    {"TextPrintHeight", ResultBox, "", "FramePrint", 120, 585, 735, 285, 0,
     "Maximum print height", &O::TextPrintHeight, kPrintStale},
    {"LabelPrintHeight", Label, "Height", "FramePrint", 960, 630, 855, 255},
    {"LabelPercentage", Label, "Percentage", "FramePrint", 120, 972, 1572, 372},
    {"OptionA4", OptionButton, "A&4", "FramePrint", 1080, 960, 492, 252, 6, nullptr, nullptr,
     kNoChange, kPaperChange},
    {"OptionA3", OptionButton, "A&3", "FramePrint", 1680, 960, 492, 252, 7, nullptr, nullptr,
     kNoChange, kPaperChange},
    {"TextPercWidth", ResultBox, "", "FramePrint", 120, 1210, 612, 288, 0,
     "Percentage of the paper's shorter side", &O::TextPercWidth, kPercentStale},
    {"LabelWidth2", Label, "", "FramePrint", 840, 1222, 252, 252, 0,
     "Print side of the first percentage", &O::LabelWidth2, kEntryClick, kNoChange, true},
    {"TextPercHeight", ResultBox, "", "FramePrint", 1200, 1210, 612, 288, 0,
     "Percentage of the paper's longer side", &O::TextPercHeight, kPercentStale},
    {"LabelHeight2", Label, "", "FramePrint", 1920, 1222, 252, 252, 0,
     "Print side of the second percentage", &O::LabelHeight2, kEntryClick, kNoChange, true},
    {"LabelOrientation", Label, "", "FramePrint", 120, 1548, 1932, 240, 0, "Print orientation",
     &O::LabelOrientation, kEntryClick},
}};
// clang-format on

QFont MainWindowFont() {
    // The same font BuildMainWindowControls gives the window.
    return WindowFont(kStandardPointSize);
}

BuiltControls BuildMainWindowControls(QWidget& window, int pixelScale) {
    // Set before any control exists, so every control created below inherits it unless its row
    // asks for the larger size.
    window.setFont(WindowFont(kStandardPointSize));
    BuiltControls built{};
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const ControlRow& row = kMainWindowControls[i];
        QWidget* parent = &window;
        // Only earlier rows are searched, so a frame's row must come before the rows of the
        // controls inside it. Q_ASSERT_X only checks this in debug builds.
        if (row.frame != nullptr) {
            // A frame comes before the controls inside it.
            const auto* frame = std::find_if(
                kMainWindowControls.begin(), kMainWindowControls.begin() + i,
                [&](const ControlRow& r) { return std::strcmp(r.name, row.frame) == 0; });
            Q_ASSERT_X(frame != kMainWindowControls.begin() + i, row.name,
                       "frame not built before");
            // The frame becomes the parent, so the row's left and top are measured from the
            // frame's corner. OptionMm at 120, 240 in FrameUnits at 120, 240 lands at 240, 480
            // twips on the window.
            parent = built[std::size_t(frame - kMainWindowControls.begin())];
        }
        QWidget* control = MakeControl(row, parent);
        control->setObjectName(QLatin1String(row.name));
        // The twips are turned into a pixel rectangle at pixelScale twips per pixel, the same
        // scale the window's own size uses.
        control->setGeometry(
            PixelRectFromTwips(row.left, row.top, row.width, row.height, pixelScale));
        if (row.largerFont) {
            control->setFont(WindowFont(kLargerPointSize));
        }
        if (row.accessibleName != nullptr) {
            // Only rows with a result field announce their value with the name; every other named
            // control gets a plain accessible name.
            NameAccessibly(*control, QString::fromLatin1(row.accessibleName),
                           row.result != nullptr);
        }
        // Stored at the row's own index, which the frame lookup above and the main window's
        // lookups by name depend on.
        built[i] = control;
    }

    // Focus stops are numbered from 1, and 0 means the control is not a Tab stop; stop n goes in
    // slot n-1. If two rows share a number, the later row takes the slot.
    std::array<QWidget*, kControlCount> focusOrder{};
    for (std::size_t i = 0; i < kControlCount; ++i) {
        if (kMainWindowControls[i].focusStop > 0) {
            focusOrder[std::size_t(kMainWindowControls[i].focusStop - 1)] = built[i];
        }
    }
    QWidget* previous = nullptr;
    for (QWidget* control : focusOrder) {
        if (control == nullptr) {
            // The chain ends at the first empty slot, so any stop numbered after a gap is left out
            // of the Tab order.
            break;
        }
        if (previous != nullptr) {
            // Each call links one control to the next, so stops 1, 2, 3 (TextWidthz, TextHeightz,
            // CommandCalculate) are visited in that order.
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
    return built;
}

} // namespace quorbit
