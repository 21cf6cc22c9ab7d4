// The month's receivable and payable ledger runs from the main window's items, with the real
// ledgers installed: the balance files byte for byte, the workbook's cells, the database rows,
// the reruns, and every failure leaving the files as they were.
#include "ledger_month_fixture.h"
#include "main_window_fixture.h"
#include "test_support.h"

#include "accounting/ledgers/mdb_connection.h"
#include "accounting/ledgers/receivable_payable.h"
#include "common/file_io.h"
#include "common/text_file.h"
#include "platform/workbook_file_name.h"
#include "platform/desktop.h"
#include "platform/processes.h"
#include "tests/support/shown_boxes.h"

#include <QFile>

using namespace mainwindowtest;
using namespace ledgertest;

namespace {

QByteArray Gbk(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += ledrintest::gbk(line) + "\r\n";
    return bytes;
}

// The program folder of one test: the shipped starters, the month of ledger_month_fixture.h and
// the main window with the real statements and ledgers.
struct Month {
    explicit Month(const QDate& today = QDate(2027, 4, 20)) : suite(today)
    {
        if (!suite.ok())
            return;
        PreparePeriods(suite.state);
        const int month = today.month() == 1 ? 12 : today.month() - 1;
        prepared = PrepareMonth(suite.program(), suite.state.BenQi, suite.state.ShangQi, month);
    }
    bool start()
    {
        form = suite.startWithActions();
        if (!form)
            return false;
        if (!numbering)  // a voucher pass that numbers nothing
            form->Actions().PrintPingZheng = [this] { suite.state.BuDaYinBol = false; };
        return prepared;
    }
    QString period(const QString& name) const { return suite.path(suite.state.BenQi + QLatin1Char('/') + name); }
    QString database() const { return suite.path(MdbConnection::kRelativePath); }
    platform::Workbook workbook(const QString& name) const
    {
        platform::Workbook book;
        const platform::WorkbookStatus s = platform::Workbook::Open(platform::WorkbookFileName(period(name)), book);
        if (!s)
            qWarning("%s", qUtf8Printable(s.error));
        return book;
    }

    Suite suite;
    bool prepared = false;
    bool numbering = true;
    std::unique_ptr<Form1> form;
};

// The parts of the question before the receivable run of the month: the previous record of X99,
// no longer listed, then its rows of company "0" and of ZZZ.
QString UnlistedPart(const QString& previousYSK)
{
    return QStringLiteral("上期应收款余额文件（%1）中下列记录的代号不在“公司代码_应收款”中，余额不结转到本月。"
                          "要结转，请点击取消，把代号补回“公司代码_应收款”后再做：\n"
                          "第4行 X99 旧公司：借方累计0.00，贷方累计0.00，余额9.00\n")
        .arg(previousYSK);
}
const QString kLeftOutPart = QStringLiteral(
    "以下122科目的凭证行，其公司代号不在“公司代码_应收款”中，不会记入明细账、余额和数据库。"
    "要记入，请点击取消，改正凭证或把公司补回“公司代码_应收款”后再做：\n"
    "凭证号3（录入号3）第2行：公司代号“0”（未选公司） 借方5.00\n"
    "凭证号5（录入号5）第1行：公司代号“ZZZ” 借方7.00\n");
const QString kGoOn = QStringLiteral("继续请点击确定,否则点击取消。");

const QString kReceivableBook = QStringLiteral("三栏明细账应收款.xls");
const QString kPayableBook = QStringLiteral("三栏明细账应付款.xls");

// The receivable sheet of the month, from row 3, columns B to H.
const QStringList kReceivableSheet{
    "'001'|'甲公司'|302|1||400|",
    "'001'|'甲公司'|315|6|1000||200",
    "|||'本月合计'|1000|400|800",
    "|||'本年累计'|2000|400|",
    "'A02'|'乙公司'|310|3|300||",
    "'A02'|'乙公司'|310|4||300|",
    "'A02'|'乙公司'|320|8|50||",
    "'A02'|'乙公司'|320|8|50||0",
    "|||'本月合计'|400|300|100",
    "|||'本年累计'|400|300|",
    "||||||",
    "|||'本月总计'|1400|700|950",
    "|'未发生数'|||||",
    "'C03'|'丙公司'|||0|0|50",
};

}  // namespace

