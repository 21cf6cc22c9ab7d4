// The report workbook of the month's per-item results: which items go where, their cells, the
// lay-out of 58 item lines to an A4 landscape page, and the run that saves it and restarts.
#include "inventory/costing/report_runs.h"
#include "inventory/costing/report_workbook.h"
#include "inventory/entry/detail_line.h"
#include "platform/desktop.h"
#include "platform/processes.h"
#include "stockel_test_support.h"

using namespace stockel;
using namespace stockeltest;
using platform::Answer;
using platform::BorderWeight;
using platform::CapturedDesktop;
using platform::CellRange;
using platform::LineStyle;
using platform::ScriptedDialogs;
using platform::Side;

namespace {

// Items I1, I2 ... each with an opening quantity, so each is listed.
void listItems(StockelState& state, int count, const QString& prefix = QStringLiteral("I"))
{
    for (int i = 1; i <= count; ++i) {
        const size_t at = static_cast<size_t>(i);
        state.BaoJiaRows[at] = {QString::number(i), prefix + QString::number(i), QStringLiteral("件"), QStringLiteral("个")};
        state.JieGuoSYJCRows[at][ShuLiang] = QStringLiteral("1");
    }
    state.BaoJiaCount = count;
}

// Cells of a sheet row from A to AA.
QString sheetRow(const platform::Sheet& sheet, int row) { return stockeltest::sheetRow(sheet, row, 1, 27); }

QString line(const platform::BorderLine& l)
{
    if (l.style == LineStyle::None)
        return QStringLiteral("none");
    return l.weight == BorderWeight::Thin ? QStringLiteral("thin") : l.weight == BorderWeight::Hairline ? QStringLiteral("hair") : QStringLiteral("other");
}

// A cell's left, top, right and bottom lines.
QString borders(const platform::Sheet& sheet, int row, int column)
{
    const platform::CellStyle& s = sheet.style(row, column);
    return QStringList{line(s.border(Side::Left)), line(s.border(Side::Top)), line(s.border(Side::Right)),
                       line(s.border(Side::Bottom))}.join(QLatin1Char(' '));
}

QStringList mergeAddresses(const platform::Sheet& sheet)
{
    QStringList out;
    for (const CellRange& m : sheet.merges())
        out << platform::RangeAddress(m);
    out.sort();
    return out;
}

// A result file of one line per item A1, B-200, C3: quantity, price and amount each.
QByteArray resultFile(const char* a1, const char* b200, const char* c3)
{
    return gbk(QStringLiteral("    1 A1 螺丝 个 %1 0.00 0\r\n    2 B-200 钢板 张 %2 0.00 0\r\n    3 C3 油漆 桶 %3 0.00 0\r\n")
                   .arg(QString::fromUtf8(a1), QString::fromUtf8(b200), QString::fromUtf8(c3)));
}

}  // namespace

