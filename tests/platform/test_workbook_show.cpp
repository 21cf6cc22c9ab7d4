#include "../support/held_open.h"
#include "platform/desktop.h"
#include "platform/processes.h"
#include "platform/workbook_show.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <pwd.h>
#include <unistd.h>

using namespace platform;

namespace {

// A stand-in for an opener or a spreadsheet program: a shell script with the given body.
QString plantScript(const QString& path, const QByteArray& body)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write("#!/bin/sh\n" + body + "\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
}

// The mark LibreOffice leaves beside a document it opens.
QString lockOf(const QString& workbook)
{
    const QFileInfo f(workbook);
    return f.dir().filePath(QStringLiteral(".~lock.") + f.fileName() + QLatin1Char('#'));
}

// A mark as LibreOffice writes it: name, user, machine, time, profile.
QByteArray markText(const QByteArray& user, const QByteArray& host)
{
    return "," + user + "," + host + ",17.12.2026 17:33,file:///home/u/.config/libreoffice/4;";
}

// A shell line that marks the workbook ($1) as LibreOffice would, as this user on this machine.
constexpr char kMakeLock[] =
    "printf ',%s,%s,17.12.2026 17:33,file:///x;' \"$(id -un)\" \"$(uname -n)\" > \"$(dirname \"$1\")/.~lock.$(basename \"$1\")#\"";

qint64 readPid(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
}

}  // namespace

class TestWorkbookShow : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QByteArray path_ = qgetenv("PATH");

    QString file(const QString& name) const { return dir_.filePath(name); }
    QString workbook() const { return file(QStringLiteral("2024年3月/会计报表.xlsx")); }