class TestReceivablePayableRuns : public QObject {
    Q_OBJECT
private slots:
    // Both ledgers of one month: files, cells, rows, the opened workbook and the restart.
    void monthOfBothLedgers()
    {
        Month m;
        QVERIFY(m.start());
        platform::CapturedProcesses processes;
        platform::CapturedDesktop desktop;
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        RunItem(*m.form, 2, 1);
        RunItem(*m.form, 2, 4);
        QCOMPARE(testfiles::shownBoxes(dialogs),
                 QStringList{"提示|" + UnlistedPart(m.suite.path(m.suite.state.ShangQi + "/YSK")) + kLeftOutPart + kGoOn});
        QCOMPARE(processes.restarts, 2);
        QCOMPARE(desktop.opened, (QList<QString>{platform::WorkbookFileName(m.period(kReceivableBook)),
                                                 platform::WorkbookFileName(m.period(kPayableBook))}));

        QCOMPARE(ledrintest::readAll(m.period("YSK")),
                 Gbk({Blanks(7) + "001" + Blanks(12) + "2000.00 " + Blanks(13) + "400.00 " + Blanks(13) + "800.00 " + Blanks(94) + "甲公司",
                      Blanks(7) + "A02" + Blanks(13) + "400.00 " + Blanks(13) + "300.00 " + Blanks(13) + "100.00 " + Blanks(94) + "乙公司",
                      Blanks(7) + "C03" + Blanks(40) + Blanks(14) + "50.00 " + Blanks(94) + "丙公司"}));
        QCOMPARE(ledrintest::readAll(m.period("YFK")),
                 Gbk({Blanks(7) + "F01" + Blanks(13) + "200.00 " + Blanks(13) + "500.00 " + Blanks(12) + "-300.00 " + Blanks(92) + "供应商甲",
                      Blanks(7) + "F02" + Blanks(13) + "800.00 " + Blanks(13) + "800.00 " + Blanks(20) + Blanks(92) + "供应商乙"}));

        platform::Workbook receivable = m.workbook(kReceivableBook);
        QVERIFY(receivable.sheet(u"sheet1"));
        const platform::Sheet& ys = *receivable.sheet(u"sheet1");
        QCOMPARE(SheetRows(ys, 3, 2, 8), kReceivableSheet);
        QCOMPARE(ys.value(2, 2).text(), QStringLiteral("公司代号"));  // the template's headings stay
        QCOMPARE(ys.selection(), platform::CellRange::Rows(11, 11));  // the last month total
        platform::Workbook payable = m.workbook(kPayableBook);
        QVERIFY(payable.sheet(u"sheet1"));
        QCOMPARE(SheetRows(*payable.sheet(u"sheet1"), 3, 2, 8),
                 (QStringList{"'F01'|'供应商甲'|305|2|200||-500", "|||'本月合计'|200|0|-300", "|||'本年累计'|200|500|",
                              "'F02'|'供应商乙'|320|7||800|", "'F02'|'供应商乙'|325|9|800||0", "|||'本月合计'|800|800|0",
                              "|||'本年累计'|800|800|", "||||||", "|||'本月总计'|1000|800|-300", "|'未发生数'|||||"}));
        QCOMPARE(payable.sheet(u"sheet1")->selection(), platform::CellRange::Cell(3, 1));  // as the template has it

        QCOMPARE(TableRows(m.database(), "应收款"),
                 (QList<QStringList>{{"001", "甲公司", "2027", "03月02日", "1", "", "400.00"},
                                     {"001", "甲公司", "2027", "03月15日", "6", "1000.00", ""},
                                     {"A02", "乙公司", "2027", "03月10日", "3", "300.00", ""},
                                     {"A02", "乙公司", "2027", "03月10日", "4", "", "300.00"},
                                     {"A02", "乙公司", "2027", "03月20日", "8", "50.00", ""},
                                     {"A02", "乙公司", "2027", "03月20日", "8", "50.00", ""}}));
        QCOMPARE(TableRows(m.database(), "应付款"),
                 (QList<QStringList>{{"F01", "供应商甲", "2027", "03月05日", "2", "200.00", ""},
                                     {"F02", "供应商乙", "2027", "03月20日", "7", "", "800.00"},
                                     {"F02", "供应商乙", "2027", "03月25日", "9", "800.00", ""}}));

        // The same month again changes no byte: balance files, workbooks, database.
        const QMap<QString, QByteArray> before = Snapshot(m.suite.program());
        dialogs.answer(platform::Answer::Ok);
        RunItem(*m.form, 2, 1);
        RunItem(*m.form, 2, 4);
        QCOMPARE(processes.restarts, 4);
        QCOMPARE(Snapshot(m.suite.program()), before);
    }

