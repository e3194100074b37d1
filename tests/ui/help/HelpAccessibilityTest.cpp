// The help pages as assistive technology sees them. Each page shows its words
// only as part of its picture; the accessibility tree must carry the same
// words, as one static text over the picture's text, without markup, beside
// the five named tabs.

#include "tests/ui/help/HelpTestFixture.h"
#include "ui/help/HelpPage.h"
#include "ui/help/HelpPageTable.h"
#include "ui/help/HelpTexts.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace quorbit;

namespace {

// Every node below the root, depth first.
QList<QAccessibleInterface*> Descendants(QAccessibleInterface* root) {
    QList<QAccessibleInterface*> found;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount(); ++i) {
            if (QAccessibleInterface* child = node->child(i)) {
                found << child;
                walk(child);
            }
        }
    };
    walk(root);
    return found;
}

// Opens and shows a lone page; its root in the accessibility tree, or nullptr
// when the page was never shown.
QAccessibleInterface* ShowForAccessibility(HelpPage& window) {
    window.Form_Load();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return nullptr;
    }
    return QAccessible::queryAccessibleInterface(&window);
}

} // namespace

class HelpAccessibilityTest : public QObject {
    Q_OBJECT

    helptest::LoneWindow lone_;

  private slots:
    void initTestCase() { helptest::SetUpHelpTestApplication(); }
    void pageTextIsExposed_data();
    void pageTextIsExposed();
    void generalPageSaysWhatBlanksResults();
    void tabsArePageTabs_data();
    void tabsArePageTabs();
};

void HelpAccessibilityTest::pageTextIsExposed_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("heading");
    const char* const headings[kHelpPageCount] = {"Welcome to Quorbit", "Scan Area", "Quality",
                                                  "File", "Print"};
    for (int page = 0; page < kHelpPageCount; ++page) {
        QTest::addRow("%s", kHelpPages[page].objectName)
            << page << QString::fromLatin1(headings[page]);
    }
}

void HelpAccessibilityTest::pageTextIsExposed() {
    QFETCH(int, page);
    QFETCH(QString, heading);
    HelpPage window(page, lone_.Context());
    QAccessibleInterface* root = ShowForAccessibility(window);
    QVERIFY(root);
    QStringList texts;
    QStringList tabs;
    QAccessibleInterface* text = nullptr;
    for (QAccessibleInterface* node : Descendants(root)) {
        if (node->role() == QAccessible::StaticText && !node->state().invisible) {
            texts << node->text(QAccessible::Name);
            text = node;
        } else if (node->role() == QAccessible::PageTab) {
            tabs << node->text(QAccessible::Name);
        }
    }
    QCOMPARE(tabs.size(), kHelpPageCount);
    // Exactly one text, and it is this page's whole text, without markup.
    QCOMPARE(texts.size(), 1);
    const QString spoken = texts.first();
    QCOMPARE(spoken, HelpPlainText(page));
    QVERIFY2(spoken.startsWith(heading), qPrintable(spoken.left(40)));
    QVERIFY(!spoken.contains(QLatin1Char('<')));
    QVERIFY(spoken.size() > 200);
    // It lies over the picture's text, below the tabs and inside the window,
    // so a screen reader's highlight falls where the words are shown.
    const QRect shown(window.mapToGlobal(kHelpTextArea.topLeft()), kHelpTextArea.size());
    QCOMPARE(text->rect(), shown);
    QVERIFY(text->rect().top() > window.mapToGlobal(kTabSpotRects[0].bottomLeft()).y());
    // It takes no clicks: a click on the text reaches the page, not the label.
    QCOMPARE(window.childAt(kHelpTextArea.center()), nullptr);
}

// Typing into an entry box after Tab blanks nothing, so the page must not
// promise that an old figure can never be read; it names what does blank the
// results and that Enter calculates afresh.
void HelpAccessibilityTest::generalPageSaysWhatBlanksResults() {
    const QString text = HelpPlainText(kGeneral).simplified();
    QVERIFY(!text.contains(QLatin1String("never read an old figure")));
    for (const char* point :
         {"A click into an entry box", "a change of units", "paper size",
          "Typing in a box blanks nothing", "press Enter to calculate afresh"}) {
        QVERIFY2(text.contains(QLatin1String(point)), point);
    }
}

void HelpAccessibilityTest::tabsArePageTabs_data() {
    QTest::addColumn<int>("page");
    for (int page = 0; page < kHelpPageCount; ++page) {
        QTest::addRow("%s", kHelpPages[page].objectName) << page;
    }
}

// The five tabs are the page tabs of one page tab list, in the order shown,
// each named as its tab reads, the page's own selected: a screen reader says
// "General, tab, selected, 1 of 5". Pressing another tab opens its page.
void HelpAccessibilityTest::tabsArePageTabs() {
    QFETCH(int, page);
    HelpPage window(page, lone_.Context());
    QAccessibleInterface* root = ShowForAccessibility(window);
    QVERIFY(root);
    QList<QAccessibleInterface*> lists;
    for (QAccessibleInterface* node : Descendants(root)) {
        if (node->role() == QAccessible::PageTabList) {
            lists << node;
        }
    }
    QCOMPARE(lists.size(), 1);
    QAccessibleInterface* list = lists.first();
    QCOMPARE(list->parent()->object(), &window);
    QCOMPARE(list->childCount(), kHelpPageCount);
    QSignalSpy opened(&window, &HelpPage::tabClicked);
    for (int column = 0; column < kHelpPageCount; ++column) {
        QAccessibleInterface* tab = list->child(column);
        QVERIFY(tab);
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QCOMPARE(tab->text(QAccessible::Name), QString::fromLatin1(kTabNames[column]));
        QCOMPARE(list->indexOfChild(tab), column);
        QVERIFY(tab->state().selectable);
        QCOMPARE(bool(tab->state().selected), column == page);
        QCOMPARE(tab->rect(), QRect(window.mapToGlobal(kTabSpotRects[column].topLeft()),
                                    kTabSpotRects[column].size()));
        QAccessibleActionInterface* action = tab->actionInterface();
        QVERIFY(action);
        QVERIFY(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
        action->doAction(QAccessibleActionInterface::pressAction());
        if (column != page) {
            QCOMPARE(opened.size(), 1);
            QCOMPARE(opened.takeFirst().at(0).toInt(), column);
        }
        QCOMPARE(opened.size(), 0); // the page's own tab opens nothing
    }
}

QTEST_MAIN(HelpAccessibilityTest)
#include "HelpAccessibilityTest.moc"
