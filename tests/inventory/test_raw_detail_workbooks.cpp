#include "inventory/costing/raw_detail_workbooks.h"
#include "inventory/costing/result_workbook.h"
#include "platform/desktop.h"
#include "platform/processes.h"

#include <QCryptographicHash>
#include "stockel_test_support.h"

using namespace stockel;
using namespace stockeltest;
using platform::Answer;
using platform::CapturedDesktop;
using platform::ScriptedDialogs;

namespace {

// Rows 1 and 3 have quantities, row 2 none.
const char* const kSmallMonth = "    1 A1 螺丝 个 4 2.500000000 10.00 1.30 7\r\n"
                                "    2 B-200 钢板 张 0 3.000000000 0.00 0.00 8\r\n"
                                "    3 C3 油漆 桶 -2.5 0.333333333 1.00 0.00 9\r\n";

// Each filled row of a sheet as "row:A|B|...|I" (numbers bare, texts in single quotes) and,
// where the row is formatted as text, "@" after it.
QStringList cells(const platform::Sheet& sheet)
{
    QStringList rows;
    for (int r = 1; r <= sheet.lastRow(); ++r) {
        QStringList row;
        for (int c = 1; c <= 9; ++c) {
            const platform::CellValue v = sheet.value(r, c);
            row << (v.isNumber() ? QString::number(v.number(), 'g', 15)
                    : v.isText() ? QLatin1Char('\'') + v.text() + QLatin1Char('\'')
                                 : QString());
        }
        QString line = QString::number(r) + QLatin1Char(':') + row.join(QLatin1Char('|'));
        if (sheet.style(r, 1).numberFormat == QStringLiteral("@"))
            line += QStringLiteral(" @");
        rows << line;
    }
    return rows;
}

const QString kHeadingCells = QStringLiteral("1:'序号'|'编号'|'名         称'|'单位'|'数量'|'单价'|'金额'|'税额'|");

struct Export {
    bool (*run)(StockelState&);
    const char* detail;
    const char* workbook;
};
const Export kExports[] = {
    {ShangYueJieCunExcel, "明细/MingXi.SYJC", "明细/上月结存.xlsx"},
    {BenYueGouRuExcel, "明细/MingXi.BYGR", "明细/本月购入.xlsx"},
    {BenYueHaoYongExcel, "明细/MingXi.BYHY", "明细/本月耗用.xlsx"},
};

}  // namespace