    // January closes December: blank year-to-date fields in the new file, the previous year in
    // the database, the full year on the sheet.
    void januaryMonth()
    {
        Month m(QDate(2027, 1, 20));
        QVERIFY(m.start());
        platform::CapturedProcesses processes;
        platform::CapturedDesktop desktop;
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);  // X99 and the rows of no listed company
        RunItem(*m.form, 2, 1);
        QCOMPARE(processes.restarts, 1);
        QCOMPARE(ledrintest::readAll(m.period("YSK")),
                 Gbk({Blanks(7) + "001" + Blanks(40) + Blanks(13) + "800.00 " + Blanks(94) + "甲公司",
                      Blanks(7) + "A02" + Blanks(40) + Blanks(13) + "100.00 " + Blanks(94) + "乙公司",
                      Blanks(7) + "C03" + Blanks(40) + Blanks(14) + "50.00 " + Blanks(94) + "丙公司"}));
        const QStringList rows = SheetRows(*m.workbook(kReceivableBook).sheet(u"sheet1"), 3, 2, 8);
        QCOMPARE(rows.value(0), QStringLiteral("'001'|'甲公司'|1202|1||400|"));
        QCOMPARE(rows.value(3), QStringLiteral("|||'本年累计'|2000|400|"));
        const QList<QStringList> stored = TableRows(m.database(), "应收款");
        QCOMPARE(stored.size(), 6);
        QCOMPARE(stored.first(), (QStringList{"001", "甲公司", "2026", "12月02日", "1", "", "400.00"}));
    }

    // A month without rows of the account, and one without vouchers at all (no SR), which is
    // asked about first with X99: the grand total at row 4, the carried companies below, their
    // records as they were. Cancel writes nothing (questionCancelled).
    void nothingThisMonth_data()
    {
        QTest::addColumn<bool>("store");
        QTest::newRow("no rows of the account") << true;
        QTest::newRow("no vouchers") << false;
    }
    void nothingThisMonth()
    {
        QFETCH(bool, store);
        Month m;
        if (store)
            QVERIFY(WriteStore(m.period(QString()), {Voucher(1, 301, {Row("101", "现金", "5.00", ""), Row("501", "收入", "", "5.00")})}));
        else
            QVERIFY(QFile::remove(m.period("SR")));
        QVERIFY(m.start());
        platform::CapturedProcesses processes;
        platform::CapturedDesktop desktop;
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        RunItem(*m.form, 2, 1);
        const QString noStore = "本月的凭证库文件不存在：\n" + m.period("SR")
                                + "\n本月没有凭证时，继续做下去：按没有凭证做本项目，各项余额照原样结转到下月。\n"
                                  "本月有凭证时请点击取消，先在“凭证输入”里输入凭证，再做本项目。\n";
        QCOMPARE(testfiles::shownBoxes(dialogs),
                 QStringList{"提示|" + (store ? QString() : noStore) + UnlistedPart(m.suite.path(m.suite.state.ShangQi + "/YSK"))
                             + kGoOn});
        QCOMPARE(processes.restarts, 1);
        QCOMPARE(SheetRows(*m.workbook(kReceivableBook).sheet(u"sheet1"), 3, 2, 8),
                 (QStringList{"||||||", "|||'本月总计'|0|0|250", "|'未发生数'|||||", "'001'|'甲公司'|||1000|0|200",
                              "'C03'|'丙公司'|||0|0|50"}));
        QCOMPARE(ledrintest::readAll(m.period("YSK")),
                 Gbk({Blanks(7) + "001" + Blanks(12) + "1000.00 " + Blanks(20) + Blanks(13) + "200.00 " + Blanks(94) + "甲公司",
                      Blanks(7) + "C03" + Blanks(40) + Blanks(14) + "50.00 " + Blanks(94) + "丙公司"}));
        QVERIFY(TableRows(m.database(), "应收款").isEmpty());
    }

    // A second record of 001 with other figures (a correction appended by hand) is named and the
    // first is used; companies renamed in the table take their new names in the new records, and
    // one listed without a name keeps its record's.
    void secondRecordAndNewNames()
    {
        Month m;
        const QString previous = m.suite.path(m.suite.state.ShangQi + "/YSK");
        QVERIFY(common::AppendGbkLines(previous, {Blanks(7) + "001" + Blanks(40) + Blanks(13) + "300.00" + Blanks(95) + "甲公司"}).ok);
        QVERIFY(WriteLines(m.suite.path("代码/公司代码_应收款"),
                           {"001       甲有限公司", "A02       乙公司", "C03", "D04       丁公司"}));
        QVERIFY(m.start());
        platform::CapturedProcesses processes;
        platform::CapturedDesktop desktop;
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        RunItem(*m.form, 2, 1);
        QCOMPARE(testfiles::shownBoxes(dialogs),
                 QStringList{"提示|" + UnlistedPart(previous)
                             + "上期应收款余额文件（" + previous + "）中下列代号有不止一条记录，本月只用每个代号的第一条。"
                               "要用另一条，请点击取消，在“初始应收款数据输入”里重新输入该代号，替换原来的记录：\n"
                               "001 甲公司：第1行 借方累计1,000.00，贷方累计0.00，余额200.00；"
                               "第5行 借方累计0.00，贷方累计0.00，余额300.00（用第1行）\n"
                             + kLeftOutPart + kGoOn});
        QCOMPARE(processes.restarts, 1);
        QCOMPARE(ledrintest::readAll(m.period("YSK")),
                 Gbk({Blanks(7) + "001" + Blanks(12) + "2000.00 " + Blanks(13) + "400.00 " + Blanks(13) + "800.00 " + Blanks(90) + "甲有限公司",
                      Blanks(7) + "A02" + Blanks(13) + "400.00 " + Blanks(13) + "300.00 " + Blanks(13) + "100.00 " + Blanks(94) + "乙公司",
                      Blanks(7) + "C03" + Blanks(40) + Blanks(14) + "50.00 " + Blanks(94) + "丙公司"}));
        QCOMPARE(TableRows(m.database(), "应收款").first().value(1), QStringLiteral("甲有限公司"));
    }

    // A voucher added and the month run again: the month's rows are replaced by the new lines
    // (renumbered vouchers included), and the year to date counts each line once.
    void rerunAfterACorrection()
    {
        Month m;
        QVERIFY(m.start());
        platform::CapturedProcesses processes;
        platform::CapturedDesktop desktop;
        platform::ScriptedDialogs dialogs;
        dialogs.setUnanswered(platform::ScriptedDialogs::Unanswered::Ok);
        RunItem(*m.form, 2, 1);
        QString why;
        const QStringList added = ledrintest::StoreLines(
            {Voucher(10, 301, {Row("122", "应收账款", "100.00", "", "001"), Row("501", "主营业务收入", "", "100.00")})}, why);
        QVERIFY(common::AppendGbkLines(m.period("SR"), added).ok);
        RunItem(*m.form, 2, 1);
        QCOMPARE(processes.restarts, 2);
        // By date the new voucher is number 1 and every other voucher moves on by one.
        QCOMPARE(TableRows(m.database(), "应收款"),
                 (QList<QStringList>{{"001", "甲公司", "2027", "03月01日", "1", "100.00", ""},
                                     {"001", "甲公司", "2027", "03月02日", "2", "", "400.00"},
                                     {"001", "甲公司", "2027", "03月15日", "7", "1000.00", ""},
                                     {"A02", "乙公司", "2027", "03月10日", "4", "300.00", ""},
                                     {"A02", "乙公司", "2027", "03月10日", "5", "", "300.00"},
                                     {"A02", "乙公司", "2027", "03月20日", "9", "50.00", ""},
                                     {"A02", "乙公司", "2027", "03月20日", "9", "50.00", ""}}));

        dialogs.clear();
        RunItem(*m.form, 2, 12);
        QCOMPARE(testfiles::shownBoxes(dialogs), QStringList{"Fenmark|数据文件不存在"});  // no payable rows
        platform::Workbook book = m.workbook(QStringLiteral("应收应付本年累计.xls"));
        QVERIFY(book.sheet(u"应收账款"));
        const QStringList rows = SheetRows(*book.sheet(u"应收账款"), 3, 5, 7);
        QCOMPARE(rows.value(3), QStringLiteral("'本年累计'|1100|400"));
        QCOMPARE(rows.value(8), QStringLiteral("'本年累计'|400|300"));
    }

    // Each question before writing: Cancel writes nothing. The previous period's file missing
    // is named with the way back to its balances.
    void questionCancelled_data()
    {
        QTest::addColumn<bool>("previousMissing");
        QTest::addColumn<QString>("question");  // {previous} stands for the previous YSK
        QTest::newRow("previous balances missing")
            << true
            << "提示|上期应收款余额文件不存在：\n{previous}\n"
               "继续做下去，每个公司的余额和本年累计都从0开始，如同第一个月。\n"
               "上月有余额时请点击取消，在“初始应收款数据输入”里输入余额（存入的正是这个文件），再做本月的账。\n"
                   + kLeftOutPart + kGoOn;
        QTest::newRow("a company removed, rows of no listed company")
            << false << "提示|" + UnlistedPart("{previous}") + kLeftOutPart + kGoOn;
    }
    void questionCancelled()
    {
        QFETCH(bool, previousMissing);
        QFETCH(QString, question);
        Month m;
        const QString previous = m.suite.path(m.suite.state.ShangQi + "/YSK");
        if (previousMissing)
            QVERIFY(QFile::remove(previous));
        QVERIFY(m.start());
        const QMap<QString, QByteArray> before = Snapshot(m.suite.program());
        platform::CapturedProcesses processes;
        platform::CapturedDesktop desktop;
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Cancel);
        RunItem(*m.form, 2, 1);
        QCOMPARE(testfiles::shownBoxes(dialogs), QStringList{question.replace("{previous}", previous)});
        QCOMPARE(dialogs.records().first().buttons, platform::Buttons::OkCancel);
        QCOMPARE(processes.restarts, 0);
        QCOMPARE(Snapshot(m.suite.program()), before);
    }

    // OK to the missing previous file: every company starts from zero, as in a first month.
    void previousBalancesMissing()
    {
        Month m;
        QVERIFY(QFile::remove(m.suite.path(m.suite.state.ShangQi + "/YSK")));
        QVERIFY(m.start());
        platform::CapturedProcesses processes;
        platform::CapturedDesktop desktop;
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);  // the missing file and the rows left out
        RunItem(*m.form, 2, 1);
        QCOMPARE(processes.restarts, 1);
        QCOMPARE(ledrintest::readAll(m.period("YSK")),
                 Gbk({Blanks(7) + "001" + Blanks(12) + "1000.00 " + Blanks(13) + "400.00 " + Blanks(13) + "600.00 " + Blanks(94) + "甲公司",
                      Blanks(7) + "A02" + Blanks(13) + "400.00 " + Blanks(13) + "300.00 " + Blanks(13) + "100.00 " + Blanks(94) + "乙公司"}));
    }

    // A folder that cannot be synced after a rewrite: the file is in place and counts as
    // written, the run goes on and tells the error. The workbook's writer cannot say that its
    // bytes are in place, so its failure undoes the run, and the box says the ledger was undone.
    // The run's own record is synced again by its removal: nothing to tell.
    void folderSyncFails_data()
    {
        QTest::addColumn<int>("nth");       // the run's folder syncs: record, YSK, workbook
        QTest::addColumn<QString>("named");  // the file the box names ("": no box)
        QTest::addColumn<bool>("written");
        QTest::newRow("after the record") << 1 << "" << true;
        QTest::newRow("after YSK") << 2 << "/YSK" << true;
        QTest::newRow("after the workbook") << 3 << "/三栏明细账应收款.xlsx" << false;
    }
    void folderSyncFails()
    {
        QFETCH(int, nth);
        QFETCH(QString, named);
        QFETCH(bool, written);
        Month m;
        QVERIFY(m.start());
        const QMap<QString, QByteArray> before = Snapshot(m.suite.program());
        platform::CapturedProcesses processes;
        platform::CapturedDesktop desktop;
        platform::ScriptedDialogs dialogs;
        dialogs.setUnanswered(platform::ScriptedDialogs::Unanswered::Ok);
        common::faults::FailNth(common::faults::Op::SyncFolder, nth, EIO);
        RunItem(*m.form, 2, 1);
        common::faults::Reset();
        const QStringList boxes = testfiles::shownBoxes(dialogs);
        QCOMPARE(boxes.size(), named.isEmpty() ? 1 : 2);  // the rows left out, then the error
        if (!named.isEmpty())
            QVERIFY2(boxes.last().contains(m.period(QString()).chopped(1) + named), qPrintable(boxes.last()));
        if (!written)
            QVERIFY2(boxes.last().endsWith(QStringLiteral("\n“本月应收款明细”没有完成，已撤销：YSK、三栏明细账应收款.xlsx和数据库"
                                                          "已恢复为运行之前的样子。\n请重新运行“本月应收款明细”。")),
                     qPrintable(boxes.last()));
        QCOMPARE(processes.restarts, written ? 1 : 0);
        QVERIFY(!QFileInfo::exists(m.period(".YSK.run")));
        if (written) {
            QCOMPARE(TableRows(m.database(), "应收款").size(), 6);
            QVERIFY(QFileInfo::exists(platform::WorkbookFileName(m.period(kReceivableBook))));
        } else {
            QMap<QString, QByteArray> after = Snapshot(m.suite.program());
            after.remove(QDir(m.suite.program()).relativeFilePath(m.period(".YSK.lock")));
            QCOMPARE(after, before);
        }
    }

    // Each failure: one box naming the file and the cause, nothing written, no restart, no
    // database made where there was none.
    void failuresChangeNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");  // the box's text holds this; {program} and {period} stand for the folders
        QTest::newRow("template removed") << "template removed" << "提示!" << "{program}/代码/分类账模板应收款.xls";
        QTest::newRow("database removed") << "database removed" << "Fenmark" << "数据库连接失败\n{program}/代码/应收应付汇总.mdb\n文件不存在";
        QTest::newRow("not a database") << "not a database" << "Fenmark" << "数据库连接失败\n{program}/代码/应收应付汇总.mdb\n";
        QTest::newRow("database read-only") << "database read-only" << "提示!" << "{program}/代码/应收应付汇总.mdb”是只读文件";
        QTest::newRow("columns out of order") << "columns out of order" << "Fenmark" << "表“应收款”的列应是";
        QTest::newRow("period folder is a file") << "period is a file" << "提示!" << "{period}/YSK";
        QTest::newRow("voucher store damaged") << "store damaged" << "提示!" << "{period}/SR”第";
        QTest::newRow("previous balances not GBK") << "previous not gbk" << "提示!" << "YSK”第1行";
        QTest::newRow("vouchers not numbered") << "not numbered" << "提示!" << "录入号为1的凭证没有凭证号";
        QTest::newRow("balance file is a folder") << "balance file is a folder" << "提示!" << "{period}/YSK";
        QTest::newRow("balance file read-only") << "balance file read-only" << "提示!" << "{period}/YSK”是只读文件";
        QTest::newRow("workbook read-only") << "workbook read-only" << "提示!" << "三栏明细账应收款";
    }
    void failuresChangeNothing()
    {
        QFETCH(QString, fault);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Month m;
        const QString db = m.database();
        const QString period = m.period(QString()).chopped(1);
        if (fault == "template removed")
            QVERIFY(QFile::remove(platform::WorkbookFileName(m.suite.path("代码/分类账模板应收款.xls"))));
        if (fault == "database removed")
            QVERIFY(QFile::remove(db));
        if (fault == "not a database")
            ledrintest::writeAll(db, QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(2000, 'x'));
        if (fault == "database read-only")  // root could write it all the same
            QVERIFY(QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        if (fault == "columns out of order") {
            QVERIFY(QFile::remove(db));
            QVERIFY(RunSql(db, {"CREATE TABLE 应收款 (公司名称 TEXT, 公司代号 TEXT, 年份 TEXT, 日期 TEXT, 凭证号码 TEXT, 借方 TEXT, 贷方 TEXT)",
                                "CREATE TABLE 应付款 (公司代号 TEXT, 公司名称 TEXT, 年份 TEXT, 日期 TEXT, 凭证号码 TEXT, 借方 TEXT, 贷方 TEXT)"}));
        }
        if (fault == "period is a file") {
            QVERIFY(QDir(period).removeRecursively());
            ledrintest::writeAll(period, "not a folder");
        }
        if (fault == "store damaged") {
            QFile sr(period + "/SR");
            QVERIFY(sr.open(QIODevice::Append));
            sr.write("9     9     0399\r\n");
        }
        if (fault == "previous not gbk")
            ledrintest::writeAll(m.suite.path(m.suite.state.ShangQi + "/YSK"), "\x81\x20\r\n");
        if (fault == "not numbered")
            m.numbering = false;  // before the start, which installs the voucher pass
        if (fault == "balance file is a folder")
            QVERIFY(QDir().mkpath(period + "/YSK/inside"));
        if (fault == "balance file read-only") {
            ledrintest::writeAll(period + "/YSK", "old\r\n");
            QVERIFY(QFile::setPermissions(period + "/YSK", QFileDevice::ReadOwner));
        }
        if (fault == "workbook read-only") {
            ledrintest::writeAll(period + "/YSK", "old\r\n");
            const QString book = platform::WorkbookFileName(period + "/" + kReceivableBook);
            ledrintest::writeAll(book, "old workbook");
            QVERIFY(QFile::setPermissions(book, QFileDevice::ReadOwner));
        }
        platform::ScriptedDialogs dialogs;  // the start-up may report a damaged store itself
        dialogs.setUnanswered(platform::ScriptedDialogs::Unanswered::Record);
        QVERIFY(m.start());
        dialogs.clear();
        const QMap<QString, QByteArray> before = Snapshot(m.suite.program());

        platform::CapturedProcesses processes;
        platform::CapturedDesktop desktop;
        dialogs.answer(platform::Answer::Ok);
        RunItem(*m.form, 2, 1);
        // Without its folder the period has no store either: the run asks about a month without
        // vouchers first, and OK meets the folder that is a file.
        QCOMPARE(dialogs.records().size(), fault == "period is a file" ? 2 : 1);
        const platform::DialogRecord& box = dialogs.records().last();
        QCOMPARE(box.title, title);
        const QString expected = QString(text).replace("{program}", m.suite.program()).replace("{period}", period);
        QVERIFY2(box.text.contains(expected), qPrintable(box.text));
        QCOMPARE(processes.restarts, 0);
        QVERIFY(desktop.opened.isEmpty());
        QCOMPARE(Snapshot(m.suite.program()), before);
        if (fault == "database removed")
            QVERIFY(!QFileInfo::exists(db));
        // Back at the main window, which takes the next item as usual.
        QVERIFY(m.form->isVisible());
        QVERIFY(!m.form->YingShouYingFuBenNianLeiJiBol);
    }
};

QTEST_MAIN(TestReceivablePayableRuns)
#include "test_receivable_payable_runs.moc"
