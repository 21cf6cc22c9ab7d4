#include "platform/desktop.h"
#include "platform/processes.h"
#include "platform/workbook_show.h"

#include <QTest>

using namespace platform;

class TestWorkbookShow : public QObject {
    Q_OBJECT
private slots:
    void init() { qunsetenv("QUILLET_SPREADSHEET"); }

    void spreadsheetProgramOfTheSettings()
    {
        qputenv("QUILLET_SPREADSHEET", "/opt/calc/bin/scalc");
        CapturedProcesses processes;
        CapturedDesktop desktop;
        const QString path = QStringLiteral("/home/u/Stockel/2024年3月/库存表.xlsx");
        QVERIFY(OpenInSpreadsheet(path));
        QCOMPARE(processes.starts.size(), 1);
        QCOMPARE(processes.starts[0].program, QStringLiteral("/opt/calc/bin/scalc"));
        QCOMPARE(processes.starts[0].arguments, QStringList{path});  // one argument, blanks and all
        QVERIFY(desktop.opened.isEmpty());

        processes.startSucceeds = false;
        const WorkbookStatus st = OpenInSpreadsheet(path);
        QVERIFY(!st.ok);
        QVERIFY(st.error.contains(QStringLiteral("/opt/calc/bin/scalc")) && st.error.contains(path));
    }

    void desktopHandlerWithoutSetting()
    {
        CapturedProcesses processes;
        CapturedDesktop desktop;
        const QString path = QStringLiteral("/home/u/手工帐Ledrin/2024年3月/会计报表.xlsx");
        QVERIFY(OpenInSpreadsheet(path));
        QCOMPARE(desktop.opened, QList<QString>{path});
        QVERIFY(processes.starts.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWorkbookShow)
#include "test_workbook_show.moc"
