/*
 * Sends mouse moves and clicks to a menu bar and a navigation list and checks the numbers they
 * report through queries and signals. Both number their entries from 1, and 0 stands for none. The
 * tests aim with the rectangles the widgets themselves return, so they do not depend on font
 * sizes, and they wait until the window is exposed before sending mouse events. Signal spies keep
 * counting through a test, so later counts include earlier clicks and moves.
 */
#include "platform/menu_bar.h"
#include "platform/nav_list.h"

#include <QSignalSpy>
#include <QTest>

using platform::MenuBar;
using platform::NavList;

class TestNavWidgets : public QObject {
    Q_OBJECT
private slots:
    void menuBarReportsNumbersAndOffsets()
    {
        QWidget window;
        window.resize(600, 60);
        auto* bar = new MenuBar(&window);
        bar->setGeometry(0, 0, 600, 25);
        // AddMenu returns the new menu's number, given in the order of adding.
        QCOMPARE(bar->AddMenu(QStringLiteral("会计资料")), 1);
        QCOMPARE(bar->AddMenu(QStringLiteral("文件输入输出")), 2);
        QCOMPARE(bar->AddMenu(QStringLiteral("帮  助")), 3);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Menus lie side by side, each offset at its own left edge.
        QVERIFY(bar->MenuOffset(1) > 0);
        QVERIFY(bar->MenuOffset(2) > bar->MenuOffset(1));
        QVERIFY(bar->MenuOffset(3) > bar->MenuOffset(2));
        QCOMPARE(bar->MenuAt(QPoint(bar->MenuOffset(2) + 2, 10)), 2);
        // The first menu starts to the right of this point, so no menu is hit.
        QCOMPARE(bar->MenuAt(QPoint(1, 10)), 0);

        QSignalSpy hovered(bar, &MenuBar::MenuHovered);
        QSignalSpy clicked(bar, &MenuBar::MenuClicked);
        const QPoint onTwo = bar->MenuRect(2).center();
        QTest::mouseMove(bar, onTwo);
        QTest::mouseMove(bar, onTwo + QPoint(3, 0));  // same menu: no second report
        QCOMPARE(hovered.count(), 1);
        QCOMPARE(hovered.at(0).at(0).toInt(), 2);
        // The signal carries the menu's left edge besides its number.
        QCOMPARE(hovered.at(0).at(1).toInt(), bar->MenuOffset(2));
        QCOMPARE(bar->HotMenu(), 2);

        QTest::mouseClick(bar, Qt::LeftButton, {}, onTwo);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 2);
        QCOMPARE(clicked.at(0).at(1).toInt(), bar->MenuOffset(2));
        // mouseClick has already released the button, so the pressed look outlasts the click;
        // ResetHighlight clears it below.
        QCOMPARE(bar->PressedMenu(), 2);

        // While pressed, passing onto another menu moves the pressed look with the pointer.
        QTest::mouseMove(bar, bar->MenuRect(3).center());
        QCOMPARE(hovered.count(), 2);
        QCOMPARE(bar->PressedMenu(), 3);

        bar->ResetHighlight();
        QCOMPARE(bar->PressedMenu(), 0);
        QCOMPARE(bar->HotMenu(), 0);
    }

    void listNumbersItemsWithoutSeparators()
    {
        NavList list;
        QPixmap pic(16, 16);
        pic.fill(Qt::red);
        list.AddItem(QStringLiteral("凭证输入"), pic);
        // An entry with an empty caption is a separator. It counts as an entry but takes no item
        // number, so the six entries here hold items 1 to 4 and the last caption is item 4, not 6.
        list.AddItem(QString());
        list.AddItem(QStringLiteral("凭证打印"), pic);
        list.AddItem(QStringLiteral("科目明细打印"));
        list.AddItem(QString());
        list.AddItem(QStringLiteral("退    出"), pic);
        QCOMPARE(list.EntryCount(), 6);
        QCOMPARE(list.ItemCount(), 4);
        QCOMPARE(list.SeparatorCount(), 2);
        QCOMPARE(list.ItemCaption(2), QStringLiteral("凭证打印"));
        QCOMPARE(list.ItemCaption(4), QStringLiteral("退    出"));
        // The argument is an item number: the separators follow items 1 and 3.
        QVERIFY(list.SeparatorAfter(1));
        QVERIFY(!list.SeparatorAfter(2));
        QVERIFY(list.SeparatorAfter(3));
        QVERIFY(list.ItemHasPicture(1));
        QVERIFY(!list.ItemHasPicture(3));
        // The list grows with its entries; separators are thinner than items.
        QVERIFY(list.ItemRect(4).bottom() < list.height());
        // A separator lies between items 1 and 2, so this gap measures its height.
        QVERIFY(list.ItemRect(2).top() - list.ItemRect(1).bottom() < list.ItemRect(1).height());

        list.Clear();
        QCOMPARE(list.EntryCount(), 0);
        // After Clear no item has number 1, and asking for its caption gives an empty string.
        QCOMPARE(list.ItemCaption(1), QString());
    }

    void listClickReportsTheItemUnderThePointer()
    {
        QWidget window;
        window.resize(300, 300);
        auto* list = new NavList(&window);
        list->AddItem(QStringLiteral("一"));
        list->AddItem(QString());
        list->AddItem(QStringLiteral("二"));
        list->AddItem(QStringLiteral("三"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicked(list, &NavList::ItemClicked);

        QTest::mouseMove(list, list->ItemRect(3).center());
        QCOMPARE(list->HotItem(), 3);
        QTest::mouseClick(list, Qt::LeftButton, {}, list->ItemRect(3).center());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 3);

        // The separator between items 1 and 2 reports nothing; neither does a press on one
        // item released on another.
        const QPoint separator(list->ItemRect(1).center().x(), list->ItemRect(1).bottom() + 3);
        // Three pixels below item 1's bottom edge is inside the separator, not yet in item 2.
        QCOMPARE(list->ItemAt(separator), 0);
        QTest::mouseClick(list, Qt::LeftButton, {}, separator);
        QTest::mousePress(list, Qt::LeftButton, {}, list->ItemRect(1).center());
        QTest::mouseRelease(list, Qt::LeftButton, {}, list->ItemRect(2).center());
        // The one click counted is still the earlier one on item 3.
        QCOMPARE(clicked.count(), 1);

        QSignalSpy closed(list, &NavList::Closed);
        list->CloseNotify();
        QCOMPARE(closed.count(), 1);
        // Closing clears the hot item although the test has not moved the pointer off the list.
        QCOMPARE(list->HotItem(), 0);
    }
};

QTEST_MAIN(TestNavWidgets)
#include "test_nav_widgets.moc"
