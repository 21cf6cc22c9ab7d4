// The monthly detail ledger "本月明细账": the sheet and the new MXZ of whole months written as the
// bookkeeper's files, and every failure leaving the old files as they were.
#include "ledger_month.h"

#include "../support/shown_boxes.h"
#include "accounting/ledgers/detail_ledger_run.h"
#include "common/numbers.h"
#include "platform/desktop.h"
#include "platform/processes.h"
#include "platform/workbook.h"

using namespace ledgermonth;

namespace {

// A month of April 2027: cash and bank rows, a listed account coded 0501 and 501 in the vouchers,
// a listed 1011 beside the cash group, a listed account without lines but with figures, one
// without either, a code listed twice, rows of 122 and of an unlisted code.
struct Case {
    // The day the run takes as today; the vouchers belong to the month before it. With 20 April
    // 2027 they are dated 301 to 328, with 10 January 2027 the date is 1231, so that run closes a
    // year.
    QDate today;
    // Lines of “公司代码_科目”. Their order is also the order of the account blocks in the sheet and of
    // the records in the new MXZ.
    QStringList list;
    // Records of the previous MXZ. When this is empty run() writes no file at all, which differs
    // from an empty file: with accounts listed, a missing file raises a question.
    QStringList previous;
    // Each voucher is its entry number, its date as month * 100 + day, and lines of code, name,
    // debit and credit. Amounts are text, and the unused side is empty.
    QList<Voucher> vouchers;
};

// Each voucher balances, yet the month's total comes to 470.5 debit against 400 credit: the
// credits of 122 (50) and 999 (20.5) belong neither to the cash group nor to a listed account, so
// they reach no block and no total. Of the two 501 records the first carries its 1000 and the 9999
// is passed over; 888 is dropped because the list does not have it.
Case AprilMonth()
{
    return {QDate(2027, 4, 20),
            {ListLine("501", "管理费用"), ListLine("1011", "现金"), ListLine("601", "主营收入"),
             ListLine("602", "其他收入"), ListLine("501", "管理费用")},
            {Record("501", "1000", "", "1000", "管理费用"), Record("601", "", "300.5", "-300.5", "主营收入"),
             Record("501", "9999", "", "9999", "管理费用"), Record("888", "", "", "50", "旧科目")},
            {{1, 305, {{"0501", "管理费", "100.00", ""}, {"1011", "现金", "", "100.00"}}},
             {2, 302, {{"1021", "银行", "50.00", ""}, {"122", "应收账款", "", "50.00"}}},
             {3, 305, {{"501", "管理费用", "20.50", ""}, {"999", "其他", "", "20.50"}}},
             {4, 301, {{"1011", "现金", "300.00", ""}, {"102", "银行", "", "300.00"}}}}};
}

// One string for a row: B code, C name, D date, E voucher number or total caption, F debit, G
// credit, H balance; empty cells are left out. Voucher numbers run by date and are not the entry
// numbers: entry 4 of 301 gets 1, entry 2 of 302 gets 2, entries 1 and 3 of 305 get 3 and 4.
// Account 501 ends at 1000 + 100 + 20.5 = 1120.5. The month's debit is 350 of the cash group plus
// 120.5 of 501.
const QStringList AprilSheet{
    "B=1011 C=现金 D=301 E=1 F=300",  // cash and bank: by date, equal dates in store order
    "B=102 C=银行 D=301 E=1 G=300",
    "B=1021 C=银行 D=302 E=2 F=50",
    "B=1011 C=现金 D=305 E=3 G=100",
    "E=本月合计 F=350 G=400",
    "E=本年累计 F=350 G=400",
    "B=501 C=管理费用 D=305 E=3 F=100",  // the row coded 0501 under the listed 501
    "B=501 C=管理费用 D=305 E=4 F=20.5",
    "E=本月合计 F=120.5 G=0 H=1120.5",
    "E=本年累计 F=1120.5 G=0",
    "B=1011 C=现金 D=301 E=1 F=300",  // the listed 1011 again, with its balance like any listed account
    "B=1011 C=现金 D=305 E=3 G=100",
    "E=本月合计 F=300 G=100 H=200",
    "E=本年累计 F=300 G=100",
    "",
    "E=本月总计 F=470.5 G=400",  // each line once
    "C=未发生数",
    "B=601 C=主营收入 F=0 G=300.5 H=-300.5",
};

// Fixed fields counted in GBK bytes and filled from the right: code 10, debit, credit and balance
// 20 each, name 100. For 501 that is 7 + 3, 12 + 8, 20 blanks for no credit, 12 + 8, and 92 + 8,
// as a Chinese character takes two bytes. A positive amount has a blank where a negative one has
// its minus, and zero is left blank. 602 has neither lines nor figures and gets no record; 501,
// listed twice, gets one.
const QStringList AprilMXZ{
    Blanks(7) + "501" + Blanks(12) + " 1120.50" + Blanks(20) + Blanks(12) + " 1120.50" + Blanks(92) + "管理费用",
    Blanks(6) + "1011" + Blanks(13) + " 300.00" + Blanks(13) + " 100.00" + Blanks(13) + " 200.00" + Blanks(96) + "现金",
    Blanks(7) + "601" + Blanks(20) + Blanks(13) + " 300.50" + Blanks(12) + "- 300.50" + Blanks(92) + "主营收入",
};

}  // namespace

