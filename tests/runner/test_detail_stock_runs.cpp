// Whole runs of "本月明细账" and "库存准备" through the built ledrin-run, on a program folder whose
// path holds a blank: the silent voucher pass, the files written, the boxes, the started programs
// and the restart, and failures that leave the old files.
#include "../accounting/ledger_month.h"
#include "accounting/ledgers/detail_ledger_run.h"
#include "shipped_books.h"

#include <QDir>
#include <QTest>

using namespace ledgermonth;

namespace {

// March 2006 (vouchers of February): stock, cash and bank, a listed account, a receivable row.
const QList<Voucher> MarchVouchers{
    {1, 215, {{"135", "库存商品", "1000.00", ""}, {"101", "现金", "", "1000.00"}}},
    {2, 201, {{"1350", "原材料", "300.00", ""}, {"1352", "包装物", "200.00", ""}, {"1021", "工行存款", "", "500.00"}}},
    {3, 210, {{"0501", "办公费", "88.50", ""}, {"101", "现金", "", "88.50"}}},
    {4, 201, {{"122", "应收账款", "500.00", ""}, {"601", "主营业务收入", "", "500.00"}}}};

}  // namespace

// Qt Test calls init() before each test function and each data row, so no case sees files left by
// another. The helpers below read books_, which is null until the first init().
class TestDetailStockRuns : public QObject {
    Q_OBJECT

    std::unique_ptr<runtest::ShippedBooks> books_;

    QString folder() const { return books_->folder(); }
    QString root() const { return books_->root(); }
    QString period(const QString& name) const { return folder() + QStringLiteral("/2006年3月/") + name; }
    // KCZB goes below the root, beside the program folder and not inside it, so the stock export
    // needs a Stockel folder there.
    QString kczb() const { return root() + QStringLiteral("/Stockel/2006年3月/KCZB"); }

    testfiles::ProgramRun run(const QString& item, const QStringList& answers = {})
    {
        // The fixed date makes 2006年3月 the current month and 2006年2月 the previous one, whatever
        // the clock says. The two variables fix the program names that the START lines are
        // compared with.
        return books_->run("2006-03-20", item, answers,
                           {QStringLiteral("QUILLET_EDITOR=gedit"), QStringLiteral("QUILLET_SPREADSHEET=localc")});
    }

    // A failing QVERIFY2 returns from this helper only: the test is marked as failed, but its
    // caller goes on with the next statement.
    static void write(const QString& path, const QStringList& lines)
    {
        const common::FileStatus s = common::WriteGbkLines(path, lines);
        QVERIFY2(s.ok, qPrintable(s.error));
    }

private slots:
    void init()
    {
        // Replacing the pointer destroys the previous object, and its QTemporaryDir removes the
        // old folder tree.
        books_ = std::make_unique<runtest::ShippedBooks>(QStringLiteral("A B"));
        QVERIFY(books_->copy());
        QVERIFY(QFileInfo::exists(folder() + QStringLiteral("/代码/") + DetailLedgerTemplateName()));
        // Only Stockel itself is made here. Its month folder is left to the run, and stockExport
        // finds KCZB inside it.
        QVERIFY(QDir().mkpath(root() + QStringLiteral("/Stockel")));
        QVERIFY(QDir().mkpath(folder() + QStringLiteral("/2006年2月")));
        QVERIFY(QDir().mkpath(folder() + QStringLiteral("/2006年3月")));
        // Only accounts on this list are carried in MXZ. The vouchers also post to 101 and 1021,
        // which get rows in the workbook but no record in the file.
        write(folder() + QStringLiteral("/代码/公司代码_科目"), {ListLine("501", "管理费用"), ListLine("601", "主营业务收入")});
        // The figures are debit to date, credit to date and balance. A credit balance is negative,
        // as 601's -5000 shows.
        write(folder() + QStringLiteral("/2006年2月/MXZ"),
              {Record("501", "2000", "", "2000", "管理费用"), Record("601", "", "5000", "-5000", "主营业务收入")});
        write(period(QStringLiteral("SR")), StoreLines(MarchVouchers));
    }

