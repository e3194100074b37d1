#include "ui/main/AccessibleNames.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include <array>

namespace quorbit {

namespace {

// Holds a result label's name. Not the widget's accessibleName: a label with
// one set no longer reports its text changes to assistive technology.
constexpr const char* kValueName = "quorbitValueName";

struct AccessibleName {
    const char* control;
    const char* name;
    bool announcesValue; // a result label whose text is its value
};

constexpr std::array<AccessibleName, 15> kNames{{
    {"TextWidthz", "Scan area width", false},
    {"TextHeightz", "Scan area height", false},
    {"ListScannerRes", "Scan resolution (dpi)", false},
    {"ListImageDepth", "Image depth (bits)", false},
    {"ListPrintRes", "Minimum acceptable print resolution (dpi)", false},
    {"TextFileDim", "Pixel dimensions (W x H)", true},
    {"TextFileSizeKB", "File size in KB", true},
    {"TextFileSizeMB", "File size in MB", true},
    {"TextPrintWidth", "Maximum print width", true},
    {"TextPrintHeight", "Maximum print height", true},
    {"TextPercWidth", "Percentage of the paper's shorter side", true},
    {"TextPercHeight", "Percentage of the paper's longer side", true},
    {"LabelWidth2", "Print side of the first percentage", true},
    {"LabelHeight2", "Print side of the second percentage", true},
    {"LabelOrientation", "Print orientation", true},
}};

// A result label: its name carries the value it shows, its value is the text.
class ValueLabelAccessible : public QAccessibleWidget {
  public:
    explicit ValueLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        const auto* label = static_cast<const QLabel*>(widget());
        QString value = label->text().trimmed();
        if (kind == QAccessible::Value) {
            return value;
        }
        if (kind == QAccessible::Name) {
            const QString name = label->property(kValueName).toString();
            return value.isEmpty() ? name : name + QStringLiteral(": ") + value;
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* ValueLabelFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QLabel") && object != nullptr &&
        object->property(kValueName).isValid()) {
        return new ValueLabelAccessible(static_cast<QLabel*>(object));
    }
    return nullptr;
}

} // namespace

void NameMainWindowControls(QWidget& window) {
    static const bool installed = [] {
        QAccessible::installFactory(ValueLabelFactory);
        return true;
    }();
    (void)installed;
    for (const AccessibleName& entry : kNames) {
        auto* control = window.findChild<QWidget*>(QLatin1String(entry.control));
        const QString name = QString::fromLatin1(entry.name);
        if (entry.announcesValue) {
            control->setProperty(kValueName, name);
        } else {
            control->setAccessibleName(name);
        }
    }
}

} // namespace quorbit
