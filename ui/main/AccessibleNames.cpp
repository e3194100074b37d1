#include "ui/main/AccessibleNames.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace quorbit {

namespace {

// Holds a result label's name. Not the widget's accessibleName: a label with
// one set no longer reports its text changes to assistive technology.
constexpr const char* kValueName = "quorbitValueName";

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

void NameAccessibly(QWidget& control, const QString& name, bool announcesValue) {
    static const bool installed = [] {
        QAccessible::installFactory(ValueLabelFactory);
        return true;
    }();
    (void)installed;
    if (announcesValue) {
        control.setProperty(kValueName, name);
    } else {
        control.setAccessibleName(name);
    }
}

} // namespace quorbit
