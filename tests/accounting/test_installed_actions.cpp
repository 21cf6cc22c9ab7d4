// The program as main starts it, with the statements and ledgers installed: an item whose run
// is not built yet says so once and does nothing else.
#include "main_window_fixture.h"

#include "accounting/workbench/nav_menus.h"
#include "accounting/workbench/report_actions.h"
#include "platform/processes.h"

using namespace mainwindowtest;

class TestInstalledActions : public QObject {
    Q_OBJECT
private slots:
    void itemsNotYetAvailable_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("item");
        for (int item = 1; item <= 12; ++item)
            if (!QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}.contains(item))  // run or open: their own tests
                QTest::newRow(qPrintable(NavItemCaption(2, item))) << 2 << item;
    }
    void itemsNotYetAvailable()
    {
        QFETCH(int, menu);
        QFETCH(int, item);
        Suite suite(QDate(2027, 4, 20));
        auto form = suite.startWithActions();
        QVERIFY(form);
        platform::CapturedProcesses processes;
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        RunItem(*form, menu, item);
        QCOMPARE(dialogs.records().size(), 1);
        QCOMPARE(dialogs.records().first().text, NotAvailableText(NavItemCaption(menu, item)));
        QCOMPARE(processes.restarts, 0);
        QVERIFY(processes.starts.isEmpty());
        QVERIFY(!suite.state.BuDaYinBol);
    }
};

QTEST_MAIN(TestInstalledActions)
#include "test_installed_actions.moc"
