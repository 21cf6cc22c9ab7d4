// The statement workbook's cells: the balance-sheet cell map, and what each sheet receives from
// the month's figures (and what keeps the template's content).
#include "accounting/statements/statement_workbook.h"
#include "accounting/statements/trial_balance.h"

#include "platform/workbook_file_name.h"

#include <QTest>

namespace {

QString CellText(const platform::Sheet& sheet, QStringView address)
{
    const platform::CellValue v = sheet.value(address);
    return v.isNumber() ? QString::number(v.number(), 'g', 15) : v.text();
}

BaoBiao Figures()
{
    BaoBiao b;
    b.QiMoShu.assign(59, QString());
    b.BenYueShu.assign(18, QString());
    return b;
}

}  // namespace

class TestStatementWorkbook : public QObject {
    Q_OBJECT
private slots:
    void balanceSheetCells()
    {
        // Lines 1..58 in order, as the template's rows lie.
        const QString expected = QStringLiteral(
            "E6 E7 E8 E9 E10 E11 E12 E13 E14 E15 E16 E17 E18 E19 E21 E23 E25 E26 E27 E28 E29 E30 E31 E33 E34 E36 E38 "
            "E40 E41 I6 I7 I8 I9 I10 I11 I12 I13 I14 I15 I16 I17 I18 I20 I22 I23 I24 I25 I26 I28 I30 I32 I34 I35 I36 "
            "I37 I38 I39 I41");
        QStringList cells;
        for (int line = 1; line <= 58; ++line)
            cells << ZiChanFuZhaiCell(line);
        QCOMPARE(cells.join(QLatin1Char(' ')), expected);
        QCOMPARE(ZiChanFuZhaiCell(0), QString());
        QCOMPARE(ZiChanFuZhaiCell(59), QString());
    }

    // The shipped template names each line in the row the run writes it to: its 行次 beside the
    // end-of-period cell (C for column E, G for column I; C on the income statement); the
    // statements print on one page each, the trial balance one page wide.
    void shippedTemplateMatchesTheCells()
    {
        platform::Workbook book;
        const QString name = QStringLiteral(QUILLET_TEST_DATA_DIR "/../../../data/ledrin/代码/会计报表模板.xls");
        const platform::WorkbookStatus s = platform::Workbook::Open(platform::WorkbookFileName(name), book);
        QVERIFY2(s, qPrintable(s.error));
        const platform::Sheet* bs = book.sheet(u"资产负债表");
        const platform::Sheet* is = book.sheet(u"损益表");
        QVERIFY(book.sheet(u"平衡表") && bs && is);
        for (const platform::Sheet* statement : {bs, is}) {
            const platform::PageSetup& page = statement->pageSetup();
            QVERIFY2(page.zoom == 0 && page.fitWide == 1 && page.fitTall == 1, "each statement prints on one page");
        }
        // The trial balance grows with the chart: one page wide, its headings on every page.
        const platform::PageSetup& tb = book.sheet(u"平衡表")->pageSetup();
        QVERIFY2(tb.zoom == 0 && tb.fitWide == 1 && tb.fitTall == 0, "as many pages tall as needed");
        QCOMPARE(tb.printTitleRows, platform::CellRange::Rows(1, 2));
        for (int line = 1; line <= 58; ++line) {
            const QString cell = ZiChanFuZhaiCell(line);
            const QString beside = QString(cell.at(0) == u'E' ? u'C' : u'G') + cell.mid(1);
            QCOMPARE(bs->value(beside).number(), double(line));
            QVERIFY(bs->value(cell).isEmpty());
        }
        for (int line = 1; line <= 17; ++line) {
            QCOMPARE(is->value(line + 4, 3).number(), double(line));
            QVERIFY(!is->value(line + 4, 1).text().isEmpty());
        }
    }

    void trialBalanceSheet()
    {
        BaoBiao b = Figures();
        b.PingHengBiao = {
            {"101", "现金", "1000", "0", "", "", "1000", ""},      // opening only: E, F empty
            {"102", "银行存款", "", "", "", "", "", ""},           // nothing: not written
            {"122", "应收账款", "", "", "0", "0.3", "-0.3", ""},   // a credit of 0.30 alone
            {"", "合计:", "1000", "0", "0", "0.3", "999.7", "0"},
            {"", "空组", "", "", "", "", "", ""},
        };
        b.accountRows = 3;
        platform::Sheet sheet(QStringLiteral("平衡表"));
        sheet.setTyped(u"E3", QStringLiteral("模板"));  // cleared by the row's empty field
        sheet.setTyped(u"A6", QStringLiteral("模板"));  // below the rows: kept
        FillPingHengBiao(sheet, b, 2);
        QCOMPARE(CellText(sheet, u"A1"), QStringLiteral("2月平衡表"));
        QCOMPARE(CellText(sheet, u"B2"), QStringLiteral("2月"));
        QStringList rows;
        for (int r = 3; r <= 6; ++r) {
            QStringList cells;
            for (int c = 1; c <= 8; ++c) {
                const platform::CellValue v = sheet.value(r, c);
                cells << (v.isNumber() ? QString::number(v.number(), 'g', 15) : v.text());
            }
            rows << cells.join(QLatin1Char('|'));
        }
        QCOMPARE(rows, QStringList({"101|现金|1000|0|||1000|", "122|应收账款|||0|0.3|-0.3|", "|合计:|1000|0|0|0.3|999.7|0",
                                    "模板|||||||"}));
        QVERIFY(sheet.value(3, 1).isNumber());  // a code typed in becomes a number
    }

    void balanceSheetAndIncomeStatement()
    {
        BaoBiao b = Figures();
        b.QiMoShu[1] = QStringLiteral("-1500");
        b.QiMoShu[2] = QStringLiteral("0");
        b.QiMoShu[58] = QStringLiteral("12.5");
        b.BenYueShu[1] = QStringLiteral("0");
        b.BenYueShu[17] = QStringLiteral("5");
        std::vector<QString> year(18);
        year[1] = QStringLiteral("2000");
        year[17] = QStringLiteral("0");
        platform::Sheet bs(QStringLiteral("资产负债表"));
        for (const char16_t* cell : {u"E7", u"D6", u"H41"})
            bs.setTyped(cell, QStringLiteral("模板"));
        FillZiChanFuZhaiBiao(bs, b);
        QCOMPARE(CellText(bs, u"E6"), QStringLiteral("-1500"));
        QCOMPARE(CellText(bs, u"E7"), QStringLiteral("模板"));  // line 2 is 0
        QCOMPARE(CellText(bs, u"I41"), QStringLiteral("12.5"));
        QCOMPARE(CellText(bs, u"D6"), QStringLiteral("模板"));  // start of year: never written
        QCOMPARE(CellText(bs, u"H41"), QStringLiteral("模板"));

        platform::Sheet is(QStringLiteral("损益表"));
        for (const char16_t* cell : {u"D5", u"E21"})
            is.setTyped(cell, QStringLiteral("模板"));
        FillSunYiBiao(is, b, year);
        QCOMPARE(CellText(is, u"D5"), QStringLiteral("模板"));
        QCOMPARE(CellText(is, u"E5"), QStringLiteral("2000"));
        QCOMPARE(CellText(is, u"D21"), QStringLiteral("5"));
        QCOMPARE(CellText(is, u"E21"), QStringLiteral("模板"));
    }
};

QTEST_GUILESS_MAIN(TestStatementWorkbook)
#include "test_statement_workbook.moc"
