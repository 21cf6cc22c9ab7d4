// The main window's items of the six entry windows, with the statements and ledgers installed as
// the program installs them: each opens its window modally with the day box parked, and Esc
// answered OK closes it and gives the day back.
#include "main_window_fixture.h"

#include "tests/support/modal_window.h"
#include "tests/support/shown_boxes.h"

#include <QDialog>

using namespace mainwindowtest;

// Drives each item through the real menu action. The window runs modally inside RunItem(), so what
// can be seen only while it is open is copied out by a callback and compared afterwards.
class TestEntryWindowsMenu : public QObject {
    Q_OBJECT
private slots:
    void itemOpensItsWindow_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("question");
        // The two questions differ only in the title, 提示 for the balance windows and 提示! for the
        // company-code windows.
        const QString balance = QStringLiteral("提示|继续输入点击取消，否则点击确定");
        const QString company = QStringLiteral("提示!|继续输入点击取消，否则点击确定");
        QTest::newRow("初始应收款数据输入") << 2 << "YingShouKuan" << "应收款" << balance;
        QTest::newRow("应收款公司代码输入") << 3 << "Form5" << "公司代码输入" << company;
        QTest::newRow("初始应付款数据输入") << 5 << "YingShouKuanYFK" << "Form6" << balance;
        QTest::newRow("应付款公司代码输入") << 6 << "Form6" << "Form6" << company;
        QTest::newRow("初始明细账数据输入") << 8 << "YingShouKuanMXZ" << "Form7" << balance;
        QTest::newRow("初始平衡表数据输入") << 10 << "BeQiYuE" << "上期余额" << balance;
    }
    void itemOpensItsWindow()
    {
        QFETCH(int, item);
        QFETCH(QString, objectName);
        QFETCH(QString, caption);
        QFETCH(QString, question);
        Suite suite(QDate(2027, 4, 20));
        auto form = suite.startWithActions();
        QVERIFY(form);
        // A value other than the 12 expected while the window is open, so both the parking and the
        // giving back show.
        DayBox(*form)->setText(QStringLiteral("9"));
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);

        QString seenName, seenCaption, seenDay;
        bool closedByEsc = false;
        // The first callback does not return until the window closes; the second one runs
        // meanwhile and has to close it.
        const bool opened = testfiles::WithModal<QDialog>([&] { RunItem(*form, 2, item); }, [&](QDialog* window) {
            seenName = window->objectName();
            seenCaption = window->windowTitle();
            seenDay = DayBox(*form)->text();
            QWidget* box = window->focusWidget();
            // A failed QVERIFY here leaves only the callback. closedByEsc then stays false, and
            // the check after the call fails as well.
            QVERIFY(box);
            QTest::keyClick(box, Qt::Key_Escape);
            closedByEsc = !window->isVisible();
        });

        QVERIFY(opened);
        QCOMPARE(seenName, objectName);
        QCOMPARE(seenCaption, caption);
        QCOMPARE(seenDay, QStringLiteral("12"));
        QVERIFY(closedByEsc);
        QCOMPARE(testfiles::shownBoxes(dialogs), QStringList{question});
        QCOMPARE(DayBox(*form)->text(), QStringLiteral("9"));
    }
};

QTEST_MAIN(TestEntryWindowsMenu)
#include "test_entry_windows_menu.moc"
