// The shipped ledger templates: one style for the detail, receivable and payable ledgers and the
// year-to-date workbook, as the starter maker builds them.
#include "accounting/ledgers/detail_ledger_run.h"
#include "accounting/ledgers/ledger_templates.h"
#include "platform/workbook.h"
#include "platform/workbook_file_name.h"

#include <QDir>
#include <QTest>

namespace {

QString shipped(const QString& name)
{
    return QDir::cleanPath(QStringLiteral(QUILLET_TEST_DATA_DIR "/../../../data/ledrin/代码/")
                           + platform::WorkbookFileName(name));
}

}  // namespace

class TestLedgerTemplates : public QObject {
    Q_OBJECT
private slots:
    // Each prints on A4 landscape with 0.75" margins, one page wide and as many tall as its
    // lines need, its two heading rows on every page, the title in 宋体; each sheet is named as
    // the runs name it ("sheet1" saved as "Sheet1", under which LibreOffice repeats the heading
    // rows), and the shipped file is the maker's.
    void oneStyle_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("titleColumn");
        QTest::newRow("detail") << DetailLedgerTemplateName() << "Sheet1" << 2;
        QTest::newRow("receivable") << "分类账模板应收款.xls" << "Sheet1" << 1;
        QTest::newRow("payable") << "分类账模板应付款.xls" << "Sheet1" << 1;
        QTest::newRow("year to date") << "应收应付本年累计模板.xls" << "应付账款" << 1;
    }
    void oneStyle()
    {
        QFETCH(QString, file);
        QFETCH(QString, sheet);
        QFETCH(int, titleColumn);
        platform::Workbook book;
        const platform::WorkbookStatus opened = platform::Workbook::Open(shipped(file), book);
        QVERIFY2(opened, qPrintable(opened.error));
        const platform::Sheet* s = nullptr;
        for (int i = 0; i < book.sheetCount(); ++i)
            if (book.sheetAt(i)->name() == sheet)  // the exact name
                s = book.sheetAt(i);
        QVERIFY2(s, qPrintable(sheet));

        const platform::PageSetup& page = s->pageSetup();
        QCOMPARE(page.paperSize, 9);
        QCOMPARE(page.orientation, platform::PageOrientation::Landscape);
        QVERIFY(page.zoom == 0 && page.fitWide == 1 && page.fitTall == 0);
        QCOMPARE(page.printTitleRows, platform::CellRange::Rows(1, 2));
        for (double margin : {page.leftMargin, page.rightMargin, page.topMargin, page.bottomMargin})
            QCOMPARE(margin, 54.0);
        QCOMPARE(s->style(1, titleColumn).font.family, QStringLiteral("宋体"));

        const platform::Workbook made = file == DetailLedgerTemplateName()
                                            ? DetailLedgerTemplate()
                                        : file.contains(QStringLiteral("本年累计"))
                                            ? YearToDateTemplate()
                                            : CompanyLedgerTemplate(QStringLiteral("应收款三栏明细账"));
        QCOMPARE(page, made.sheet(sheet)->pageSetup());
    }
};

QTEST_GUILESS_MAIN(TestLedgerTemplates)
#include "test_ledger_templates.moc"