class TestReportWorkbook : public QObject {
    Q_OBJECT
private slots:
    // Item lines are padded to whole pages of 58; a full page gains an empty one.
    void pages_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("lastRow");
        QTest::newRow("none") << 0 << 60;
        QTest::newRow("3") << 3 << 60;
        QTest::newRow("57") << 57 << 60;
        QTest::newRow("58") << 58 << 118;
        QTest::newRow("59") << 59 << 118;
        QTest::newRow("116") << 116 << 176;
    }
    void pages()
    {
        QFETCH(int, lines);
        QFETCH(int, lastRow);
        QCOMPARE(ReportLastRow(lines), lastRow);
        MonthFolders mf;
        listItems(mf.state, lines);
        platform::Workbook book = ReportWorkbook(mf.state);
        const platform::Sheet& sheet = *book.sheet(u"sheet1");
        QCOMPARE(sheet.pageSetup().printArea, (CellRange{1, 1, lastRow, 27}));
        if (lines > 0)
            QCOMPARE(sheet.value(lines + 2, 1), platform::CellValue::Text(QStringLiteral("I%1").arg(lines)));
        QVERIFY(sheet.value(lines + 3, 1).isEmpty());
        // Each page: its gap columns merged, a thin line under its last row, the next page
        // beginning below it, rows 9 points high.
        QStringList gaps;
        QList<int> breaks;
        for (int end = 60; end <= lastRow; end += 58) {
            for (const char* column : {"H", "M", "R", "W"})
                gaps << QStringLiteral("%1%2:%1%3").arg(QLatin1String(column)).arg(end == 60 ? 1 : end - 57).arg(end);
            if (end < lastRow)
                breaks << end + 1;
        }
        QCOMPARE(sheet.pageBreakRows, breaks);
        QStringList merges = mergeAddresses(sheet);
        for (const QString& g : gaps)
            QVERIFY2(merges.removeOne(g), qPrintable(g));
        QCOMPARE(merges.size(), 8);  // the headings
        for (int end = 60; end <= lastRow; end += 58) {
            QCOMPARE(line(sheet.style(end, 5).border(Side::Bottom)), QStringLiteral("thin"));
            QCOMPARE(line(sheet.style(end, 1).border(Side::Left)), QStringLiteral("thin"));
            QCOMPARE(line(sheet.style(end - 1, 5).border(Side::Bottom)), QStringLiteral("hair"));
        }
        QCOMPARE(sheet.rowHeight(lastRow), 9.0);
        QVERIFY(!sheet.hasRowHeight(lastRow + 1));
        // The other sheet has the heading and one empty page.
        QCOMPARE(book.sheet(u"sheet2")->pageSetup().printArea, (CellRange{1, 1, 60, 27}));
    }

    // Codes beginning "YL" go to Sheet2, tested on their first two characters as they stand.
    void sheetByCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("YL") << "YL" << "Sheet2";
        QTest::newRow("YL-01") << "YL-01" << "Sheet2";
        QTest::newRow("lower case") << "yl1" << "Sheet1";
        QTest::newRow("one character") << "Y" << "Sheet1";
        QTest::newRow("YL later") << "AYL" << "Sheet1";
        QTest::newRow("blank second") << "Y L" << "Sheet1";
    }
    void sheetByCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, sheet);
        MonthFolders mf;
        listItems(mf.state, 1);
        mf.state.BaoJiaRows[1].Daihao = code;
        platform::Workbook book = ReportWorkbook(mf.state);
        for (const char16_t* name : {u"Sheet1", u"Sheet2"})
            QCOMPARE(book.sheet(name)->value(3, 1), QString::fromUtf16(name) == sheet ? platform::CellValue::Text(code)
                                                                                      : platform::CellValue());
    }

    // Items with any quantity are listed; each figure only when its value is not 0; tax and
    // remarks stay empty.
    void cells()
    {
        MonthFolders mf;
        StockelState& s = mf.state;
        s.JieGuoSYJCRows[1] = row({"1", "A1", "螺丝", "个", "0", "5.000000000", "0.00", "0.00"});  // price kept, no stock
        s.JieGuoBYJCRows[1] = row({"1", "A1", "螺丝", "个", "4", "2.5", "10", ""});
        s.JieGuoBYGRRows[2] = row({"2", "B-200", "钢板", "张", "0", "9.000000000", "0.00", "0.00"});  // not listed
        s.JieGuoBYGRRows[3] = row({"3", "C3", "油漆", "桶", "2", "5.250000000", "10.50", "0.00"});
        s.JieGuoBYHYRows[3] = row({"3", "C3", "油漆", "桶", "-1", "5.25", "-5.25", "0.00"});
        platform::Workbook book = ReportWorkbook(s);
        const platform::Sheet& sheet = *book.sheet(u"sheet1");
        QCOMPARE(sheetRow(sheet, 3), QStringLiteral("'A1'|'螺丝'|'个'||5||||||||||||||4|2.5|10||||||"));
        QCOMPARE(sheetRow(sheet, 4), QStringLiteral("'C3'|'油漆'|'桶'||||||2|5.25|10.5|||-1|5.25|-5.25|||||||||||"));
        QCOMPARE(sheetRow(sheet, 5), QString(26, QLatin1Char('|')));
    }

    // One sheet's lay-out as the report prints it.
    void layout()
    {
        MonthFolders mf;
        listItems(mf.state, 3);
        platform::Workbook book = ReportWorkbook(mf.state);
        const platform::Sheet& sheet = *book.sheet(u"sheet1");

        platform::PageSetup page;
        page.printTitleRows = CellRange::Rows(1, 2);
        page.printArea = CellRange{1, 1, 60, 27};
        page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 0.275590551181102 * 72;
        page.headerMargin = page.footerMargin = 0;
        page.orientation = platform::PageOrientation::Landscape;
        page.paperSize = 9;
        page.zoom = 0;
        page.fitWide = 1;
        page.fitTall = 0;
        QCOMPARE(sheet.pageSetup(), page);
        QVERIFY(sheet.pageBreakPreview);

        const platform::CellStyle& cell = sheet.style(30, 10);
        QCOMPARE(cell.font.family, QStringLiteral("宋体"));
        QCOMPARE(cell.font.size, 6.0);
        QCOMPARE(cell.alignment.horizontal, platform::HAlign::Center);
        QCOMPARE(cell.alignment.vertical, platform::VAlign::Center);
        QCOMPARE(borders(sheet, 30, 10), QStringLiteral("hair hair hair hair"));
        QCOMPARE(borders(sheet, 30, 1), QStringLiteral("thin hair hair hair"));
        QCOMPARE(borders(sheet, 30, 27), QStringLiteral("hair hair thin hair"));
        QCOMPARE(borders(sheet, 60, 5), QStringLiteral("hair hair hair thin"));
        QCOMPARE(line(sheet.style(60, 40).border(Side::Bottom)), QStringLiteral("thin"));  // the whole row
        QCOMPARE(borders(sheet, 1, 4), QStringLiteral("hair thin hair hair"));  // D1:G1 merged
        // The amounts of the four groups as money and the prices to at most six decimals, down to
        // the last row of the print area; quantities as the files hold them.
        QStringList formats;
        for (int c : {4, 5, 6, 10, 11, 15, 16, 20, 21})
            formats << sheet.style(60, c).numberFormat;
        const QString price = QStringLiteral("#,##0.00####");
        QCOMPARE(formats, (QStringList{"General", price, "#,##0.00", price, "#,##0.00", price, "#,##0.00", price, "#,##0.00"}));

        QCOMPARE(mergeAddresses(sheet), (QStringList{"A1:A2", "B1:B2", "C1:C2", "D1:G1", "H1:H60", "I1:L1", "M1:M60",
                                                     "N1:Q1", "R1:R60", "S1:V1", "W1:W60", "X1:AA1"}));
        const platform::CellStyle& unit = sheet.style(1, 3);
        QVERIFY(unit.alignment.wrapText);
        QCOMPARE(unit.alignment.vertical, platform::VAlign::Bottom);
        QVERIFY(!sheet.style(1, 2).alignment.wrapText);
        QCOMPARE(sheetRow(sheet, 1), QStringLiteral("'编号'|'名         称'|'单位'|'上月结存'|||||'本月购入'|||||'本月耗用'|||||"
                                                     "'本月结存'|||||'备    注'|||"));
        const QString words = QStringLiteral("'数量'|'单价'|'金额'|'税额'");
        QCOMPARE(sheetRow(sheet, 2), QStringLiteral("|||%1||%1||%1||%1||%1").arg(words));

        QList<double> widths;
        for (int c = 1; c <= 27; ++c)
            widths << sheet.columnWidth(c);
        QCOMPARE(widths, (QList<double>{3.5, 12, 1.5, 4.7, 6.2, 6, 3, 0.3, 4.7, 6.2, 6, 3, 0.3, 4.7, 6.2, 6, 3, 0.3,
                                        4.7, 6.2, 6, 3, 0.3, 4.7, 6.2, 6, 3}));
        for (int r : {1, 2, 3, 60})
            QCOMPARE(sheet.rowHeight(r), 9.0);
    }

    // The run reads the four result files again, saves under the entry mode's name, opens the
    // workbook, says so and restarts. The month's reports made under other modes' names stay as
    // they were, and the message says which report is this run's.
    void run_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("closingFile");
        QTest::addColumn<QStringList>("older");  // reports of the month made before
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("a1");  // A1's line, A to U
        const QString done = QStringLiteral("Stockel|报表输出完毕！");
        QTest::newRow("no entry mode") << "" << true << QStringList() << "库存表.xlsx" << QStringList{done}
                                       << "'A1'|'螺丝'|'个'|10|5|50|||30|5.5|165|||20|5.375|107.5|||20|5.375|107.5";
        QTest::newRow("after the purchase mode") << "本月购入" << true << QStringList() << "库存表本月购入.xlsx" << QStringList{done}
                                                 << "'A1'|'螺丝'|'个'|10|5|50|||30|5.5|165|||20|5.375|107.5|||20|5.375|107.5";
        QTest::newRow("no closing file") << "本月耗用" << false << QStringList() << "库存表本月耗用.xlsx"
                                         << QStringList{"提示！|<BYJC>文件不存在！", done}
                                         << "'A1'|'螺丝'|'个'|10|5|50|||30|5.5|165|||20|5.375|107.5|||||";
        QTest::newRow("beside older reports")
            << "" << true << QStringList{"库存表本月耗用.xlsx", "库存表本月购入.xlsx", "库存表.xlsx"} << "库存表.xlsx"
            << QStringList{done + QStringLiteral("\n这一次的报表是 库存表.xlsx；同一文件夹里的 库存表本月购入.xlsx、"
                                                 "库存表本月耗用.xlsx 是以前生成的，不是这一次的数字。")}
            << "'A1'|'螺丝'|'个'|10|5|50|||30|5.5|165|||20|5.375|107.5|||20|5.375|107.5";
    }
    void run()
    {
        QFETCH(QString, mode);
        QFETCH(bool, closingFile);
        QFETCH(QStringList, older);
        QFETCH(QString, file);
        QFETCH(QStringList, boxes);
        QFETCH(QString, a1);
        MonthFolders mf;
        for (const QString& name : older)
            writeAll(mf.current(QStringLiteral("报表/") + name), "older");
        mf.state.LuRuMoShi = mode;
        writeAll(mf.current(QStringLiteral("结果/JieGuo.SYJC")), resultFile("10 5.000000000 50.00", "0 0 0.00", "0 0 0.00"));
        writeAll(mf.current(QStringLiteral("结果/JieGuo.BYGR")), resultFile("30 5.5 165.00", "0 0 0.00", "0 0 0.00"));
        writeAll(mf.current(QStringLiteral("结果/JieGuo.BYHY")), resultFile("20 5.375 107.50", "0 0 0.00", "0 0 0.00"));
        const QString closing = mf.current(QStringLiteral("结果/JieGuo.BYJC"));
        if (closingFile)
            writeAll(closing, resultFile("20 5.375 107.50", "0 0 0.00", "0 0 0.00"));
        ScriptedDialogs dialogs;
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        CapturedDesktop desktop;
        platform::CapturedProcesses processes;
        QVERIFY(ShengChengBaoBiao(mf.state));
        const QString path = mf.current(QStringLiteral("报表/") + file);
        QCOMPARE(ReportWorkbookPath(mf.state), path);
        QCOMPARE(shownBoxes(dialogs), boxes.replaceInStrings(QStringLiteral("<BYJC>"), closing));
        QCOMPARE(desktop.opened, QList<QString>{path});
        QCOMPARE(processes.restarts, 1);
        // The new Stockel hears which workbook is on show, to keep it in front (past the box
        // "报表输出完毕！" the bookkeeper answered).
        QCOMPARE(processes.restartNote, QStringLiteral("0 ") + path);

        platform::Workbook book;
        QVERIFY(platform::Workbook::Open(path, book));
        const platform::Sheet& sheet = *book.sheet(u"sheet1");
        QCOMPARE(sheetRow(sheet, 3).section(QLatin1Char('|'), 0, 20), a1);
        QVERIFY(sheet.value(4, 1).isEmpty());
        QCOMPARE(sheet.pageSetup().printArea, (CellRange{1, 1, 60, 27}));
        QCOMPARE(sheet.pageSetup().orientation, platform::PageOrientation::Landscape);
        QVERIFY(sheet.pageBreakPreview);
        QCOMPARE(book.sheet(u"sheet2")->merges().size(), 12);
        for (const QString& name : older)
            if (name != file)
                QCOMPARE(readAll(mf.current(QStringLiteral("报表/") + name)), QByteArray("older"));
    }

    // Lines typed in the grid but not saved are not dropped by the restart without a question:
    // OK restarts, Cancel keeps the program running with them, the report being written.
    void restartAsksWhenTheGridHoldsInput_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void restartAsksWhenTheGridHoldsInput()
    {
        QFETCH(bool, ok);
        MonthFolders mf;
        for (const char* file : {"结果/JieGuo.SYJC", "结果/JieGuo.BYGR", "结果/JieGuo.BYHY", "结果/JieGuo.BYJC"})
            writeAll(mf.current(QString::fromUtf8(file)), resultFile("1 1 1.00", "0 0 0.00", "0 0 0.00"));
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        dialogs.answer(ok ? Answer::Ok : Answer::Cancel);
        CapturedDesktop desktop;
        platform::CapturedProcesses processes;
        QVERIFY(ShengChengBaoBiao(mf.state, true));
        QCOMPARE(shownBoxes(dialogs),
                 (QStringList{"Stockel|报表输出完毕！",
                              "提示|输入表格里还有没有存盘的行。\n按“确定”重新启动Stockel，这些行不再保留；"
                              "按“取消”不重新启动，这些行留在表格里，可以用Ctrl+P存盘。\n"
                              "月末的汇总和计算以后再存盘的行，要重新做汇总和两个计算才进得了结果文件和结转，"
                              "报表、库存表也要重新生成。"}));
        QCOMPARE(dialogs.records()[1].buttons, platform::Buttons::OkCancel);
        QCOMPARE(processes.restarts, ok ? 1 : 0);
        QVERIFY(QFile::exists(mf.current(QStringLiteral("报表/库存表.xlsx"))));
    }

    // A report that cannot be saved is reported; Stockel does not restart.
    void saveRefused()
    {
        MonthFolders mf;
        const QString folder = mf.current(QStringLiteral("报表"));
        QVERIFY(QDir(folder).removeRecursively());
        writeAll(folder, "not a folder");
        writeAll(mf.current(QStringLiteral("结果/JieGuo.SYJC")), resultFile("1 1 1.00", "0 0 0.00", "0 0 0.00"));
        writeAll(mf.current(QStringLiteral("结果/JieGuo.BYHY")), resultFile("0 0 0.00", "0 0 0.00", "0 0 0.00"));
        writeAll(mf.current(QStringLiteral("结果/JieGuo.BYJC")), resultFile("1 1 1.00", "0 0 0.00", "0 0 0.00"));
        ScriptedDialogs dialogs;
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        CapturedDesktop desktop;
        platform::CapturedProcesses processes;
        QVERIFY(!ShengChengBaoBiao(mf.state));
        const QStringList boxes = shownBoxes(dialogs);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(QStringLiteral("错误|")) && boxes[0].contains(folder) &&
                     boxes[0].endsWith(QStringLiteral("报表没有生成。")),
                 qPrintable(boxes[0]));
        QVERIFY(desktop.opened.isEmpty());
        QCOMPARE(processes.restarts, 0);
        QCOMPARE(readAll(folder), QByteArray("not a folder"));
    }
};

QTEST_GUILESS_MAIN(TestReportWorkbook)
#include "test_report_workbook.moc"
