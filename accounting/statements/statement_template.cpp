#include "accounting/statements/statement_template.h"

using namespace platform;

namespace {

struct Named {
    int row;
    int line;  // 0: a heading of its own, no line number
    const char16_t* name;
};

// Left half of the balance sheet: assets, lines 1-29 (end of period in column E).
constexpr Named kAssets[] = {
    {5, 0, u"流动资产："},
    {6, 1, u"货币资金"},
    {7, 2, u"短期投资"},
    {8, 3, u"应收票据"},
    {9, 4, u"应收账款"},
    {10, 5, u"减：坏账准备"},
    {11, 6, u"应收账款净额"},
    {12, 7, u"预付账款"},
    {13, 8, u"其他应收款"},
    {14, 9, u"存货"},
    {15, 10, u"待摊费用"},
    {16, 11, u"待处理流动资产净损失"},
    {17, 12, u"一年内到期的长期债券投资"},
    {18, 13, u"其他流动资产"},
    {19, 14, u"流动资产合计"},
    {20, 0, u"长期投资："},
    {21, 15, u"长期投资"},
    {22, 0, u"固定资产："},
    {23, 16, u"固定资产原价"},
    {25, 17, u"减：累计折旧"},
    {26, 18, u"固定资产净值"},
    {27, 19, u"固定资产清理"},
    {28, 20, u"在建工程"},
    {29, 21, u"待处理固定资产净损失"},
    {30, 22, u"其他固定资产"},
    {31, 23, u"固定资产合计"},
    {32, 0, u"无形资产及递延资产："},
    {33, 24, u"无形资产"},
    {34, 25, u"递延资产"},
    {35, 0, u"其他长期资产："},
    {36, 26, u"其他长期资产"},
    {37, 0, u"递延税项："},
    {38, 27, u"递延税款借项"},
    {40, 28, u"待处理财产净损失"},
    {41, 29, u"资产总计"},
};

// Right half: liabilities and owners' equity, lines 30-58 (end of period in column I).
constexpr Named kClaims[] = {
    {5, 0, u"流动负债："},
    {6, 30, u"短期借款"},
    {7, 31, u"应付票据"},
    {8, 32, u"应付账款"},
    {9, 33, u"预收账款"},
    {10, 34, u"其他应付款"},
    {11, 35, u"应付工资"},
    {12, 36, u"应付福利费"},
    {13, 37, u"应交税金"},
    {14, 38, u"其他应交款"},
    {15, 39, u"预提费用"},
    {16, 40, u"一年内到期的长期负债"},
    {17, 41, u"其他流动负债"},
    {18, 42, u"流动负债合计"},
    {19, 0, u"长期负债："},
    {20, 43, u"长期借款"},
    {22, 44, u"应付债券"},
    {23, 45, u"长期应付款"},
    {24, 46, u"专项应付款"},
    {25, 47, u"其他长期负债"},
    {26, 48, u"长期负债合计"},
    {27, 0, u"递延税项："},
    {28, 49, u"递延税款贷项"},
    {30, 50, u"负债合计"},
    {32, 51, u"少数股东权益"},
    {33, 0, u"所有者权益："},
    {34, 52, u"实收资本"},
    {35, 53, u"资本公积"},
    {36, 54, u"盈余公积"},
    {37, 55, u"其中：法定公益金"},
    {38, 56, u"未分配利润"},
    {39, 57, u"所有者权益合计"},
    {41, 58, u"负债及所有者权益总计"},
};

// Income statement, lines 1-17 in rows 5-21 (month in D, year to date in E).
constexpr const char16_t* kIncomeLines[] = {
    u"一、主营业务收入", u"减：主营业务成本", u"主营业务税金及附加", u"二、主营业务利润",
    u"加：其他业务收入", u"减：其他业务支出", u"减：营业费用",       u"管理费用",
    u"财务费用",         u"三、营业利润",     u"加：投资收益",       u"营业外收支净额",
    u"补贴收入",         u"以前年度损益调整", u"四、利润总额",       u"减：所得税",
    u"五、净利润",
};

// The subtotal and total lines, each the sum or difference its name says of the lines above it
// ("#" stands for the column: start of year or end of period, month or year to date). The run
// writes a line's cell only when its figure is not 0, and no account of a bookkeeper's tables
// belongs to these lines, so the formulas stand; an account given one of them replaces its
// formula with the run's figure, after the run's question has named the line.
struct Total {
    int row;
    const char* formula;
};
constexpr Total kAssetTotals[] = {
    {11, "#9-#10"},                             // 应收账款净额 = 应收账款 - 坏账准备
    {19, "#6+#7+#8+SUM(#11:#18)"},              // 流动资产合计
    {26, "#23-#25"},                            // 固定资产净值 = 原价 - 累计折旧
    {31, "SUM(#26:#30)"},                       // 固定资产合计
    {41, "#19+#21+#31+#33+#34+#36+#38+#40"},    // 资产总计
};
constexpr Total kClaimTotals[] = {
    {18, "SUM(#6:#17)"},                        // 流动负债合计
    {26, "SUM(#20:#25)"},                       // 长期负债合计
    {30, "#18+#26+#28"},                        // 负债合计
    {39, "#34+#35+#36+#38"},                    // 所有者权益合计; 法定公益金 is part of 盈余公积
    {41, "#30+#32+#39"},                        // 负债及所有者权益总计
};
constexpr Total kIncomeTotals[] = {
    {8, "#5-#6-#7"},                            // 二、主营业务利润
    {14, "#8+#9-#10-#11-#12-#13"},              // 三、营业利润
    {19, "#14+#15+#16+#17+#18"},                // 四、利润总额
    {21, "#19-#20"},                            // 五、净利润
};

template <size_t N>
void Totals(Sheet& sheet, const Total (&totals)[N], std::initializer_list<int> columns)
{
    for (int column : columns)
        for (const Total& t : totals)
            sheet.cell(t.row, column).setFormula(QString::fromLatin1(t.formula).replace(u'#', ColumnName(column)));
}

const QString kMoney = QStringLiteral("#,##0.00");

QString Text(const char16_t* s) { return QString::fromUtf16(s); }

void Title(Sheet& sheet, const QString& address, const QString& text)
{
    Range r = sheet.range(address);
    r.merge();
    r.setValue(CellValue::Text(text));
    r.setFontSize(16);
    r.setBold(true);
    r.setHorizontalAlignment(HAlign::Center);
    sheet.rows(1).setRowHeight(27);
}

void Heading(Range r, const QString& text)
{
    r.setValue(CellValue::Text(text));
    r.setBold(true);
    r.setHorizontalAlignment(HAlign::Center);
}

void Grid(Sheet& sheet, const QString& address)
{
    Range r = sheet.range(address);
    for (Edge e : {Edge::Left, Edge::Top, Edge::Right, Edge::Bottom, Edge::InsideVertical, Edge::InsideHorizontal})
        r.setBorder(e, LineStyle::Continuous);
}

void OnePage(Sheet& sheet, PageOrientation orientation)
{
    PageSetup& p = sheet.pageSetup();
    p.orientation = orientation;
    p.zoom = 0;
    p.fitWide = 1;
    p.fitTall = 1;
    p.centerHorizontally = true;
    p.leftMargin = p.rightMargin = 36;
    p.topMargin = p.bottomMargin = 54;
}

void Widths(Sheet& sheet, std::initializer_list<double> widths)
{
    int column = 0;
    for (double w : widths) {
        ++column;
        sheet.columns(column, column).setColumnWidth(w);
    }
}

void MakeTrialBalance(Sheet& s)
{
    Widths(s, {8, 18, 14, 14, 14, 14, 14, 14});
    Title(s, QStringLiteral("A1:H1"), QStringLiteral("平衡表"));
    Heading(s.range(u"A2"), QStringLiteral("月份"));
    const char16_t* headings[] = {u"期初借方", u"期初贷方", u"本期借方", u"本期贷方", u"期末借方", u"期末贷方"};
    for (int c = 0; c < 6; ++c)
        Heading(s.cell(2, c + 3), Text(headings[c]));
    s.range(u"B2").setBold(true);
    Grid(s, QStringLiteral("A2:H2"));
    s.columns(3, 8).setNumberFormat(kMoney);
    s.columns(2, 2).setHorizontalAlignment(HAlign::Left);
    s.columns(1, 8).setFontSize(10);
    // One page wide and as many tall as the chart needs: a full chart fitted onto one page
    // would print too small to read.
    OnePage(s, PageOrientation::Landscape);
    s.pageSetup().fitTall = 0;
    s.pageSetup().printTitleRows = CellRange::Rows(1, 2);
}

// The frame of a statement sheet: the title over columns A to `lastColumn`, "编制单位：" and
// "单位：元" in row 2, the headings in row 4 (A, then C onwards), columns A and B joined for the
// names, the ruled table down to `lastRow`.
void StatementFrame(Sheet& s, const QString& title, int lastColumn, int lastRow, const QStringList& headings)
{
    const QString last = ColumnName(lastColumn);
    Title(s, QStringLiteral("A1:%1%2").arg(last).arg(1), title);
    s.range(u"A2").setValue(CellValue::Text(QStringLiteral("编制单位：")));
    Range unit = s.cell(2, lastColumn);
    unit.setValue(CellValue::Text(QStringLiteral("单位：元")));
    unit.setHorizontalAlignment(HAlign::Right);
    for (int row = 4; row <= lastRow; ++row)
        s.range(QStringLiteral("A%1:B%1").arg(row)).merge();
    for (int i = 0; i < headings.size(); ++i)
        Heading(s.cell(4, i == 0 ? 1 : i + 2), headings[i]);
    s.range(QStringLiteral("A2:%1%2").arg(last).arg(lastRow)).setFontSize(10);
    Grid(s, QStringLiteral("A4:%1%2").arg(last).arg(lastRow));
}

void MakeBalanceSheet(Sheet& s)
{
    Widths(s, {22, 4, 5, 14, 14, 26, 5, 14, 14});
    StatementFrame(s, QStringLiteral("资产负债表"), 9, 41,
                   {"资    产", "行次", "年初数", "期末数", "负债及所有者权益", "行次", "年初数", "期末数"});
    for (const Named& n : kAssets) {
        s.cell(n.row, 1).setValue(CellValue::Text(Text(n.name)));
        if (n.line)
            s.cell(n.row, 3).setNumber(n.line);
    }
    for (const Named& n : kClaims) {
        s.cell(n.row, 6).setValue(CellValue::Text(Text(n.name)));
        if (n.line)
            s.cell(n.row, 7).setNumber(n.line);
    }
    s.range(u"C5:C41").setHorizontalAlignment(HAlign::Center);
    s.range(u"G5:G41").setHorizontalAlignment(HAlign::Center);
    s.range(u"D5:E41").setNumberFormat(kMoney);
    s.range(u"H5:I41").setNumberFormat(kMoney);
    Totals(s, kAssetTotals, {4, 5});
    Totals(s, kClaimTotals, {8, 9});
    OnePage(s, PageOrientation::Landscape);
}

void MakeIncomeStatement(Sheet& s)
{
    Widths(s, {26, 4, 5, 16, 16});
    StatementFrame(s, QStringLiteral("损益表"), 5, 21, {"项    目", "行次", "本月数", "本年累计数"});
    for (int line = 1; line <= 17; ++line) {
        s.cell(line + 4, 1).setValue(CellValue::Text(Text(kIncomeLines[line - 1])));
        s.cell(line + 4, 3).setNumber(line);
    }
    s.range(u"C5:C21").setHorizontalAlignment(HAlign::Center);
    s.range(u"D5:E21").setNumberFormat(kMoney);
    Totals(s, kIncomeTotals, {4, 5});
    OnePage(s, PageOrientation::Portrait);
}

}  // namespace

Workbook StatementTemplate()
{
    Workbook book = Workbook::Add();
    const QString names[] = {QStringLiteral("平衡表"), QStringLiteral("资产负债表"), QStringLiteral("损益表")};
    for (int i = 0; i < 3; ++i)
        book.renameSheet(*book.sheetAt(i), names[i]);
    MakeTrialBalance(*book.sheetAt(0));
    MakeBalanceSheet(*book.sheetAt(1));
    MakeIncomeStatement(*book.sheetAt(2));
    book.selectSheet(*book.sheetAt(0));
    return book;
}