// Lets a Case be stored in a test data column and fetched with QFETCH. The macro has to stand at
// global scope, outside the namespace above.
Q_DECLARE_METATYPE(Case)

class TestDetailLedger : public QObject {
    Q_OBJECT

    // Runs the item on the case's files; the run ends with the restart.
    static void run(Month& m, const Case& c)
    {
        // The input files come first, then prepare(), then the item, which reads the files from
        // disk and takes the voucher numbers from the state.
        m.writeList(c.list);
        if (!c.previous.isEmpty())
            m.writePrevious(c.previous);
        m.writeVouchers(c.vouchers);
        m.prepare();
        MakeMingXiZhang(m.suite.state);
    }

private slots:
    // In the January row 501 comes to 1000 + 200 = 1200. The sheet still shows 1200 as the year's
    // debit, but the record leaves debit and credit blank, so the new year counts from zero. 701
    // has 80 on both sides: the sheet shows them, and its record stays in the MXZ with no figures
    // at all.
    void months_data()
    {
        QTest::addColumn<Case>("c");
        QTest::addColumn<QStringList>("sheet");
        QTest::addColumn<QStringList>("mxz");
        QTest::addColumn<QString>("question");  // answered OK; {P}: the previous MXZ

        // The previous MXZ holds a record of an account no longer listed (888) and two of 501:
        // both named before anything is written.
        QTest::newRow("April") << AprilMonth() << AprilSheet << AprilMXZ
                               << QStringLiteral("提示|上期明细账余额文件（{P}）中下列记录的代号不在“公司代码_科目”中，余额不结转到本月。"
                                                 "要结转，请点击取消，把代号补回“公司代码_科目”后再做：\n"
                                                 "第4行 888 旧科目：借方累计0.00，贷方累计0.00，余额50.00\n"
                                                 "上期明细账余额文件（{P}）中下列代号有不止一条记录，本月只用每个代号的第一条。"
                                                 "要用另一条，请点击取消，在“初始明细账数据输入”里重新输入该代号，替换原来的记录：\n"
                                                 "501 管理费用：第1行 借方累计1,000.00，贷方累计0.00，余额1,000.00；"
                                                 "第3行 借方累计9,999.00，贷方累计0.00，余额9,999.00（用第1行）\n"
                                                 "继续请点击确定,否则点击取消。");

        // January: the sheet shows the whole year; the records keep balances only.
        QTest::newRow("January")
            << Case{QDate(2027, 1, 10),
                    {ListLine("501", "管理费用"), ListLine("601", "主营收入"), ListLine("701", "营业外收入")},
                    {Record("501", "1000", "", "1000", "管理费用"), Record("601", "", "300", "-300", "主营收入"),
                     Record("701", "80", "80", "", "营业外收入")},
                    {{1, 1231, {{"501", "管理费用", "200.00", ""}, {"102", "银行", "", "200.00"}}}}}
            << QStringList{"B=102 C=银行 D=1231 E=1 G=200",
                           "E=本月合计 F=0 G=200",
                           "E=本年累计 F=0 G=200",
                           "B=501 C=管理费用 D=1231 E=1 F=200",
                           "E=本月合计 F=200 G=0 H=1200",
                           "E=本年累计 F=1200 G=0",
                           "",
                           "E=本月总计 F=200 G=200",
                           "C=未发生数",
                           "B=601 C=主营收入 F=0 G=300 H=-300",
                           "B=701 C=营业外收入 F=80 G=80 H=0"}
            << QStringList{Blanks(7) + "501" + Blanks(40) + Blanks(12) + " 1200.00" + Blanks(92) + "管理费用",
                           Blanks(7) + "601" + Blanks(40) + Blanks(12) + "- 300.00" + Blanks(92) + "主营收入",
                           Blanks(7) + "701" + Blanks(60) + Blanks(90) + "营业外收入"}
            << QString();

        // Accounts renamed in the list are renamed in the sheet and the records, with lines or
        // carried; an account listed without a name keeps its record's.
        QTest::newRow("renamed in the list")
            << Case{QDate(2027, 4, 20),
                    {ListLine("501", "管理费用（新）"), ListLine("601", "营业收入"), ListLine("602", "")},
                    {Record("501", "1000", "", "1000", "管理费用"), Record("601", "", "300", "-300", "主营收入"),
                     Record("602", "", "", "5", "其他收入")},
                    {{1, 305, {{"501", "管理费", "100.00", ""}, {"102", "银行", "", "100.00"}}}}}
            << QStringList{"B=102 C=银行 D=305 E=1 G=100",
                           "E=本月合计 F=0 G=100",
                           "E=本年累计 F=0 G=100",
                           "B=501 C=管理费用（新） D=305 E=1 F=100",
                           "E=本月合计 F=100 G=0 H=1100",
                           "E=本年累计 F=1100 G=0",
                           "",
                           "E=本月总计 F=100 G=100",
                           "C=未发生数",
                           "B=601 C=营业收入 F=0 G=300 H=-300",
                           "B=602 C=其他收入 F=0 G=0 H=5"}
            << QStringList{Blanks(7) + "501" + Blanks(12) + " 1100.00" + Blanks(20) + Blanks(12) + " 1100.00" + Blanks(86) + "管理费用（新）",
                           Blanks(7) + "601" + Blanks(20) + Blanks(13) + " 300.00" + Blanks(12) + "- 300.00" + Blanks(92) + "营业收入",
                           Blanks(7) + "602" + Blanks(40) + Blanks(15) + " 5.00" + Blanks(92) + "其他收入"}
            << QString();

        // Without lines there is no cash block either: the sheet starts with the blank row and a
        // total of zeros, and 501 stands under 未发生数 with the 10 it carried.
        QTest::newRow("no vouchers")
            << Case{QDate(2027, 4, 20), {ListLine("501", "管理费用")}, {Record("501", "", "", "10", "管理费用")}, {}}
            << QStringList{"", "E=本月总计 F=0 G=0", "C=未发生数", "B=501 C=管理费用 F=0 G=0 H=10"}
            << QStringList{Blanks(7) + "501" + Blanks(40) + Blanks(14) + " 10.00" + Blanks(92) + "管理费用"} << QString();

        // No list and no previous MXZ: the block ends after its month total.
        QTest::newRow("no list, no balances")
            << Case{QDate(2027, 4, 20), {}, {}, {{1, 302, {{"101", "现金", "80.00", ""}, {"501", "管理费用", "", "80.00"}}}}}
            << QStringList{"B=101 C=现金 D=302 E=1 F=80", "E=本月合计 F=80 G=0", "", "E=本月总计 F=80 G=0", "C=未发生数"}
            << QStringList{} << QString();
    }
    void months()
    {
        QFETCH(Case, c);
        QFETCH(QStringList, sheet);
        QFETCH(QStringList, mxz);
        QFETCH(QString, question);
        Month m(c.today);
        platform::CapturedProcesses processes;
        platform::CapturedDesktop desktop;
        platform::ScriptedDialogs dialogs;
        // A row without a question scripts no answer, so a box that comes up anyway has to end in
        // the records, where the comparison of the shown boxes finds it.
        dialogs.setUnanswered(platform::ScriptedDialogs::Unanswered::Record);
        if (!question.isEmpty())
            dialogs.answer(platform::Answer::Ok);
        run(m, c);
        const QString book = m.current(DetailLedgerWorkbookName());
        // The path of the previous MXZ is known only once Month exists, so {P} is filled in here.
        // The whole list is compared: a second box, or one where none is expected, fails the row.
        QCOMPARE(testfiles::shownBoxes(dialogs),
                 question.isEmpty() ? QStringList{} : QStringList{question.replace("{P}", m.previous("MXZ"))});
        QCOMPARE(SheetRows(book), sheet);
        // Compared as bytes, so the widths of the fields and the line ends count as well as the
        // figures.
        QCOMPARE(ledrintest::readAll(m.current("MXZ")), Lines(mxz));
        QCOMPARE(desktop.opened, QList<QString>{book});
        QCOMPARE(processes.restarts, 1);
    }