class TestRawDetailWorkbooks : public QObject {
    Q_OBJECT
private slots:
    // Each single-sheet export of the small month, read back from the saved file: table row i
    // in sheet row i + 1, the empty row left, numeric texts entered as numbers.
    void singleSheet_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("上月结存") << 0;
        QTest::newRow("本月购入") << 1;
        QTest::newRow("本月耗用") << 2;
    }
    void singleSheet()
    {
        QFETCH(int, kind);
        const Export& e = kExports[kind];
        MonthFolders mf;
        ScriptedDialogs dialogs;
        CapturedDesktop desktop;
        writeAll(mf.current(QString::fromUtf8(e.detail)), gbk(kSmallMonth));

        QVERIFY(e.run(mf.state));
        QVERIFY(dialogs.records().isEmpty());
        const QString path = mf.current(QString::fromUtf8(e.workbook));
        QCOMPARE(desktop.opened, QList<QString>{path});
        platform::Workbook saved;
        QVERIFY(platform::Workbook::Open(path, saved));
        QCOMPARE(saved.sheetCount(), 3);
        QVERIFY(saved.sheet(u"sheet1"));
        QCOMPARE(cells(*saved.sheet(u"sheet1")),
                 (QStringList{kHeadingCells, QStringLiteral("2:1|'A1 '|'螺丝'|'个'|4|2.5|10|1.3|7"), QStringLiteral("3:||||||||"),
                              QStringLiteral("4:3|'C3 '|'油漆'|'桶'|-2.5|0.333333333|1|0|9")}));
    }

    // The three files on three sheets, every written row formatted as text before it is
    // filled, so every cell keeps its text; the code with a blank on either side.
    void threeSheets()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        CapturedDesktop desktop;
        writeAll(mf.current(QStringLiteral("明细/MingXi.SYJC")), gbk("    1 A1 螺丝 个 10 5.000000000 50.00 0.00 0\r\n"));
        writeAll(mf.current(QStringLiteral("明细/MingXi.BYGR")), gbk(kSmallMonth));
        writeAll(mf.current(QStringLiteral("明细/MingXi.BYHY")), QByteArray());

        QVERIFY(JieCunGouRuHaoYongExcel(mf.state));
        QVERIFY(dialogs.records().isEmpty());
        const QString path = mf.current(QStringLiteral("明细/结存购入耗用.xlsx"));
        QCOMPARE(desktop.opened, QList<QString>{path});
        platform::Workbook saved;
        QVERIFY(platform::Workbook::Open(path, saved));
        QCOMPARE(saved.sheetCount(), 3);
        QCOMPARE(saved.sheetAt(0)->name(), QStringLiteral("上月结存"));
        QCOMPARE(saved.sheetAt(1)->name(), QStringLiteral("本月购入"));
        QCOMPARE(saved.sheetAt(2)->name(), QStringLiteral("本月耗用"));
        QCOMPARE(cells(*saved.sheetAt(0)),
                 (QStringList{kHeadingCells,
                              QStringLiteral("2:'1'|' A1 '|'螺丝'|'个'|'10'|'5.000000000'|'50.00'|'0.00'|'0' @")}));
        QCOMPARE(cells(*saved.sheetAt(1)),
                 (QStringList{kHeadingCells,
                              QStringLiteral("2:'1'|' A1 '|'螺丝'|'个'|'4'|'2.500000000'|'10.00'|'1.30'|'7' @"),
                              QStringLiteral("3:||||||||"),
                              QStringLiteral("4:'3'|' C3 '|'油漆'|'桶'|'-2.5'|'0.333333333'|'1.00'|'0.00'|'9' @")}));
        QCOMPARE(cells(*saved.sheetAt(2)), QStringList{kHeadingCells});
        // What it was made from: the three files' fingerprints.
        const auto sha1 = [](const QByteArray& bytes) {
            return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
        };
        QCOMPARE(saved.customProperties().value(kDetailRecord),
                 QStringLiteral("MingXi.SYJC=%1;MingXi.BYGR=%2;MingXi.BYHY=%3")
                     .arg(sha1(gbk("    1 A1 螺丝 个 10 5.000000000 50.00 0.00 0\r\n")), sha1(gbk(kSmallMonth)),
                          sha1(QByteArray())));
    }

    // A line of quantity 0 stays out of its sheet; when it holds an amount (which the summaries
    // count, and which the re-import would take out of the file with it) the export asks first,
    // naming it: Cancel writes nothing, OK writes the sheet without it.
    void amountsWithoutAQuantity_data()
    {
        QTest::addColumn<bool>("threeSheets");
        QTest::addColumn<bool>("ok");
        QTest::newRow("three sheets, cancelled") << true << false;
        QTest::newRow("three sheets, OK") << true << true;
        QTest::newRow("single sheet, cancelled") << false << false;
        QTest::newRow("single sheet, OK") << false << true;
    }
    void amountsWithoutAQuantity()
    {
        QFETCH(bool, threeSheets);
        QFETCH(bool, ok);
        MonthFolders mf;
        ScriptedDialogs dialogs;
        dialogs.answer(ok ? Answer::Ok : Answer::Cancel);
        CapturedDesktop desktop;
        const QString purchases = mf.current(QStringLiteral("明细/MingXi.BYGR"));
        writeAll(purchases, gbk(QString::fromUtf8(kSmallMonth) + QStringLiteral("    4 A1 螺丝 个 0 0.000000000 5.00 0.00 12\r\n")));
        if (threeSheets) {
            writeAll(mf.current(QStringLiteral("明细/MingXi.SYJC")), QByteArray());
            writeAll(mf.current(QStringLiteral("明细/MingXi.BYHY")), QByteArray());
        }
        const QString path = mf.current(threeSheets ? QStringLiteral("明细/结存购入耗用.xlsx") : QStringLiteral("明细/本月购入.xlsx"));

        QCOMPARE(threeSheets ? JieCunGouRuHaoYongExcel(mf.state) : BenYueGouRuExcel(mf.state), ok);
        const QString fate = threeSheets ? QStringLiteral("不写入工作簿；用这个工作簿“生成结存购入耗用文本”时，它们会从明细文件里去掉，"
                                                          "汇总不再计入它们的金额")
                                         : QStringLiteral("不写入工作簿");
        // The second line, B-200's, has no amount: nothing of it is lost.
        QCOMPARE(shownBoxes(dialogs).value(0),
                 QStringLiteral("提示|%1  下列各行的数量是0，金额却不是0，%2：\n第4行  代号 A1  数量 0  金额 5.00\n"
                                "要保留这些金额，请点“取消”，在“查看原始数据”里用编辑器改正这些行（填上数量，"
                                "或把金额并入同一产品有数量的一行），然后再导出。\n继续请点击确定,否则点击取消。")
                     .arg(purchases, fate));
        QCOMPARE(QFileInfo::exists(path), ok);
        if (!ok)
            return;
        platform::Workbook saved;
        QVERIFY(platform::Workbook::Open(path, saved));
        QCOMPARE(saved.sheetAt(threeSheets ? 1 : 0)->lastRow(), 4);
    }

    // The record's text and its reading; anything else is no record.
    void detailRecord()
    {
        const DetailFingerprints fingerprints{QStringLiteral("ab12"), QStringLiteral("-"), QStringLiteral("cd34")};
        const QString text = DetailRecordText(fingerprints);
        QCOMPARE(text, QStringLiteral("MingXi.SYJC=ab12;MingXi.BYGR=-;MingXi.BYHY=cd34"));
        QCOMPARE(DetailRecordOf(text), std::optional<DetailFingerprints>(fingerprints));
        for (const char* other : {"", "MingXi.SYJC=ab12;MingXi.BYGR=-", "MingXi.BYGR=ab12;MingXi.SYJC=-;MingXi.BYHY=cd34",
                                  "MingXi.SYJC=;MingXi.BYGR=-;MingXi.BYHY=cd34"})
            QCOMPARE(DetailRecordOf(QString::fromLatin1(other)), std::nullopt);
    }

    // A sheet of lines prints one page wide and as many tall as needed under its heading row,
    // with a code of 15 bytes and a name of 26 whole and the amounts as money; the cells keep
    // their values (above) and, on the three sheets, their text format.
    void linesPrintOnePageWide_data()
    {
        QTest::addColumn<QString>("workbook");
        QTest::addColumn<int>("sheet");
        QTest::newRow("per-item result") << "结果/本月购入.xlsx" << 0;
        QTest::newRow("single sheet") << "明细/本月购入.xlsx" << 0;
        QTest::newRow("three sheets") << "明细/结存购入耗用.xlsx" << 1;
    }
    void linesPrintOnePageWide()
    {
        QFETCH(QString, workbook);
        QFETCH(int, sheet);
        MonthFolders mf;
        ScriptedDialogs dialogs;
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        CapturedDesktop desktop;
        for (const char* file : {"明细/MingXi.SYJC", "明细/MingXi.BYGR", "明细/MingXi.BYHY"})
            writeAll(mf.current(QString::fromUtf8(file)), gbk(kSmallMonth));
        mf.state.JieGuoBYGRRows[1] = {"1", "A1", "螺丝", "个", "4", "2.500000000", "1234.50", "1.30", ""};
        if (workbook.startsWith(QStringLiteral("结果")))
            QVERIFY(SaveResultWorkbook(mf.state, mf.state.JieGuoBYGRRows, QStringLiteral("本月购入")));
        else if (sheet == 0)
            QVERIFY(BenYueGouRuExcel(mf.state));
        else
            QVERIFY(JieCunGouRuHaoYongExcel(mf.state));

        platform::Workbook saved;
        QVERIFY(platform::Workbook::Open(mf.current(workbook), saved));
        const platform::Sheet& s = *saved.sheetAt(sheet);
        const platform::PageSetup& page = s.pageSetup();
        QCOMPARE(page.orientation, platform::PageOrientation::Landscape);
        QVERIFY(page.zoom == 0 && page.fitWide == 1 && page.fitTall == 0);
        QCOMPARE(page.printTitleRows, platform::CellRange::Rows(1, 1));
        QVERIFY(s.columnWidth(2) >= 17);  // a code of 15 bytes and its blanks
        QVERIFY(s.columnWidth(3) >= 26);  // a name of 26 bytes
        QStringList formats;
        for (int c = 5; c <= 8; ++c)  // 数量 单价 金额 税额
            formats << s.style(2, c).numberFormat;
        if (sheet == 0) {
            QCOMPARE(formats, (QStringList{"General", "#,##0.00####", "#,##0.00", "#,##0.00"}));
        } else {
            QCOMPARE(formats, (QStringList{"@", "@", "@", "@"}));
            QCOMPARE(s.style(2, 7).alignment.horizontal, platform::HAlign::Right);
        }
    }

    // The readers' own messages and fallbacks come, and the export then holds what they read:
    // a missing opening-stock file gives the heading row only, a missing purchase file its rows
    // of no quantity; a blank line is passed over with a note, the lines after it exported too.
    void whatTheReadersLeave()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        CapturedDesktop desktop;
        platform::CapturedProcesses processes;
        qputenv("QUILLET_EDITOR", "edit");
        const QString consumption = mf.current(QStringLiteral("明细/MingXi.BYHY"));
        writeAll(consumption, gbk("    1 A1 螺丝 个 4 2.500000000 10.00 1.30 7\r\n\r\n    3 C3 油漆 桶 1 1 1 0 9\r\n"));
        for (int i = 0; i < 2; ++i)
            dialogs.answer(Answer::Ok);

        QVERIFY(JieCunGouRuHaoYongExcel(mf.state));
        qunsetenv("QUILLET_EDITOR");
        QCOMPARE(shownBoxes(dialogs),
                 (QStringList{QStringLiteral("提示！|") + mf.current(QStringLiteral("明细/MingXi.SYJC")) + QStringLiteral("文件不存在！"),
                              QStringLiteral("提示|") + consumption + QStringLiteral("  文件中第2行是空行，已跳过，其余各行照常读入。")}));
        QVERIFY(processes.starts.isEmpty());
        platform::Workbook saved;
        QVERIFY(platform::Workbook::Open(mf.current(QStringLiteral("明细/结存购入耗用.xlsx")), saved));
        QCOMPARE(cells(*saved.sheetAt(0)), QStringList{kHeadingCells});
        QCOMPARE(cells(*saved.sheetAt(1)), QStringList{kHeadingCells});
        QCOMPARE(cells(*saved.sheetAt(2)),
                 (QStringList{kHeadingCells, QStringLiteral("2:'1'|' A1 '|'螺丝'|'个'|'4'|'2.500000000'|'10.00'|'1.30'|'7' @"),
                              QStringLiteral("3:'3'|' C3 '|'油漆'|'桶'|'1'|'1'|'1'|'0'|'9' @")}));
    }

    // A month whose three-sheet workbook would hold more cells than a workbook read may have
    // (33,333 lines a file: ten cells a line, nine headings a sheet) is told before anything is
    // written: the re-import could not read it back. The earlier workbook stays as it was.
    void tooLargeToReadBack()
    {
        MonthFolders mf;
        QByteArray lines;
        for (int i = 1; i <= 33333; ++i)
            lines += QByteArray::number(i).rightJustified(5) + " A1 LS GE 1 2.000000000 2.00 0.00 0\r\n";
        for (const char* file : {"明细/MingXi.SYJC", "明细/MingXi.BYGR", "明细/MingXi.BYHY"})
            writeAll(mf.current(QString::fromUtf8(file)), lines);
        const QString path = mf.current(QStringLiteral("明细/结存购入耗用.xlsx"));
        writeAll(path, "earlier workbook");
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        CapturedDesktop desktop;
        QVERIFY(!JieCunGouRuHaoYongExcel(mf.state));
        QCOMPARE(shownBoxes(dialogs),
                 QStringList{QStringLiteral("提示！|三个明细文件共有99999行，导出的工作簿要有1000017个单元格，超过读入工作簿的上限"
                                            "1000000个（防止损坏的文件占满内存），“生成结存购入耗用文本”将不能读回它。\n"
                                            "工作簿“%1”没有生成，原来的工作簿也没有改动。这个月的明细请在“查看原始数据”里用编辑器改正。")
                                 .arg(path)});
        QCOMPARE(readAll(path), QByteArray("earlier workbook"));
        QVERIFY(desktop.opened.isEmpty());
    }

    // A detail file that cannot be read stops the export before a workbook is made; a workbook
    // that cannot be saved is reported with its name. Neither run counts as done.
    void failures()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        CapturedDesktop desktop;
        const QString bad = mf.current(QStringLiteral("明细/MingXi.BYGR"));
        writeAll(bad, "    1 A1 \xff\xff 10 5 50.00 0.00 0\r\n");
        dialogs.answer(Answer::Ok);
        QVERIFY(!BenYueGouRuExcel(mf.state));
        QCOMPARE(dialogs.records().size(), 1);
        QVERIFY(!QFile::exists(mf.current(QStringLiteral("明细/本月购入.xlsx"))));
        dialogs.clear();
        dialogs.answer(Answer::Ok);  // 上月结存 missing
        dialogs.answer(Answer::Ok);
        QVERIFY(!JieCunGouRuHaoYongExcel(mf.state));
        QCOMPARE(dialogs.records().size(), 2);
        QVERIFY(!QFile::exists(mf.current(QStringLiteral("明细/结存购入耗用.xlsx"))));

        const QString folderInTheWay = mf.current(QStringLiteral("明细/本月耗用.xlsx"));
        QVERIFY(QDir().mkpath(folderInTheWay));  // binds root too
        dialogs.clear();
        dialogs.answer(Answer::Ok);  // 本月耗用 missing
        dialogs.answer(Answer::Ok);
        QVERIFY(!BenYueHaoYongExcel(mf.state));
        QCOMPARE(dialogs.records().size(), 2);
        QCOMPARE(dialogs.records()[1].title, QStringLiteral("错误"));
        QVERIFY2(dialogs.records()[1].text.contains(folderInTheWay), qPrintable(dialogs.records()[1].text));
        QVERIFY(desktop.opened.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRawDetailWorkbooks)
#include "test_raw_detail_workbooks.moc"