    void detailLedger()
    {
        const testfiles::ProgramRun r = run(QStringLiteral("2.7"));
        const QString book = period(DetailLedgerWorkbookName());
        // No answers are passed and no BOX line is expected: with store, template and previous
        // balances in place the run asks nothing.
        QCOMPARE(r.lines, QStringList({"START localc " + book, "RESTART"}));
        QCOMPARE(r.exitCode, 0);
        // Numbered by date: entries 2 and 4 (1 February) are 1 and 2, entry 3 is 3, entry 1 is 4.
        QCOMPARE(SheetRows(book), QStringList({"B=1021 C=工行存款 D=201 E=1 G=500",
                                               "B=101 C=现金 D=210 E=3 G=88.5",
                                               "B=101 C=现金 D=215 E=4 G=1000",
                                               "E=本月合计 F=0 G=1588.5",
                                               "E=本年累计 F=0 G=1588.5",
                                               "B=501 C=管理费用 D=210 E=3 F=88.5",
                                               "E=本月合计 F=88.5 G=0 H=2088.5",
                                               "E=本年累计 F=2088.5 G=0",
                                               "B=601 C=主营业务收入 D=201 E=2 G=500",
                                               "E=本月合计 F=0 G=500 H=-5500",
                                               "E=本年累计 F=0 G=5500",
                                               "",
                                               "E=本月总计 F=88.5 G=2088.5",
                                               "C=未发生数"}));
        // Compared byte for byte, so the widths matter: the code ends at column 10, then debit,
        // credit and balance take 20 columns each. The name ends a field of 100 GBK bytes: 92
        // blanks + 8 bytes for 管理费用, 88 + 12 for 主营业务收入. The minus sign stands apart from the
        // digits.
        QCOMPARE(testfiles::readAll(period(QStringLiteral("MXZ"))),
                 Lines({Blanks(7) + "501" + Blanks(12) + " 2088.50" + Blanks(20) + Blanks(12) + " 2088.50" + Blanks(92) + "管理费用",
                        Blanks(7) + "601" + Blanks(20) + Blanks(12) + " 5500.00" + Blanks(11) + "- 5500.00" + Blanks(88) +
                            "主营业务收入"}));
    }