    // The second run must carry from the previous MXZ and not from the one just written; otherwise
    // 501 would take its 120.50 twice and grow from 1120.50 to 1241.00.
    void rerunWritesTheSameFiles()
    {
        Month m(QDate(2027, 4, 20));
        platform::CapturedProcesses processes;
        platform::CapturedDesktop desktop;
        platform::ScriptedDialogs dialogs;
        // The April case raises its question in both runs, so boxes are answered OK without a
        // script.
        dialogs.setUnanswered(platform::ScriptedDialogs::Unanswered::Ok);
        run(m, AprilMonth());
        const QByteArray mxz = ledrintest::readAll(m.current("MXZ"));
        // Called directly and not through run(), so the second run meets the input files and the
        // state as the first one left them.
        MakeMingXiZhang(m.suite.state);
        // The workbook file carries the time it was saved; its cells are the same.
        QCOMPARE(ledrintest::readAll(m.current("MXZ")), mxz);
        QCOMPARE(SheetRows(m.current(DetailLedgerWorkbookName())), AprilSheet);
        QCOMPARE(processes.restarts, 2);
        // The template's heading rows stay as they are.
        platform::Workbook saved;
        QVERIFY(platform::Workbook::Open(m.current(DetailLedgerWorkbookName()), saved).ok);
        // Column 6 is F, the debit column; its heading must survive two runs over the same
        // workbook.
        QCOMPARE(saved.sheet(u"sheet1")->value(2, 6).text(), QStringLiteral("借方"));
    }

