// The result a run shows before it restarts: which window goes in front of the restarted
// program, how the restart hands the result on, and when an older result is forgotten.
#include "platform/processes.h"
#include "platform/shown_result.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace platform;

Q_DECLARE_METATYPE(QList<ListedWindow>)

namespace {

// Windows listed bottom to top, by process: 1 is this program, 7 the spreadsheet program, 9
// another program; ids 10, 20, ... in that order.
QList<ListedWindow> stack(std::initializer_list<qint64> processes)
{
    QList<ListedWindow> windows;
    quint32 id = 0;
    for (qint64 pid : processes)
        windows.append({id += 10, pid});
    return windows;
}

}  // namespace

class TestShownResult : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { NoteShownResult({}); }

    // The result goes in front only of this program's own window, and with its highest window
    // (a dialog it shows over its document); a result in front, or another program the
    // bookkeeper went to, is left so.
    void windowToRaise_data()
    {
        QTest::addColumn<QList<ListedWindow>>("windows");
        QTest::addColumn<quint32>("raised");
        QTest::newRow("result mapped first, program restarted over it") << stack({7, 1}) << 10u;
        QTest::newRow("program first, result mapped over it") << stack({1, 7}) << 0u;
        QTest::newRow("result's dialog over its document, program on top") << stack({7, 7, 1}) << 20u;
        QTest::newRow("program's own box on top") << stack({7, 1, 1}) << 10u;
        QTest::newRow("another program on top") << stack({7, 1, 9}) << 0u;
        QTest::newRow("no result window yet") << stack({9, 1}) << 0u;
        QTest::newRow("no window manager list") << QList<ListedWindow>{} << 0u;
    }
    void windowToRaise()
    {
        QFETCH(QList<ListedWindow>, windows);
        QFETCH(quint32, raised);
        QCOMPARE(ResultWindowToRaise(windows, {1}, {7}), raised);
    }

    void noteRoundTrip_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("session");
        QTest::newRow("path with blanks") << "4321 /home/a/My Books/手工帐Ledrin/2027年4月/会计报表.xlsx"
                                          << "/home/a/My Books/手工帐Ledrin/2027年4月/会计报表.xlsx" << qint64(4321);
        QTest::newRow("session not known") << "0 /b/库存表.xlsx" << "/b/库存表.xlsx" << qint64(0);
        QTest::newRow("empty") << "" << "" << qint64(0);
        QTest::newRow("no path") << "4321 " << "" << qint64(0);
        QTest::newRow("no session") << "/b/库存表.xlsx" << "" << qint64(0);
        QTest::newRow("negative session") << "-1 /b/x.xlsx" << "" << qint64(0);
    }
    void noteRoundTrip()
    {
        QFETCH(QString, note);
        QFETCH(QString, path);
        QFETCH(qint64, session);
        const ShownResult read = ShownResultFromNote(note);
        QCOMPARE(read.path, path);
        QCOMPARE(read.session, session);
        if (!path.isEmpty())
            QCOMPARE(ShownResultNote(read), note);
    }

    // What a run showed goes with its restart, also past a box the run asked (a key or click in
    // a modal window); a key or click in the program's own window starts something else, and
    // the result is forgotten.
    void restartCarriesTheRunsResult()
    {
        QWidget window;
        auto* box = new QLineEdit(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const ShownResult shown{QStringLiteral("/b/My Books/报表/库存表.xlsx"), 4321};

        NoteShownResult(shown);
        QDialog asked(&window);
        asked.setModal(true);
        QTimer::singleShot(0, &asked, [&] {
            QTest::keyClick(&asked, Qt::Key_Return);
            asked.accept();
        });
        asked.exec();
        {
            CapturedProcesses processes;
            Processes::Restart();
            QCOMPARE(processes.restartNote, QStringLiteral("4321 /b/My Books/报表/库存表.xlsx"));
        }

        QTest::mouseClick(box, Qt::LeftButton);
        CapturedProcesses processes;
        Processes::Restart();
        QCOMPARE(processes.restarts, 1);
        QVERIFY(processes.restartNote.isEmpty());
    }

    // The restarted program takes the note and does not hand it to what it starts.
    void noteTakenAtStart()
    {
        qputenv(kShownResultVariable, "4321 /b/库存表.xlsx");
        KeepShownResultAbove();  // offscreen: no windows to keep, only the note to take
        QVERIFY(!qEnvironmentVariableIsSet(kShownResultVariable));
    }
};

QTEST_MAIN(TestShownResult)
#include "test_shown_result.moc"