    // A month whose previous detail ledger was never run: the question names the missing MXZ;
    // Cancel leaves every file as it was.
    void skippedMonthAsks()
    {
        QVERIFY(QFile::remove(folder() + QStringLiteral("/2006年2月/MXZ")));
        // A marker text no run would write, so any rewriting of the file shows.
        testfiles::writeAll(period(QStringLiteral("MXZ")), "OLD MXZ\r\n");
        const testfiles::ProgramRun r = run(QStringLiteral("2.7"), {"--cancel"});
        // A single line means that neither START nor RESTART followed the question.
        QCOMPARE(r.lines.size(), 1);
        QVERIFY2(r.lines.first().startsWith(QStringLiteral("BOX 提示|上期明细账余额文件不存在：\\n%1/2006年2月/MXZ\\n").arg(folder())),
                 qPrintable(r.lines.first()));
        QVERIFY2(r.lines.first().endsWith(QStringLiteral(" -> CANCEL")), qPrintable(r.lines.first()));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(testfiles::readAll(period(QStringLiteral("MXZ"))), QByteArray("OLD MXZ\r\n"));
        QVERIFY(!QFileInfo::exists(period(DetailLedgerWorkbookName())));
        QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("/2006年2月/MXZ")));
    }

    // A month without vouchers: the question names the missing store. Cancel writes nothing; OK
    // carries every listed account's record unchanged.
    void monthWithoutVouchers_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("Cancel") << false;
        QTest::newRow("OK") << true;
    }
    void monthWithoutVouchers()
    {
        QFETCH(bool, goOn);
        QVERIFY(QFile::remove(period(QStringLiteral("SR"))));
        testfiles::writeAll(period(QStringLiteral("MXZ")), "OLD MXZ\r\n");
        const testfiles::ProgramRun r = run(QStringLiteral("2.7"), {goOn ? "--ok" : "--cancel"});
        // A line break inside a box is printed as the two characters \n, which keeps each event on
        // one line. Giving both values to one arg() call fills %1 and %2 in one pass, so a percent
        // sign in the path can't be taken for a marker.
        QCOMPARE(r.lines.first(),
                 QStringLiteral("BOX 提示|本月的凭证库文件不存在：\\n%1\\n本月没有凭证时，继续做下去：按没有凭证做本项目，"
                                "各项余额照原样结转到下月。\\n本月有凭证时请点击取消，先在“凭证输入”里输入凭证，再做本项目。\\n"
                                "继续请点击确定,否则点击取消。 -> %2")
                     .arg(period(QStringLiteral("SR")), goOn ? "OK" : "CANCEL"));
        QCOMPARE(r.exitCode, 0);
        if (!goOn) {
            QCOMPARE(r.lines.size(), 1);
            QCOMPARE(testfiles::readAll(period(QStringLiteral("MXZ"))), QByteArray("OLD MXZ\r\n"));
            QVERIFY(!QFileInfo::exists(period(DetailLedgerWorkbookName())));
            return;
        }
        QCOMPARE(r.lines.last(), QStringLiteral("RESTART"));
        // With nothing to add, the new file must equal February's to the byte.
        QCOMPARE(testfiles::readAll(period(QStringLiteral("MXZ"))), testfiles::readAll(folder() + QStringLiteral("/2006年2月/MXZ")));
        // Neither account moved, so both are listed below 未发生数 with their old figures, and the
        // month's totals are 0.
        QCOMPARE(SheetRows(period(DetailLedgerWorkbookName())),
                 QStringList({"", "E=本月总计 F=0 G=0", "C=未发生数", "B=501 C=管理费用 F=2000 G=0 H=2000",
                              "B=601 C=主营业务收入 F=0 G=5000 H=-5000"}));
    }

    void stockExport()
    {
        const testfiles::ProgramRun r = run(QStringLiteral("2.11"), {"--ok"});
        QCOMPARE(r.lines, QStringList({"BOX 提示|准备完毕！ -> OK", "START gedit " + kczb()}));
        QCOMPARE(r.exitCode, 0);
        // Only the 135, 1350 and 1352 rows are exported, with codes padded to five digits. The
        // third column is the number by date: the voucher of 215 comes first in the store but is
        // number 4.
        QCOMPARE(testfiles::readAll(kczb()), ledrintest::gbk(QStringLiteral("代号    日期    凭证号   科目")) +
                                                 "\r\n"
                                                 "00001   00215   00004   00135\r\n"
                                                 "00002   00201   00001   01350\r\n"
                                                 "00002   00201   00001   01352\r\n");
    }

    void failuresKeepTheOldFiles_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("box");
        QTest::newRow("ledger without template") << "2.7" << "template" << "BOX 提示!|";
        // %SR and %ROOT are filled in by the test, because Qt Test calls the data function before
        // init() makes the folder.
        QTest::newRow("export without store") << "2.11" << "store" << "BOX 提示!|%SR\\n文件不存在! -> OK";
        QTest::newRow("export without Stockel") << "2.11" << "Stockel" << "BOX 提示!|找不到Stockel文件夹：\\n%ROOT/Stockel -> OK";
    }
    void failuresKeepTheOldFiles()
    {
        QFETCH(QString, item);
        QFETCH(QString, spoil);
        QFETCH(QString, box);
        testfiles::writeAll(period(QStringLiteral("MXZ")), "OLD MXZ\r\n");
        if (spoil == "template")
            QVERIFY(QFile::remove(folder() + QStringLiteral("/代码/") + DetailLedgerTemplateName()));
        if (spoil == "store")
            QVERIFY(QFile::remove(period(QStringLiteral("SR"))));
        // The else belongs to this condition alone, so the template and store rows also get an old
        // KCZB to keep.
        if (spoil == "Stockel")
            QVERIFY(QDir(root() + QStringLiteral("/Stockel")).removeRecursively());
        else {
            QVERIFY(QDir().mkpath(QFileInfo(kczb()).path()));
            testfiles::writeAll(kczb(), "OLD KCZB\r\n");
        }
        const QByteArray oldKczb = testfiles::readAll(kczb());

        const testfiles::ProgramRun r = run(item, {"--ok"});
        // The failure box is the only event: nothing is started and there is no restart. The exit
        // code is still 0, so only the box tells of the failure.
        QCOMPARE(r.lines.size(), 1);
        const QString expected = QString(box).replace("%SR", period(QStringLiteral("SR"))).replace("%ROOT", root());
        QVERIFY2(r.lines.first().startsWith(expected), qPrintable(r.lines.first()));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(testfiles::readAll(period(QStringLiteral("MXZ"))), QByteArray("OLD MXZ\r\n"));
        QCOMPARE(testfiles::readAll(kczb()), oldKczb);
        QVERIFY(!QFileInfo::exists(period(DetailLedgerWorkbookName())));
        // The export must not create a missing Stockel folder itself.
        if (spoil == "Stockel")
            QVERIFY(!QFileInfo::exists(root() + QStringLiteral("/Stockel")));
    }
};

// No GUI application is needed here, as the windows live in the ledrin-run process.
QTEST_GUILESS_MAIN(TestDetailStockRuns)
#include "test_detail_stock_runs.moc"