    // Blocks longer than a thousand lines and more than three thousand lines in a month.
    void noCapacityLimit()
    {
        Month m(QDate(2027, 4, 20));
        QList<Voucher> vouchers;
        // Each voucher has 1.25 + 0.75 debit against 2.00 credit. As i % 28 goes from 0 to 27, the
        // dates cover 301 to 328. The 1600 vouchers give three blocks of 1600 lines, with 2000 for
        // 501, 1200 for 601 and 3200 for cash.
        for (int i = 1; i <= 1600; ++i)
            vouchers.append({i, 300 + (i % 28) + 1,
                             {{"501", "管理费用", "1.25", ""}, {"601", "收入", "0.75", ""}, {"101", "现金", "", "2.00"}}});
        platform::CapturedProcesses processes;
        platform::CapturedDesktop desktop;
        // Written here because run() skips an empty list. This test scripts no dialogs, and a
        // missing file would raise the question.
        m.writePrevious({});  // a first month: the previous MXZ is there, empty
        run(m, Case{QDate(2027, 4, 20), {ListLine("501", "管理费用"), ListLine("601", "收入")}, {}, vouchers});
        const QStringList rows = SheetRows(m.current(DetailLedgerWorkbookName()));
        // Three blocks of 1600 lines, two total rows under each, then the blank row, the month's
        // total and the 未发生数 heading with nothing under it: 4800 + 6 + 3 = 4809.
        QCOMPARE(rows.size(), 3 * 1600 + 3 * 2 + 3);
        // Indexes 0 to 1599 are the cash lines, so 1600 is the first total row.
        QCOMPARE(rows.at(1600), QStringLiteral("E=本月合计 F=0 G=3200"));
        // The heading 未发生数 comes last, so the month's total is the last row but one. Its debit is
        // 2000 + 1200.
        QCOMPARE(rows.at(rows.size() - 2), QStringLiteral("E=本月总计 F=3200 G=3200"));
        QCOMPARE(ledrintest::readAll(m.current("MXZ")),
                 Lines({Blanks(7) + "501" + Blanks(12) + " 2000.00" + Blanks(20) + Blanks(12) + " 2000.00" + Blanks(92) + "管理费用",
                        Blanks(7) + "601" + Blanks(12) + " 1200.00" + Blanks(20) + Blanks(12) + " 1200.00" + Blanks(96) + "收入"}));
        QCOMPARE(processes.restarts, 1);
    }

