// The receivable and payable year-to-date workbook: the grouping of a year's rows and the whole
// item from the main window.
#include "ledger_month_fixture.h"
#include "main_window_fixture.h"

#include "accounting/ledgers/mdb_connection.h"
#include "accounting/ledgers/receivable_payable.h"
#include "accounting/ledgers/year_to_date.h"
#include "platform/workbook_file_name.h"
#include "platform/desktop.h"
#include "platform/processes.h"
#include "tests/support/shown_boxes.h"

using namespace mainwindowtest;
using namespace ledgertest;

namespace {

MDBRow DbRow(const QString& code, const QString& name, const QString& date, const QString& number,
             const QString& debit, const QString& credit)
{
    return {code, name, QStringLiteral("2027"), date, number, debit, credit};
}

const QString kInsert = QStringLiteral("INSERT INTO \"%1\" VALUES (?, ?, ?, ?, ?, ?, ?)");

}  // namespace

class TestYearToDate : public QObject {
    Q_OBJECT
private slots:
    void grouping()
    {
        // Rows 1..6 as read; element 0 and 7 are not rows of the year.
        const std::vector<MDBRow> shuJu{
            DbRow("X", "not a row", "", "", "99.00", ""),
            DbRow("A01", "甲", "01月05日", "1", "100.00", ""),
            DbRow("B02", "乙", "01月06日", "2", "", "50.50"),
            DbRow("", "无代号", "01月07日", "3", "9.00", ""),
            DbRow("A01", "甲", "02月01日", "4", "", ".50"),
            DbRow("C03", "丙", "02月02日", "5", "1500.00", ""),
            DbRow("C03", "丙", "02月03日", "6", "-1503.00", ""),
            DbRow("X", "not a row", "", "", "99.00", ""),
        };
        BalanceTable balances;
        balances.append({"A01", "", "", "800.00", "甲"});
        balances.append({"B02", "1", "2", "", "乙"});  // a record without a balance
        balances.append({"A01", "", "", "999.00", "甲"});  // only the first record counts
        const std::vector<SheetCell> cells = BenNianLeiJiCells(shuJu, 6, balances);

        platform::Sheet sheet(QStringLiteral("应收账款"));
        sheet.cell(3, 8).setText(QStringLiteral("old"));  // every cell of a line is set
        WriteCells(sheet, cells);
        QCOMPARE(SheetRows(sheet, 3, 1, 8),
                 (QStringList{"'A01'|'甲'|2027|'01月05日'|1|100||", "'A01'|'甲'|2027|'02月01日'|4||0.5|",
                              "||||'本年累计'|100|0.5|800", "'B02'|'乙'|2027|'01月06日'|2||50.5|",
                              "||||'本年累计'|0|50.5|", "'C03'|'丙'|2027|'02月02日'|5|1500||",
                              "'C03'|'丙'|2027|'02月03日'|6|-1503||", "||||'本年累计'|-3|0|",
                              "||||'本年合计'|97|51|800"}));
        // The sums go in as Str$ would give them.
        QStringList sums;
        for (const SheetCell& c : cells)
            if (c.kind == SheetCell::Kind::Typed && (c.column == 6 || c.column == 7) && (c.row == 5 || c.row == 10))
                sums << c.text;
        QCOMPARE(sums, (QStringList{" 100", " .5", "-3", " 0"}));

        // A side without rows: only the total line, in row 3.
        platform::Sheet empty(QStringLiteral("应付账款"));
        WriteCells(empty, BenNianLeiJiCells({}, 0, balances));
        QCOMPARE(SheetRows(empty, 3, 1, 8), QStringList{"||||'本年合计'|0|0|0"});
    }

    // The item from the main window: the carried balances through the two ledger actions in
    // load-only mode, the year's rows of both tables, the saved and opened workbook, no restart.
    void wholeItem()
    {
        Suite suite(QDate(2027, 4, 20));
        QVERIFY(suite.ok());
        PreparePeriods(suite.state);
        QVERIFY(PrepareMonth(suite.program(), suite.state.BenQi, suite.state.ShangQi, 3));
        const QString db = suite.path(MdbConnection::kRelativePath);
        const QString ys = kInsert.arg("应收款");
        QVERIFY(RunSql(db, {ys, ys, ys, ys},
                       {{"001", "甲公司", "2027", "01月05日", "3", "1000.00", ""},
                        {"001", "甲公司", "2026", "12月05日", "9", "7.00", ""},
                        {"Q77", "已删公司", "2027", "02月01日", "4", "", "20.00"},
                        {"001", "甲公司", "2027", "03月15日", "6", "", "400.00"}}));
        auto form = suite.startWithActions();
        QVERIFY(form);
        form->Grid()->RiQi()->setText(QStringLiteral("7"));
        const QMap<QString, QByteArray> before = Snapshot(suite.program());

        platform::CapturedProcesses processes;
        platform::CapturedDesktop desktop;
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);  // the payable side has no rows this year
        RunItem(*form, 2, 12);
        QCOMPARE(testfiles::shownBoxes(dialogs), QStringList{"Fenmark|数据文件不存在"});
        QCOMPARE(processes.restarts, 0);
        const QString saved = platform::WorkbookFileName(suite.path(suite.state.BenQi + "/应收应付本年累计.xls"));
        QCOMPARE(desktop.opened, QList<QString>{saved});
        QVERIFY(!form->YingShouYingFuBenNianLeiJiBol);
        QCOMPARE(form->Grid()->RiQi()->text(), QString());

        platform::Workbook book;
        QVERIFY(platform::Workbook::Open(saved, book).ok);
        QVERIFY(book.sheet(u"应收账款") && book.sheet(u"应付账款"));
        QCOMPARE(SheetRows(*book.sheet(u"应收账款"), 3, 1, 8),
                 (QStringList{"'001'|'甲公司'|2027|'01月05日'|3|1000||", "'001'|'甲公司'|2027|'03月15日'|6||400|",
                              "||||'本年累计'|1000|400|200", "'Q77'|'已删公司'|2027|'02月01日'|4||20|",
                              "||||'本年累计'|0|20|", "||||'本年合计'|1000|420|200"}));
        QCOMPARE(SheetRows(*book.sheet(u"应付账款"), 3, 1, 8), QStringList{"||||'本年合计'|0|0|0"});
        QCOMPARE(book.sheet(u"应付账款")->value(2, 1).text(), QStringLiteral("公司代号"));  // headings kept

        // Only the workbook is new: the balance files and the database are as they were.
        QMap<QString, QByteArray> after = Snapshot(suite.program());
        after.remove(QDir(suite.program()).relativeFilePath(saved));
        QCOMPARE(after, before);
    }

    void templateMissing()
    {
        Suite suite(QDate(2027, 4, 20));
        QVERIFY(QFile::remove(platform::WorkbookFileName(suite.path("代码/应收应付本年累计模板.xls"))));
        auto form = suite.startWithActions();
        QVERIFY(form);
        platform::CapturedDesktop desktop;
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        RunItem(*form, 2, 12);
        QCOMPARE(dialogs.records().size(), 1);
        QVERIFY(dialogs.records().first().text.contains(suite.path("代码/应收应付本年累计模板")));
        QVERIFY(desktop.opened.isEmpty());
        QVERIFY(!form->YingShouYingFuBenNianLeiJiBol);
    }
};

QTEST_MAIN(TestYearToDate)
#include "test_year_to_date.moc"
