/*
 * Tests the functions that open a month's detail file in an editor and the item workbook in a
 * spreadsheet program. Each test builds a temporary program folder, sets or leaves unset the
 * environment variable that names the program, calls the opener, and compares what was started,
 * opened or shown. Starts, desktop handling and boxes are captured by objects local to the test,
 * except in one test that runs a real shell script. The environment outlives a test, so it is
 * reset around each one.
 */
#include "inventory/costing/file_viewers.h"
#include "platform/desktop.h"
#include "platform/processes.h"
#include "stockel_test_support.h"

#include <QTemporaryDir>

using namespace stockel;
using namespace stockeltest;
using platform::Answer;
using platform::CapturedDesktop;
using platform::CapturedProcesses;
using platform::ScriptedDialogs;

namespace {

// A program folder with a blank in its path.
class BlankFolder {
public:
    // Members are initialised in declaration order, so dir_ must stay declared before folder_,
    // which is built from its path.
    BlankFolder() : folder_(dir_.path() + QStringLiteral("/Stock el")), month_(QStringLiteral("2024年5月"))
    {
        // Only the folders are made, not the detail files. The viewers are still expected to
        // return true, so these tests compare paths and never need a file to show.
        QDir().mkpath(folder_ + QLatin1Char('/') + month_ + QStringLiteral("/明细"));
        platform::SetProgramFolder(folder_);
        platform::SetProgramTitle(QStringLiteral("Stockel"));
        state.BenQi = month_;
    }
    // The body runs before the members are destroyed, so the program folder is cleared first and
    // QTemporaryDir deletes the directory afterwards.
    ~BlankFolder() { platform::SetProgramFolder(QString()); }
    QString path(const QString& relative) const { return folder_ + QLatin1Char('/') + relative; }
    QString scratch() const { return dir_.path(); }
    StockelState state;

private:
    QTemporaryDir dir_;
    QString folder_;
    QString month_;
};

struct Viewer {
    bool (*open)(const StockelState&);
    const char* file;
};
// The data rows of detailFileInTheEditor pick entries by position, so a reordering here must be
// matched there.
const Viewer kViewers[] = {{CKSYJC, "2024年5月/明细/MingXi.SYJC"},
                           {CKBYGR, "2024年5月/明细/MingXi.BYGR"},
                           {CKBYHY, "2024年5月/明细/MingXi.BYHY"}};

}  // namespace

class TestFileViewers : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and data row. cleanup repeats it, so a setting
    // made by one row cannot reach the next, even when a failed check returns early.
    void init()
    {
        qunsetenv("QUILLET_EDITOR");
        qunsetenv("QUILLET_SPREADSHEET");
    }
    void cleanup() { init(); }

    // Each viewer starts the editor with the detail file's full path as one argument.
    void detailFileInTheEditor_data()
    {
        QTest::addColumn<int>("viewer");
        QTest::newRow("CKSYJC") << 0;
        QTest::newRow("CKBYGR") << 1;
        QTest::newRow("CKBYHY") << 2;
    }
    void detailFileInTheEditor()
    {
        QFETCH(int, viewer);
        BlankFolder folder;
        qputenv("QUILLET_EDITOR", "edit --gbk");
        CapturedProcesses processes;
        QVERIFY(kViewers[viewer].open(folder.state));
        QCOMPARE(processes.starts.size(), 1);
        // The setting is split at its blank into program and option, while the path, which has a
        // blank in "Stock el", must still arrive whole as the last argument.
        QCOMPARE(processes.starts[0].program, QStringLiteral("edit"));
        QCOMPARE(processes.starts[0].arguments,
                 (QStringList{QStringLiteral("--gbk"), folder.path(QString::fromUtf8(kViewers[viewer].file))}));
    }

    // A real editor stand-in that writes down the arguments it was given, one a line.
    void recordingEditor()
    {
        BlankFolder folder;
        const QString script = folder.scratch() + QStringLiteral("/rec ord.sh");
        const QString log = folder.scratch() + QStringLiteral("/args.log");
        // The script fills args.tmp and renames it to args.log only when done, so the wait below,
        // which checks mere existence, cannot meet a half-written list. With one argument a line,
        // a path split at its blank would show up as two lines.
        writeAll(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.tmp\"\n"
                         "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.log\"\n");
        QVERIFY(QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner));
        // The script's own name holds a blank, so the setting needs the double quotes to keep it
        // one program name.
        qputenv("QUILLET_EDITOR", ('"' + script + '"').toUtf8());
        QVERIFY(CKBYGR(folder.state));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(log), 10000);
        QCOMPARE(QString::fromUtf8(readAll(log)), folder.path(QStringLiteral("2024年5月/明细/MingXi.BYGR")) + QLatin1Char('\n'));
    }

    // The item workbook: the spreadsheet program of the settings with the path as one
    // argument, else the desktop's handler; a program that cannot be started is reported.
    void itemWorkbook()
    {
        BlankFolder folder;
        const QString items = folder.path(QStringLiteral("代码/报价.xlsx"));
        {
            // The block ends both captures before the second half makes its own. With no setting,
            // the workbook must go to the desktop and no process may start.
            CapturedProcesses processes;
            CapturedDesktop desktop;
            QVERIFY(SCBA());
            QCOMPARE(desktop.opened, QList<QString>{items});
            QVERIFY(processes.starts.isEmpty());
        }
        qputenv("QUILLET_SPREADSHEET", "/opt/office/calc");
        CapturedProcesses processes;
        QVERIFY(SCBA());
        QCOMPARE(processes.starts.size(), 1);
        QCOMPARE(processes.starts[0].program, QStringLiteral("/opt/office/calc"));
        QCOMPARE(processes.starts[0].arguments, QStringList{items});
    }

    // An item workbook nothing opens: one box names the file and says why, whether the desktop's
    // opener found no program or the spreadsheet program of the settings did not start.
    void itemWorkbookNotOpened_data()
    {
        QTest::addColumn<QByteArray>("program");  // empty: the desktop's opener
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("why");
        QTest::newRow("desktop opener") << QByteArray() << QStringLiteral("没有能打开工作簿的程序，工作簿已保存为“")
                                        << QStringLiteral("没有打开这种文件的程序");
        QTest::newRow("spreadsheet setting") << QByteArray("/opt/office/calc")
                                             << QStringLiteral("电子表格程序“/opt/office/calc”没有打开工作簿，工作簿已保存为“")
                                             << QStringLiteral("程序“/opt/office/calc”不能启动");
    }
    void itemWorkbookNotOpened()
    {
        QFETCH(QByteArray, program);
        QFETCH(QString, text);
        QFETCH(QString, why);
        BlankFolder folder;
        if (!program.isEmpty())
            qputenv("QUILLET_SPREADSHEET", program);
        CapturedProcesses processes;
        // Both routes are made to fail in both rows, so the setting alone chooses which one is
        // tried and which reason the box gives.
        processes.startSucceeds = false;
        CapturedDesktop desktop;
        desktop.noHandler = true;
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        QVERIFY(!SCBA());
        QCOMPARE(dialogs.records().size(), 1);
        QCOMPARE(dialogs.records()[0].title, QStringLiteral("提示"));
        QCOMPARE(dialogs.records()[0].text,
                 text + folder.path(QStringLiteral("代码/报价.xlsx")) + QStringLiteral("”\n") + why);
    }
};

QTEST_GUILESS_MAIN(TestFileViewers)
#include "test_file_viewers.moc"