    // A listed bank account (its code has the cash key) carries its balance through months with
    // lines, like every listed account.
    void listedBankAccountCarried()
    {
        // Each month adds 300 to the debit and to the balance: 500 and 8000 become 800 and 8300
        // after the first pass, 1100 and 8600 after the second.
        QByteArray previous = Lines({Record("1021", "500", "", "8000", "工行存款")});
        for (const QDate today : {QDate(2027, 4, 20), QDate(2027, 5, 20)}) {
            // Month is made anew in each pass; only the bytes held in previous go from one month
            // to the next.
            Month m(today);
            platform::CapturedProcesses processes;
            platform::CapturedDesktop desktop;
            // Written as bytes, so the second pass reads exactly what the first one produced. The
            // empty previous list handed to run() keeps it from writing over them.
            ledrintest::writeAll(m.previous("MXZ"), previous);
            // The date is the fifth of the month before today: 4 * 100 - 95 = 305 and 5 * 100 - 95
            // = 405. The formula does not hold for January, where it gives 5.
            run(m, Case{today, {ListLine("1021", "工行存款")}, {},
                        {{1, today.month() * 100 - 95, {{"1021", "工行存款", "300.00", ""}, {"102", "银行存款", "", "300.00"}}}}});
            QCOMPARE(processes.restarts, 1);
            previous = ledrintest::readAll(m.current("MXZ"));
        }
        QCOMPARE(previous, Lines({Record("1021", "1100", "", "8600", "工行存款")}));
    }

