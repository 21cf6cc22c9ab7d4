// Workbooks a spreadsheet program still shows: found by an open descriptor (also of a file since
// replaced) or a live lock mark, the question before a run writes, and the marks that may go.
#include "../support/held_open.h"
#include "platform/dialogs.h"
#include "platform/workbook_held.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

using namespace platform;

namespace {

// A mark as LibreOffice writes it: name, user, machine, time, profile.
void writeMark(const QString& workbook, const QByteArray& host)
{
    QFile mark(LockMarkOf(workbook));
    QVERIFY(mark.open(QIODevice::WriteOnly));
    mark.write(",A User," + QByteArray(getpwuid(geteuid())->pw_name) + "," + host
               + ",17.12.2026 17:33,file:///home/u/.config/libreoffice/4;");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The workbook rewritten as every save rewrites it: a new file renamed over the old one.
void replace(const QString& path)
{
    writeFile(path + QStringLiteral(".new"), "new figures");
    QVERIFY(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(), QFile::encodeName(path).constData()) == 0);
}

QByteArray thisMachine() { return QSysInfo::machineHostName().toUtf8(); }

}  // namespace

class TestWorkbookHeld : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString book_;
    QString other_;

private slots:
    void init()
    {
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.filePath(QStringLiteral("2027年4月")));
        QDir().mkpath(dir_.filePath(QStringLiteral("2027年3月")));
        book_ = dir_.filePath(QStringLiteral("2027年4月/会计报表.xlsx"));
        other_ = dir_.filePath(QStringLiteral("2027年3月/会计报表.xlsx"));
        writeFile(book_, "old figures");
        writeFile(other_, "last month");
    }

    // Held: a program has it open, also after the save replaced it, or a mark of another user or
    // machine lies beside it. Not held: our own mark with nobody holding the workbook (left by a
    // start that failed), a workbook of the same name in another folder held open, a file whose
    // name begins with the workbook's held open.
    void whatCountsAsHeld_data()
    {
        QTest::addColumn<QString>("holds");   // "book", "other", "longer" or empty
        QTest::addColumn<bool>("replaced");    // the workbook rewritten after it was opened
        QTest::addColumn<QByteArray>("mark");  // the mark's machine; empty: no mark
        QTest::addColumn<QString>("holder");   // empty: not held
        QTest::newRow("nothing") << QString() << false << QByteArray() << QString();
        QTest::newRow("open in a program") << "book" << false << QByteArray() << "程序“sleep”";
        QTest::newRow("replaced while open") << "book" << true << thisMachine() << "程序“sleep”";
        QTest::newRow("our mark, nobody holds it") << QString() << true << thisMachine() << QString();
        QTest::newRow("another machine's mark") << QString() << false << QByteArray("pc-2")
                                                << QStringLiteral("用户“%1”在计算机“pc-2”上").arg(QString::fromUtf8(getpwuid(geteuid())->pw_name));
        QTest::newRow("same name, other folder") << "other" << false << QByteArray() << QString();
        QTest::newRow("longer name held") << "longer" << false << QByteArray() << QString();
    }
    void whatCountsAsHeld()
    {
        QFETCH(QString, holds);
        QFETCH(bool, replaced);
        QFETCH(QByteArray, mark);
        QFETCH(QString, holder);
        std::unique_ptr<testfiles::HeldOpen> program;
        if (!holds.isEmpty()) {
            const QString held = holds == QLatin1String("book")    ? book_
                                 : holds == QLatin1String("other") ? other_
                                                                   : book_ + QStringLiteral(" (deleted)x");
            if (holds == QLatin1String("longer"))
                writeFile(held, "a copy");
            program = testfiles::HoldOpen(held);
            QVERIFY(program);
        }
        if (!mark.isEmpty())
            writeMark(book_, mark);
        if (replaced)
            replace(book_);
        const QList<HeldWorkbook> held = HeldWorkbooks({book_});
        QCOMPARE(held.size(), holder.isEmpty() ? 0 : 1);
        if (!holder.isEmpty()) {
            QCOMPARE(held.first().path, book_);
            QCOMPARE(held.first().holder, holder);
        }
    }

    // Asked until the workbooks are closed: OK looks again, Cancel says the run must not write.
    void askedUntilClosed()
    {
        auto program = testfiles::HoldOpen(book_);
        QVERIFY(program);
        writeMark(book_, thisMachine());
        replace(book_);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        dialogs.answer(Answer::Cancel);
        QVERIFY(!AskToCloseHeldWorkbooks({other_, book_}));
        QCOMPARE(dialogs.records().size(), 2);
        const DialogRecord& asked = dialogs.records().first();
        QCOMPARE(asked.text, QStringLiteral("这次运行要重写的工作簿正打开着，打开的窗口不会显示新的数字：\n"
                                            "%1（程序“sleep”打开着）\n"
                                            "请先在电子表格程序中关闭（有修改的先保存），再按“确定”；按“取消”不写入任何文件。")
                                 .arg(QDir::toNativeSeparators(book_)));
        QCOMPARE(asked.title, QStringLiteral("提示"));
        QCOMPARE(asked.buttons, Buttons::OkCancel);
        // The live mark stays.
        RemoveStaleLockMark(book_);
        QVERIFY(QFile::exists(LockMarkOf(book_)));

        // Closed while the question is up: OK goes on.
        dialogs.clear();
        dialogs.setObserver([&](const DialogRecord&) {
            program->close();
        });
        dialogs.answer(Answer::Ok);
        QVERIFY(AskToCloseHeldWorkbooks({other_, book_}));
        QCOMPARE(dialogs.records().size(), 1);
        RemoveStaleLockMark(book_);
        QVERIFY(!QFile::exists(LockMarkOf(book_)));

        // Nothing held: no question.
        dialogs.clear();
        QVERIFY(AskToCloseHeldWorkbooks({other_, book_, dir_.filePath(QStringLiteral("no such folder/x.xlsx"))}));
        QVERIFY(dialogs.records().isEmpty());
    }

    // A look taken ahead stands for the question only while no box came between: a box may be
    // up while the workbook is opened or closed, and the question tells how things stand after it.
    void lookAheadRenewedAfterABox_data()
    {
        QTest::addColumn<bool>("heldAtLook");
        QTest::addColumn<bool>("heldAtQuestion");
        QTest::newRow("opened while a box was up") << false << true;
        QTest::newRow("closed while a box was up") << true << false;
        QTest::newRow("held throughout") << true << true;
    }
    void lookAheadRenewedAfterABox()
    {
        QFETCH(bool, heldAtLook);
        QFETCH(bool, heldAtQuestion);
        auto program = heldAtLook ? testfiles::HoldOpen(book_) : nullptr;
        QVERIFY(program || !heldAtLook);
        ScriptedDialogs dialogs;
        HeldWorkbooksLook look({other_, book_});
        look.Wait();
        dialogs.answer(Answer::Ok);
        MsgBox(QStringLiteral("一个提示"));
        if (heldAtQuestion && !program)
            QVERIFY(program = testfiles::HoldOpen(book_));
        else if (!heldAtQuestion)
            program->close();
        if (heldAtQuestion)
            dialogs.answer(Answer::Cancel);
        QCOMPARE(look.AskToClose(), !heldAtQuestion);
        QCOMPARE(dialogs.records().size(), heldAtQuestion ? 2 : 1);
        if (heldAtQuestion)
            QVERIFY(dialogs.records().last().text.contains(QStringLiteral("（程序“sleep”打开着）")));
    }
};

QTEST_GUILESS_MAIN(TestWorkbookHeld)
#include "test_workbook_held.moc"
