// The runner's machinery in one process: keys typed into modal windows (nested ones too), the
// PAGE line of a printed page, and the reading of --keys texts.
#include "headless_run.h"

#include "platform/desktop.h"
#include "platform/printer.h"
#include "platform/processes.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using headless::KeyStroke;

namespace {

// A modal window with two boxes; Enter in the second opens a nested modal window with one box.
struct EntryWindow {
    QDialog dialog;
    QLineEdit* first = new QLineEdit(&dialog);
    QLineEdit* second = new QLineEdit(&dialog);
    QString nestedText;

    EntryWindow()
    {
        dialog.setWindowTitle(QStringLiteral("上期余额"));
        first->move(0, 0);
        second->move(0, 30);
        QObject::connect(second, &QLineEdit::returnPressed, &dialog, [this] {
            QDialog nested(&dialog);
            auto* box = new QLineEdit(&nested);
            nested.exec();
            nestedText = box->text();
        });
    }
};

}  // namespace

class TestHeadlessRun : public QObject {
    Q_OBJECT
private slots:
    void parseKeys_data()
    {
        QTest::addColumn<QString>("keysText");
        QTest::addColumn<QString>("expected");  // key:modifiers:text per stroke, or the error
        QTest::newRow("characters") << "a1 " << "65:0:a 49:0:1 32:0: ";
        QTest::newRow("chinese") << "现" << "33554431:0:现";
        QTest::newRow("named") << "{ENTER}{tab}{BS}{UP}" << "16777220:0:\r 16777217:0:\t 16777219:0:\b 16777235:0:";
        QTest::newRow("ctrl") << "{CTRL+ENTER}{CTRL+p}" << "16777220:67108864:\r 80:67108864:\x10";
        QTest::newRow("unknown") << "{F13}" << "error";
        QTest::newRow("unclosed") << "12{ENTER" << "error";
        QTest::newRow("bare letter in braces") << "{A}" << "error";
    }
    void parseKeys()
    {
        QFETCH(QString, keysText);
        QFETCH(QString, expected);
        QList<KeyStroke> strokes;
        QString error;
        if (!headless::ParseKeys(keysText, strokes, error)) {
            QCOMPARE(QStringLiteral("error"), expected);
            QVERIFY(!error.isEmpty());
            return;
        }
        QStringList got;
        for (const KeyStroke& k : strokes)
            got << QStringLiteral("%1:%2:%3").arg(int(k.key)).arg(int(k.modifiers)).arg(k.text);
        QCOMPARE(got.join(QLatin1Char(' ')), expected);
    }

    void keysGoToEachModalWindowInTurn()
    {
        QList<KeyStroke> outer;
        QList<KeyStroke> inner;
        QString error;
        QVERIFY(headless::ParseKeys(QStringLiteral("12{TAB}现金{ENTER}{ESC}"), outer, error));
        QVERIFY(headless::ParseKeys(QStringLiteral("34{BS}5{ESC}"), inner, error));
        headless::KeyDriver driver({outer, inner});
        driver.start();
        EntryWindow w;
        QCOMPARE(w.dialog.exec(), int(QDialog::Rejected));
        driver.stop();
        QCOMPARE(w.first->text(), QStringLiteral("12"));
        QCOMPARE(w.second->text(), QStringLiteral("现金"));
        QCOMPARE(w.nestedText, QStringLiteral("35"));
        QCOMPARE(driver.faults(), 0);

        // Shown again, the window is a new one: with no keys left it is closed as a fault.
        headless::KeyDriver none({});
        none.start();
        QCOMPARE(w.dialog.exec(), int(QDialog::Rejected));
        none.stop();
        QCOMPARE(none.faults(), 1);
    }

    void unusedKeysAreFaults()
    {
        QList<KeyStroke> typed;
        QList<KeyStroke> closing;
        QString error;
        QVERIFY(headless::ParseKeys(QStringLiteral("1"), typed, error));
        QVERIFY(headless::ParseKeys(QStringLiteral("{ESC}"), closing, error));
        // The first window gets "1" and stays open: closed by the runner; the second --keys is
        // never typed. Both count.
        headless::KeyDriver driver({typed, closing});
        driver.start();
        EntryWindow w;
        w.dialog.exec();
        headless::Settle();
        driver.stop();
        QCOMPARE(w.first->text(), QStringLiteral("1"));
        QCOMPARE(driver.faults(), 2);
    }

    // Settle returns once what the program queued has run, however deep the chain: a zero timer
    // that posts a key whose handler queues the next, and a deferred delete at its end.
    void settleRunsWhatIsQueued()
    {
        QLineEdit box;
        box.show();
        QPointer<QObject> doomed = new QObject;
        int typed = 0;
        QObject::connect(&box, &QLineEdit::textEdited, &box, [&] {
            if (++typed < 20)
                QTimer::singleShot(0, &box, [&] { QCoreApplication::postEvent(&box, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"))); });
            else
                doomed->deleteLater();
        });
        QCoreApplication::postEvent(&box, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        headless::Settle();
        QCOMPARE(box.text(), QString(20, QLatin1Char('a')));
        QVERIFY(doomed.isNull());
    }

    // Every capture prints its line when it happens, so the lines keep the order of the events.
    void eventsArePrintedInOrder()
    {
        QTemporaryDir dir;
        headless::Options options;
        options.out = dir.path() + QStringLiteral("/out");
        options.answers = {{headless::ScriptedAnswer::Kind::Ok, QString()}};
        headless::EventLog log;
        headless::Recorder recorder(log, options);
        QWidget page;
        page.setWindowTitle(QStringLiteral("第1页"));
        page.resize(200, 100);
        auto* label = new QLabel(QStringLiteral("现金"), &page);
        label->setObjectName(QStringLiteral("Label2(0)"));
        {
            platform::PrintRun run(dir.path());
            QVERIFY(run.print(&page));
            platform::Processes::Start(QStringLiteral("gedit"), {QStringLiteral("/a b/SR")});
            QVERIFY(run.print(&page));
        }
        platform::OpenWithDesktop(QStringLiteral("/books/会计报表.xlsx"));
        QCOMPARE(platform::MsgBox(QStringLiteral("第一行\n第二行"), platform::Buttons::OkCancel, QStringLiteral("提示")),
                 platform::Answer::Ok);
        platform::Processes::Restart();
        platform::Processes::End(3);
        QCOMPARE(log.lines(), (QStringList{"PAGE 1 第1页 " + options.out + "/page-1.pdf", "START gedit /a b/SR",
                                           "PAGE 2 第1页 " + options.out + "/page-2.pdf", "OPEN /books/会计报表.xlsx",
                                           "BOX 提示|第一行\\n第二行 -> OK", "RESTART", "EXIT 3"}));
        QVERIFY(QFileInfo(options.out + QStringLiteral("/page-2.pdf")).size() > 0);
        QCOMPARE(recorder.faults(), 0);
    }
};

QTEST_MAIN(TestHeadlessRun)
#include "test_headless_run.moc"
