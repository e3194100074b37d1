/*
 * Gives Qt's accessibility layer interfaces for the help tabs. TabsFactory maps a TabSpot to
 * AccessibleTabSpot and a TabRow to a plain page tab list, and returns null for any other class.
 * AccessibleTabSpot reports its state from the spot it wraps and turns the press action into
 * Click.
 */
#include "ui/help/AccessibleTabs.h"

#include "ui/help/TabRow.h"
#include "ui/help/TabSpot.h"

#include <QAccessibleWidget>

namespace quorbit {

namespace {

class AccessibleTabSpot : public QAccessibleWidget {
  public:
    explicit AccessibleTabSpot(TabSpot* spot) : QAccessibleWidget(spot, QAccessible::PageTab) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        // This is read from the spot on every query, so it follows page changes without any
        // notification.
        state.selected = Spot()->IsCurrent();
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override {
        // Any action name other than press is ignored.
        if (action == pressAction()) {
            Spot()->Click();
        }
    }

  private:
    TabSpot* Spot() const { return static_cast<TabSpot*>(widget()); }
};

QAccessibleInterface* TabsFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(TabSpot::staticMetaObject.className())) {
        return new AccessibleTabSpot(static_cast<TabSpot*>(object));
    }
    if (className == QLatin1String(TabRow::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::PageTabList);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleTabs() {
    // A function-local static runs its initialiser only once, so repeated calls never register the
    // factory a second time.
    static const bool installed = [] {
        QAccessible::installFactory(TabsFactory);
        return true;
    }();
    (void)installed;
}

} // namespace quorbit