    // Without the previous MXZ the question names it and the way back; Cancel writes nothing,
    // OK starts every listed account from zero.
    void missingPreviousMXZ_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("Cancel") << false;
        QTest::newRow("OK") << true;
    }
    void missingPreviousMXZ()
    {
        QFETCH(bool, goOn);
        Month m(QDate(2027, 4, 20));
        Case c = AprilMonth();
        // With an empty list run() leaves the previous MXZ unwritten, so the file is really
        // absent.
        c.previous.clear();
        const QString mxz = m.current("MXZ");
        const QString book = m.current(DetailLedgerWorkbookName());
        // Known old contents for both output files: after Cancel they must read back byte for
        // byte, after OK the MXZ must have been replaced.
        ledrintest::writeAll(mxz, "OLD MXZ\r\n");
        ledrintest::writeAll(book, "OLD BOOK");
        platform::CapturedProcesses processes;
        platform::CapturedDesktop desktop;
        platform::ScriptedDialogs dialogs;
        dialogs.answer(goOn ? platform::Answer::Ok : platform::Answer::Cancel);
        run(m, c);
        // One box in both rows: with no previous records there is no 888 and no second 501 to ask
        // about, although the case is April's.
        QCOMPARE(dialogs.records().size(), 1);
        const platform::DialogRecord& box = dialogs.records().first();
        QCOMPARE(box.buttons, platform::Buttons::OkCancel);
        QCOMPARE(box.title, QStringLiteral("提示"));
        QVERIFY2(box.text.startsWith(QStringLiteral("上期明细账余额文件不存在：\n%1\n").arg(QDir::toNativeSeparators(m.previous("MXZ")))),
                 qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("“初始明细账数据输入”")), qPrintable(box.text));
        if (!goOn) {
            // Cancel must not leave an empty previous MXZ behind either, since the next run would
            // take it for a first month and ask nothing.
            QVERIFY(!QFileInfo::exists(m.previous("MXZ")));
            QCOMPARE(ledrintest::readAll(mxz), QByteArray("OLD MXZ\r\n"));
            QCOMPARE(ledrintest::readAll(book), QByteArray("OLD BOOK"));
            QCOMPARE(processes.restarts, 0);
            QVERIFY(desktop.opened.isEmpty());
            return;
        }
        // Unlike in AprilMXZ, 601 gets no record here: it has no lines this month and its carried
        // 300.50 is gone with the file.
        QCOMPARE(processes.restarts, 1);
        // 501 and 1011 from this month alone; nothing carried.
        QCOMPARE(ledrintest::readAll(mxz),
                 Lines({Blanks(7) + "501" + Blanks(13) + " 120.50" + Blanks(20) + Blanks(13) + " 120.50" + Blanks(92) + "管理费用",
                        Blanks(6) + "1011" + Blanks(13) + " 300.00" + Blanks(13) + " 100.00" + Blanks(13) + " 200.00" + Blanks(96) + "现金"}));
    }

    // The rows fail at different stages, from reading the store, the template and the previous MXZ
    // to writing either result, and the same end is required of each: one box, both old files
    // unchanged, no restart and nothing opened.
    void failuresKeepTheOldFiles_data()
    {
        // The key that the chain of ifs in the test compares. A new row needs its own branch
        // there, or nothing is spoiled.
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("box");  // title|text, up to "…" when the text goes on
        QTest::newRow("store malformed") << "store malformed" << "提示!|凭证库文件“%SR”第18行…";
        QTest::newRow("template missing") << "template missing" << "提示!|…%TEMPLATE…";
        QTest::newRow("template without sheet1") << "template without sheet1" << "提示!|…sheet1…";
        QTest::newRow("voucher without a number")
            << "voucher without a number" << "提示!|凭证库文件“%SR”第1行录入号为1的凭证没有凭证号…";
        // Fields are cut at their bytes: a code wider than its field pushes into the amounts.
        QTest::newRow("previous record's code over ten bytes")
            << "long code" << "提示!|上期明细账余额文件不能读取：\n%PREVIOUS\n文件“%PREVIOUS”第3行的借方累计“丁戊己”不是金额…";
        QTest::newRow("previous MXZ not GBK") << "previous not GBK" << "提示!|…%PREVIOUS…";
        QTest::newRow("workbook cannot be saved") << "workbook is a folder" << "提示!|…";
        QTest::newRow("MXZ cannot be written") << "MXZ is a folder" << "提示!|…";
    }
    void failuresKeepTheOldFiles()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, box);
        Month m(QDate(2027, 4, 20));
        Case c = AprilMonth();
        // This drops the second 501 and 888, whose question would take the single scripted answer
        // and add a box before the one of the failure.
        c.previous = c.previous.mid(0, 2);  // nothing to ask about first
        const QString sr = m.current("SR");
        const QString templ = m.suite.path("代码/" + DetailLedgerTemplateName());
        const QString book = m.current(DetailLedgerWorkbookName());
        const QString mxz = m.current("MXZ");
        ledrintest::writeAll(mxz, "OLD MXZ\r\n");
        ledrintest::writeAll(book, "OLD BOOK");
        // The code takes 12 bytes in GBK where the field has 10. After four blanks only 甲乙丙 fits,
        // so the debit field begins with 丁戊己, the text the message quotes. The record is the third
        // line, after the two that were kept.
        if (spoil == "long code") {
            c.list << "甲乙丙丁戊己    名称";
            c.previous << "    甲乙丙丁戊己" + Blanks(54) + "10.00" + Blanks(98) + "名称";
        }
        // The steps of run() without the item, because the spoiling has to come between prepare()
        // and the run.
        m.writeList(c.list);
        m.writePrevious(c.previous);
        m.writeVouchers(c.vouchers);
        m.prepare();
        if (spoil == "store malformed")
            QVERIFY(common::AppendGbkLines(sr, {"2     5     0306", "   501   x   1.00"}).ok);
        if (spoil == "template missing")
            QVERIFY(QFile::remove(templ));
        // A readable workbook under the template's name, whose one added sheet is called Other.
        if (spoil == "template without sheet1") {
            platform::Workbook other;
            other.addSheet(QStringLiteral("Other"));
            QVERIFY(other.saveAs(templ).ok);
        }
        // Has to follow prepare(): the item looks the numbers up in this table, and entry 1 is the
        // first it misses.
        if (spoil == "voucher without a number")
            m.suite.state.PingZhengHaoBiao.clear();
        // 0xFF cannot begin a GBK character, so the file is there but cannot be decoded.
        if (spoil == "previous not GBK")
            ledrintest::writeAll(m.previous("MXZ"), "\xff\xfe\r\n");
        // A folder under the workbook's name keeps a file from being saved there; the MXZ is
        // blocked in the same way below.
        if (spoil == "workbook is a folder") {
            QVERIFY(QFile::remove(book));
            QVERIFY(QDir().mkpath(book));
        }
        if (spoil == "MXZ is a folder") {
            QVERIFY(QFile::remove(mxz));
            QVERIFY(QDir().mkpath(mxz));
        }
        // Read after the spoiling, so that the folder cases can be compared too. The result that
        // is not blocked must still hold its OLD text: with the MXZ blocked the workbook must not
        // stay replaced, and the other way round.
        const QByteArray oldMxz = ledrintest::readAll(mxz);
        const QByteArray oldBook = ledrintest::readAll(book);

        platform::CapturedProcesses processes;
        platform::CapturedDesktop desktop;
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        MakeMingXiZhang(m.suite.state);

        const QStringList boxes = testfiles::shownBoxes(dialogs);
        QCOMPARE(boxes.size(), 1);
        const QString expected = QString(box)
                                     .replace("%SR", sr)
                                     .replace("%TEMPLATE", templ)
                                     .replace("%PREVIOUS", m.previous("MXZ"));
        // The box must begin with the first piece and contain the others, whose order is not
        // tested. “提示!|…sheet1…” gives “提示!|”, “sheet1” and an empty piece, which any text
        // contains.
        const QStringList parts = expected.split(QStringLiteral("…"));
        QVERIFY2(boxes.first().startsWith(parts.first()), qPrintable(boxes.first()));
        for (const QString& part : parts)
            QVERIFY2(boxes.first().contains(part), qPrintable(boxes.first()));
        if (!expected.contains(QStringLiteral("…")))
            QCOMPARE(boxes.first(), expected);
        QCOMPARE(ledrintest::readAll(mxz), oldMxz);
        QCOMPARE(ledrintest::readAll(book), oldBook);
        // The restart and the opening of the workbook belong to a run that has written both
        // results.
        QCOMPARE(processes.restarts, 0);
        QVERIFY(desktop.opened.isEmpty());
    }
};

QTEST_MAIN(TestDetailLedger)
#include "test_detail_ledger.moc"