private slots:
    void init()
    {
        qunsetenv("QUILLET_SPREADSHEET");
        qputenv("PATH", path_);
        QDir().mkpath(QFileInfo(workbook()).absolutePath());
        QFile::remove(lockOf(workbook()));
    }
    void cleanupTestCase()
    {
        qunsetenv("QUILLET_SPREADSHEET");
        qputenv("PATH", path_);
    }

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

        desktop.noHandler = true;
        const WorkbookStatus st = OpenInSpreadsheet(path);
        QVERIFY(!st.ok);
        QVERIFY(st.error.startsWith(QStringLiteral("没有能打开工作簿的程序，工作簿已保存为“") + path + QStringLiteral("”")));
    }

    // A started opener is watched: an end with an error, at once or from its exit status, is a
    // failure that names the saved workbook; a clean end is success.
    void openerOutcome_data()
    {
        QTest::addColumn<bool>("viaDesktop");  // else the spreadsheet setting
        QTest::addColumn<QByteArray>("body");  // empty: no such program
        QTest::addColumn<QString>("error");    // empty: opened
        QTest::newRow("desktop opener finds no program") << true << QByteArray("exit 3")
                                                         << "没有能打开工作簿的程序，工作簿已保存为“%1”\n程序“xdg-open”报告失败（返回码 3）";
        QTest::newRow("no desktop opener") << true << QByteArray()
                                           << "没有能打开工作簿的程序，工作簿已保存为“%1”\n找不到程序“xdg-open”";
        QTest::newRow("desktop opener opens") << true << QByteArray("exit 0") << "";
        QTest::newRow("spreadsheet program fails") << false << QByteArray("exit 1")
                                                   << "电子表格程序“%2”没有打开工作簿，工作簿已保存为“%1”\n程序“%2”报告失败（返回码 1）";
        QTest::newRow("spreadsheet program killed") << false << QByteArray("kill -9 $$")
                                                    << "电子表格程序“%2”没有打开工作簿，工作簿已保存为“%1”\n程序“%2”意外中止（信号 9）";
        QTest::newRow("spreadsheet program missing") << false << QByteArray()
                                                     << "电子表格程序“%2”没有打开工作簿，工作簿已保存为“%1”\n找不到程序“%2”";
    }
    void openerOutcome()
    {
        QFETCH(bool, viaDesktop);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        const QString bin = file(QStringLiteral("bin"));
        const QString program = viaDesktop ? bin + QStringLiteral("/xdg-open") : bin + QStringLiteral("/calc");
        QDir(bin).removeRecursively();
        QDir().mkpath(bin);
        if (!body.isEmpty())
            QVERIFY(!plantScript(program, body).isEmpty());
        if (viaDesktop)
            qputenv("PATH", QFile::encodeName(bin));  // no other xdg-open to be found
        else
            qputenv("QUILLET_SPREADSHEET", QFile::encodeName(program));
        const WorkbookStatus st = OpenInSpreadsheet(workbook());
        QCOMPARE(st.ok, error.isEmpty());
        if (!error.isEmpty())
            QCOMPARE(st.error, error.replace(QStringLiteral("%1"), workbook()).replace(QStringLiteral("%2"), program));
    }

    // A failed start may leave LibreOffice's lock mark beside the workbook. The suite removes a
    // mark whose owner is gone: made by this user on this machine, nothing that the start left
    // still runs, and nobody has the workbook open. Others stay.
    void lockMarkOfAFailedStart()
    {
        const QString lock = lockOf(workbook());
        const QString calc = plantScript(file(QStringLiteral("calc")), QByteArray(kMakeLock) + "\nexit 1");
        qputenv("QUILLET_SPREADSHEET", QFile::encodeName(calc));
        QVERIFY(!OpenInSpreadsheet(workbook()));
        QVERIFY(!QFile::exists(lock));

        // The start left a program running: it may still own the mark.
        const QString pidFile = file(QStringLiteral("left.pid"));
        const QString leaving = plantScript(file(QStringLiteral("leaving")),
                                            QByteArray(kMakeLock) + "\nsleep 30 &\necho $! > '" + QFile::encodeName(pidFile) + "'\nexit 1");
        qputenv("QUILLET_SPREADSHEET", QFile::encodeName(leaving));
        QVERIFY(!OpenInSpreadsheet(workbook()));
        const qint64 left = readPid(pidFile);
        QVERIFY(left > 0);
        kill(static_cast<pid_t>(left), SIGKILL);
        QVERIFY(QFile::exists(lock));
    }

    // A mark left behind by an earlier start goes before the workbook is opened again, unless it
    // is another's or the workbook is open.
    void staleMarkBeforeOpening_data()
    {
        QTest::addColumn<bool>("ours");
        QTest::addColumn<bool>("workbookOpen");
        QTest::addColumn<bool>("removed");
        QTest::newRow("left by an earlier start") << true << false << true;
        QTest::newRow("another machine's") << false << false << false;
        QTest::newRow("workbook open") << true << true << false;
    }
    void staleMarkBeforeOpening()
    {
        QFETCH(bool, ours);
        QFETCH(bool, workbookOpen);
        QFETCH(bool, removed);
        const QString lock = lockOf(workbook());
        QFile mark(lock);
        QVERIFY(mark.open(QIODevice::WriteOnly));
        mark.write(markText(getpwuid(geteuid())->pw_name,
                            ours ? QSysInfo::machineHostName().toUtf8() : QByteArray("other-pc")));
        mark.close();
        QFile book(workbook());
        QVERIFY(book.open(QIODevice::WriteOnly));
        book.close();
        const auto program = workbookOpen ? testfiles::HoldOpen(workbook()) : nullptr;
        QCOMPARE(program != nullptr, workbookOpen);
        qputenv("QUILLET_SPREADSHEET", QFile::encodeName(plantScript(file(QStringLiteral("opens")), "exit 0")));
        QVERIFY(OpenInSpreadsheet(workbook()));
        QCOMPARE(!QFile::exists(lock), removed);
    }

    // An opener still running when the wait ends counts as opened and is left running.
    void openerStillRunningAfterTheWait()
    {
        const QString pidFile = file(QStringLiteral("running.pid"));
        const QString script =
            plantScript(file(QStringLiteral("foreground")), "echo $$ > '" + QFile::encodeName(pidFile) + "'\nexec sleep 30");
        const WatchedStart r = Processes::StartWatched(script, {}, 300);
        QVERIFY(r.ok);
        const qint64 pid = readPid(pidFile);
        QVERIFY(pid > 0);
        QCOMPARE(kill(static_cast<pid_t>(pid), 0), 0);
        kill(static_cast<pid_t>(pid), SIGKILL);
    }
};

QTEST_GUILESS_MAIN(TestWorkbookShow)
#include "test_workbook_show.moc"
