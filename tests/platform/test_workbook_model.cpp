/*
 * Exercises the in-memory workbook model without touching a file: address text is parsed into a
 * range, writes go in through a sheet or a range on it, and values, styles, merges and formulas
 * are read back from the sheet. The class has no fields, and each test slot builds its own sheet
 * or workbook, so the slots can run in any order. Within a slot the steps often build on one
 * another, so moving a line can change what later checks see. The two _data slots fill the tables
 * that Qt Test feeds, row by row, to the slot of the same name without the suffix.
 */
#include "platform/workbook.h"
#include "platform/workbook_typed.h"

#include <QTest>

using namespace platform;

// Registers CellValue with Qt's type system, which addColumn<CellValue> and QFETCH rely on to
// carry it through a test table. The macro has to stand at global scope, before their first use,
// hence the qualified name.
Q_DECLARE_METATYPE(platform::CellValue)

class TestWorkbookModel : public QObject {
    Q_OBJECT
private slots:
    // Rows and columns count from 1. Column letters work as base-26 digits with A as 1: AA is 1*26
    // + 1 = 27, and IV is 9*26 + 22 = 256. The zeros in the invalid rows are fillers that the test
    // does not read.
    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("right");
        QTest::newRow("cell") << "A3" << true << 3 << 1 << 3 << 1;
        QTest::newRow("absolute area") << "$A$1:$AA$60" << true << 1 << 1 << 60 << 27;
        // Corners given in the wrong order are sorted, so C5:A1 comes out as rows 1 to 5 and
        // columns 1 to 3.
        QTest::newRow("reversed") << "C5:A1" << true << 1 << 1 << 5 << 3;
        // An address that names only rows spans the full width of the sheet, and one that names
        // only columns spans the full height. The bare "3" further down is refused, so a single
        // row has to be written with a colon.
        QTest::newRow("rows") << "$1:$2" << true << 1 << 1 << 2 << MaxSheetColumns;
        QTest::newRow("columns") << "H:H" << true << 1 << 8 << MaxSheetRows << 8;
        QTest::newRow("lower case") << "aa60" << true << 60 << 27 << 60 << 27;
        QTest::newRow("last cell") << "IV65536" << true << 65536 << 256 << 65536 << 256;
        // IW would be column 9*26 + 23 = 257, one past the last column.
        QTest::newRow("past last column") << "IW1" << false << 0 << 0 << 0 << 0;
        QTest::newRow("row 0") << "A0" << false << 0 << 0 << 0 << 0;
        QTest::newRow("row alone") << "3" << false << 0 << 0 << 0 << 0;
        QTest::newRow("garbage") << "A1B" << false << 0 << 0 << 0 << 0;
        QTest::newRow("empty") << "" << false << 0 << 0 << 0 << 0;
    }
    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        const auto r = ParseRange(address);
        QCOMPARE(r.has_value(), valid);
        // An invalid row ends here: r holds no range, so dereferencing it below would be
        // undefined.
        if (!valid)
            return;
        QFETCH(int, top);
        QFETCH(int, left);
        QFETCH(int, bottom);
        QFETCH(int, right);
        QCOMPARE(*r, (CellRange{top, left, bottom, right}));
        // The round trip compares ranges, not text, because the address written back need not be
        // spelled like the input: "C5:A1" and "$A$1:$AA$60" only have to parse to the same range
        // again.
        QCOMPARE(ParseRange(RangeAddress(*r)), r);
        QCOMPARE(ColumnName(27), QStringLiteral("AA"));
        QCOMPARE(ColumnName(256), QStringLiteral("IV"));
    }

    // The format column is the number format that the text itself asks for. Empty means that it
    // asks for none, and the cell's own format stays.
    void typed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cellFormat");
        QTest::addColumn<CellValue>("value");
        QTest::addColumn<QString>("format");
        const CellValue empty;
        QTest::newRow("leading zeros") << "001" << "General" << CellValue::Number(1) << "";
        // The separators bring a format along with the number. Plain decimals such as " 12.50"
        // below become a number but ask for no format.
        QTest::newRow("separators") << "1,234.50" << "General" << CellValue::Number(1234.5) << "#,##0.00";
        QTest::newRow("apostrophe") << "'001" << "General" << CellValue::Text("001") << "";
        QTest::newRow("chinese") << QStringLiteral("现金") << "General" << CellValue::Text(QStringLiteral("现金")) << "";
        QTest::newRow("empty") << "" << "General" << empty << "";
        QTest::newRow("leading blank") << " 12.50" << "General" << CellValue::Number(12.5) << "";
        QTest::newRow("negative") << "-1500" << "General" << CellValue::Number(-1500) << "";
        QTest::newRow("parentheses") << "(12)" << "General" << CellValue::Number(-12) << "";
        QTest::newRow("point first") << ".5" << "General" << CellValue::Number(0.5) << "";
        // The percent sign divides by 100, so 50% is stored as 0.5 and only the 0% format makes it
        // read as 50% again.
        QTest::newRow("percent") << "50%" << "General" << CellValue::Number(0.5) << "0%";
        QTest::newRow("exponent") << "1E+3" << "General" << CellValue::Number(1000) << "0.00E+00";
        // Blanks are treated differently at the two ends: a leading one is skipped and the rest is
        // read as a number, while a trailing one makes the entry text, blank and zeros included.
        QTest::newRow("trailing blank keeps text") << "001 " << "General" << CellValue::Text("001 ") << "";
        // A separator must be followed by a group of three digits. 1,23 fails that and stays text
        // instead of becoming 123.
        QTest::newRow("bad groups") << "1,23" << "General" << CellValue::Text("1,23") << "";
        QTest::newRow("two points") << "1.2.3" << "General" << CellValue::Text("1.2.3") << "";
        QTest::newRow("sign alone") << "-" << "General" << CellValue::Text("-") << "";
        QTest::newRow("formula stays text") << "=1+2" << "General" << CellValue::Text("=1+2") << "";
        QTest::newRow("iso date") << "2024-3-15" << "General" << CellValue::Date(QDate(2024, 3, 15)) << "yyyy-m-d";
        QTest::newRow("chinese date") << QStringLiteral("2024年3月15日") << "General"
                                      << CellValue::Date(QDate(2024, 3, 15)) << "yyyy-m-d";
        // February 2024 has 29 days, so the date is impossible. It stays as typed and does not
        // roll over to 1 March.
        QTest::newRow("no such day") << "2024-2-30" << "General" << CellValue::Text("2024-2-30") << "";
        QTest::newRow("day without year") << QStringLiteral("03月15日") << "General"
                                          << CellValue::Text(QStringLiteral("03月15日")) << "";
        // The cell's text format decides before the content is looked at, so the same 001 that
        // gives 1 in a General cell keeps its zeros here.
        QTest::newRow("text cell") << "001" << "@" << CellValue::Text("001") << "";
        // Under General this text would bring a format with separators. A cell that already has
        // another format takes the number only.
        QTest::newRow("formatted cell keeps its format") << "1,234" << "0.00" << CellValue::Number(1234) << "";
    }
    void typed()
    {
        QFETCH(QString, text);
        QFETCH(QString, cellFormat);
        QFETCH(CellValue, value);
        QFETCH(QString, format);
        const TypedEntry e = InterpretTyped(text, cellFormat);
        QVERIFY2(e.value == value, qPrintable(e.value.text() + QString::number(e.value.number())));
        QCOMPARE(e.numberFormat, format);
    }

    void typedIntoSheetTakesFormat()
    {
        Sheet s(QStringLiteral("sheet1"));
        s.setTyped(u"B2", QStringLiteral("1,234.50"));
        QCOMPARE(s.value(u"B2"), CellValue::Number(1234.5));
        QCOMPARE(s.style(2, 2).numberFormat, QStringLiteral("#,##0.00"));
        // Setting the empty text empties the cell but keeps its format.
        s.setTyped(u"B2", QString());
        QVERIFY(s.value(2, 2).isEmpty());
        QCOMPARE(s.style(2, 2).numberFormat, QStringLiteral("#,##0.00"));
    }

    void sheetsByNameIgnoreCase()
    {
        Workbook wb = Workbook::Add();
        QCOMPARE(wb.sheetCount(), 3);
        // The lookups return pointers, so this checks that both ways lead to the same sheet
        // object, not merely to equal ones. Positions count from 0, unlike rows and columns.
        QCOMPARE(wb.sheet(u"sheet2"), wb.sheetAt(1));
        QCOMPARE(wb.sheet(u"SHEET3")->name(), QStringLiteral("Sheet3"));
        QVERIFY(!wb.sheet(u"sheet4"));
        WorkbookStatus st;
        QVERIFY(!wb.requireSheet(QStringLiteral("平衡表"), st));
        QVERIFY(!st.ok);
        QVERIFY(st.error.contains(QStringLiteral("平衡表")));

        QVERIFY(wb.renameSheet(*wb.sheetAt(0), QStringLiteral("上月结存")));
        QCOMPARE(wb.sheet(u"上月结存"), wb.sheetAt(0));
        // Five names are refused in a row: one another sheet already has, one with a slash, one of
        // 32 characters, the empty one and one that begins with an apostrophe. A refusal leaves
        // the old name in place, which the lookup of sheet2$ afterwards depends on.
        QVERIFY(!wb.renameSheet(*wb.sheetAt(1), QStringLiteral("上月结存")));
        QVERIFY(!wb.renameSheet(*wb.sheetAt(1), QStringLiteral("a/b")));
        QVERIFY(!wb.renameSheet(*wb.sheetAt(1), QString(32, u'x')));
        QVERIFY(!wb.renameSheet(*wb.sheetAt(1), QString()));
        QVERIFY(!wb.renameSheet(*wb.sheetAt(1), QStringLiteral("'上月")));
        QCOMPARE(wb.sheet(u"sheet2$"), wb.sheetAt(1));  // the driver's table name
        QVERIFY(wb.renameSheet(*wb.sheetAt(1), QStringLiteral("sheet2")));  // its own name, other case

        QCOMPARE(wb.activeSheetIndex(), 0);
        QVERIFY(wb.selectSheet(u"SHEET3"));
        // A range taken from the workbook lies on the active sheet, so this writes to the sheet
        // selected just above, at position 2. The failed selection below must not move that
        // position.
        wb.range(u"A3").setNumber(7);
        QCOMPARE(wb.sheetAt(2)->value(u"A3"), CellValue::Number(7));
        QVERIFY(!wb.selectSheet(u"nope"));
        QCOMPARE(wb.activeSheetIndex(), 2);
        // Sheet1 is free since the rename above, yet the new sheet does not take it.
        QCOMPARE(wb.addSheet().name(), QStringLiteral("Sheet4"));
    }

    void invalidAddressDoesNothing()
    {
        Sheet s(QStringLiteral("s"));
        // Rows start at 1, so A0 gives an invalid range. Its methods then do nothing, which lets
        // callers chain them without testing isValid first.
        Range r = s.range(u"A0");
        QVERIFY(!r.isValid());
        r.setTyped(QStringLiteral("x"));
        r.merge();
        r.setBold(true);
        QCOMPARE(s.lastRow(), 0);
        QVERIFY(s.merges().isEmpty());
    }

    void mergeKeepsFirstValueAndOutline()
    {
        Sheet s(QStringLiteral("s"));
        // A1 stays empty so that the merge has to search. Row by row it meets B1 before A2 and
        // takes "b"; going down the columns first would give "a2".
        s.setTyped(u"B1", QStringLiteral("b"));
        s.setTyped(u"A2", QStringLiteral("a2"));
        s.range(u"A1:C2").setBorder(Edge::Right, LineStyle::Continuous, BorderWeight::Thick);
        s.range(u"A1:C2").setBorder(Edge::Bottom, LineStyle::Continuous, BorderWeight::Medium);
        s.range(u"A1:C2").merge();
        QCOMPARE(s.merges().size(), 1);
        QCOMPARE(s.value(u"A1"), CellValue::Text("b"));  // first value row by row
        QVERIFY(s.value(u"B1").isEmpty());
        QVERIFY(s.value(u"A2").isEmpty());
        // The merged cell shows the lines of the range's right and bottom edges.
        QCOMPARE(s.style(1, 1).border(Side::Right).weight, BorderWeight::Thick);
        QCOMPARE(s.style(1, 1).border(Side::Bottom).weight, BorderWeight::Medium);
        QCOMPARE(s.style(2, 3).border(Side::Bottom).weight, BorderWeight::Medium);  // shows the merged cell's
        // A hidden cell takes no value.
        s.setTyped(u"B2", QStringLiteral("lost"));
        QVERIFY(s.value(u"B2").isEmpty());
        // A new merge over part of an old one replaces it.
        s.range(u"B2:D3").merge();
        // The new merge shares B2:C2 with the old A1:C2. The old one goes entirely and is not cut
        // down to the cells left over.
        QCOMPARE(s.merges(), (QList<CellRange>{{2, 2, 3, 4}}));
        s.range(u"B2:D3").unmerge();
        QVERIFY(s.merges().isEmpty());
    }

    void rangeBordersOuterAndInner()
    {
        Sheet s(QStringLiteral("s"));
        Range r = s.range(u"A1:C3");
        r.setBorder(Edge::Left, LineStyle::Continuous);
        r.setBorder(Edge::Top, LineStyle::Continuous);
        r.setBorder(Edge::Right, LineStyle::Continuous);
        r.setBorder(Edge::Bottom, LineStyle::Continuous);
        r.setBorder(Edge::InsideVertical, LineStyle::Continuous, BorderWeight::Hairline);
        r.setBorder(Edge::InsideHorizontal, LineStyle::Continuous, BorderWeight::Hairline);
        r.setBorder(Edge::DiagonalDown, LineStyle::None);
        const auto weight = [&](int row, int col, Side side) { return s.style(row, col).border(side).weight; };
        QCOMPARE(weight(1, 1, Side::Left), BorderWeight::Thin);
        // The line between columns A and B is an inside edge, so A1 has hairline on its right and
        // the thin outer line only on its left.
        QCOMPARE(weight(1, 1, Side::Right), BorderWeight::Hairline);
        QCOMPARE(weight(2, 2, Side::Left), BorderWeight::Hairline);
        QCOMPARE(weight(2, 2, Side::Top), BorderWeight::Hairline);
        QCOMPARE(weight(3, 3, Side::Right), BorderWeight::Thin);
        QCOMPARE(weight(3, 3, Side::Bottom), BorderWeight::Thin);
        QCOMPARE(weight(1, 2, Side::Top), BorderWeight::Thin);
        // The bottom edge belongs to the cells of row 3 and is not copied to the top of the
        // neighbours in row 4.
        QCOMPARE(s.style(4, 1).border(Side::Top).style, LineStyle::None);
        QCOMPARE(s.style(1, 1).border(Side::DiagonalDown).style, LineStyle::None);
    }

    void wholeRowFormatReachesLaterCells()
    {
        Sheet s(QStringLiteral("s"));
        s.setTyped(u"B4", QStringLiteral("本年累计："));
        s.rows(4).select();
        QCOMPARE(s.selection(), CellRange::Rows(4, 4));
        QCOMPARE(s.activeCell(), (CellRef{4, 1}));
        s.selected().setFillColourIndex(36);
        s.selected().setFillPattern(FillPattern::Solid);
        QCOMPARE(s.style(4, 2).fill, QColor(0xFF, 0xFF, 0x99));
        // Column 200 was never written to, so its style can only come from the format given to the
        // row as a whole.
        QCOMPARE(s.style(4, 200).pattern, FillPattern::Solid);
        s.setTyped(u"P4", QStringLiteral("5"));
        QCOMPARE(s.style(4, 16).fill, QColor(0xFF, 0xFF, 0x99));
        QCOMPARE(s.style(5, 2).pattern, FillPattern::None);

        // A row formatted as text keeps what is typed into it as text afterwards.
        s.rows(6).setNumberFormat(QStringLiteral("@"));
        s.setTyped(u"B6", QStringLiteral(" 00123 "));
        s.setTyped(u"E6", QStringLiteral("12.50"));
        QCOMPARE(s.value(u"B6"), CellValue::Text(" 00123 "));
        QCOMPARE(s.value(u"E6"), CellValue::Text("12.50"));
        // Row 7 has no text format, so the same 12.50 turns into a number here.
        s.setTyped(u"E7", QStringLiteral("12.50"));
        QCOMPARE(s.value(u"E7"), CellValue::Number(12.5));

        // Whole-row edges: the bottom of every cell, the left only of column A.
        s.rows(60).setBorder(Edge::Bottom, LineStyle::Continuous);
        s.rows(60).setBorder(Edge::Left, LineStyle::Continuous);
        QCOMPARE(s.style(60, 5).border(Side::Bottom).style, LineStyle::Continuous);
        QCOMPARE(s.style(60, 1).border(Side::Left).style, LineStyle::Continuous);
        QCOMPARE(s.style(60, 5).border(Side::Left).style, LineStyle::None);
    }

    void clearAndSizes()
    {
        Sheet s(QStringLiteral("s"));
        s.setTyped(u"A1", QStringLiteral("x"));
        s.range(u"A1:B2").setBold(true);
        s.range(u"A1:B1").merge();
        s.range(u"A1").clearContents();
        QVERIFY(s.value(u"A1").isEmpty());
        QVERIFY(s.style(1, 1).font.bold);
        s.range(u"A1:B2").clear();
        QVERIFY(!s.style(1, 1).font.bold);
        QVERIFY(s.merges().isEmpty());

        s.range(u"D1:G1").setColumnWidth(4.7);
        s.range(u"A1:A3").setRowHeight(9);
        QCOMPARE(s.columnWidth(5), 4.7);
        QCOMPARE(s.columnWidth(8), s.defaultColumnWidth);
        QCOMPARE(s.rowHeight(3), 9.0);
        QCOMPARE(s.rowHeight(4), s.defaultRowHeight);
        // Only content counts for the last row. A1 has been cleared by now, and the row heights
        // and column widths set above do not extend the used area.
        QCOMPARE(s.lastRow(), 0);
        s.setNumber(u"C7", 1);
        QCOMPARE(s.lastRow(), 7);
        QCOMPARE(s.lastColumn(), 3);
    }

    void formatsAsTheApplicationKeepsThem()
    {
        Sheet s(QStringLiteral("s"));
        // Style and weight are made to agree when a border is set: a double line becomes thick
        // whatever was asked, a dashed one asked for as thick drops to medium, and a continuous
        // one keeps thick.
        s.range(u"A1").setBorder(Edge::Top, LineStyle::Double, BorderWeight::Thin);
        s.range(u"A1").setBorder(Edge::Left, LineStyle::Dash, BorderWeight::Thick);
        s.range(u"A1").setBorder(Edge::Right, LineStyle::Continuous, BorderWeight::Thick);
        QCOMPARE(s.style(1, 1).border(Side::Top).weight, BorderWeight::Thick);
        QCOMPARE(s.style(1, 1).border(Side::Left).weight, BorderWeight::Medium);
        QCOMPARE(s.style(1, 1).border(Side::Right).weight, BorderWeight::Thick);
        // One line for both diagonals: the newer one restyles the other.
        s.range(u"A2").setBorder(Edge::DiagonalDown, LineStyle::Continuous);
        s.range(u"A2").setBorder(Edge::DiagonalUp, LineStyle::Dot);
        QCOMPARE(s.style(2, 1).border(Side::DiagonalDown).style, LineStyle::Dot);
        // Removing one diagonal leaves the other alone; the shared restyling applies only when a
        // line is set.
        s.range(u"A2").setBorder(Edge::DiagonalUp, LineStyle::None);
        QCOMPARE(s.style(2, 1).border(Side::DiagonalDown).style, LineStyle::Dot);
        // An indent aligns left; wrapped text does not shrink.
        s.range(u"A3").format([](CellStyle& st) {
            st.alignment.indent = 1;
            st.alignment.wrapText = true;
            st.alignment.shrinkToFit = true;
        });
        QCOMPARE(s.style(3, 1).alignment.horizontal, HAlign::Left);
        QVERIFY(!s.style(3, 1).alignment.shrinkToFit);
    }

    void valuesAsTheApplicationKeepsThem()
    {
        Sheet s(QStringLiteral("s"));
        s.range(u"A1").setText(QString());
        QCOMPARE(s.lastRow(), 0);  // the empty text empties the cell
        s.range(u"A2").setNumberFormat(QStringLiteral("0.00"));
        s.range(u"A3").setNumberFormat(QStringLiteral("yyyy\"年\"m\"月\"d\"日\""));
        // The three cells start with no special format, a number format and a date format.
        // Entering a date replaces the first two with yyyy-m-d and leaves the third, which already
        // shows a date.
        for (int r = 1; r <= 3; ++r)
            s.cell(r, 1).setValue(CellValue::Date(QDate(2024, 3, 15)));
        QCOMPARE(s.style(1, 1).numberFormat, QStringLiteral("yyyy-m-d"));
        QCOMPARE(s.style(2, 1).numberFormat, QStringLiteral("yyyy-m-d"));  // a date shows as a date
        QCOMPARE(s.style(3, 1).numberFormat, QStringLiteral("yyyy\"年\"m\"月\"d\"日\""));
        QVERIFY(IsDateFormat(u"yyyy\\-m\\-d"));
        QVERIFY(!IsDateFormat(u"#,##0.00_ "));
        // The letters d and y stand inside quotes, so they are literal text and do not make this a
        // date format.
        QVERIFY(!IsDateFormat(u"\"day\"0"));
    }

    void enteringAValueReplacesTheFormula()
    {
        Sheet s(QStringLiteral("s"));
        // The six cells get the same formula text, not shifted row by row: A6 still reads
        // SUM(B1:B2) below. The leading equals sign is dropped when the formula is stored.
        s.range(u"A1:A6").setFormula(QStringLiteral("=SUM(B1:B2)"), CellValue::Number(3));
        QCOMPARE(s.formula(1, 1), QStringLiteral("SUM(B1:B2)"));
        QCOMPARE(s.value(u"A1"), CellValue::Number(3));  // the last result stays readable
        // Five ways of changing a cell follow, one for each of A1 to A5, and each must drop the
        // formula. A6 is left untouched as the control and for the merge further down.
        s.range(u"A1").setNumber(7);
        s.range(u"A2").setTyped(QStringLiteral("8"));
        s.range(u"A3").clearContents();
        s.range(u"A4").setText(QString());
        s.range(u"A5").clear();
        for (int r = 1; r <= 5; ++r)
            QVERIFY2(s.formula(r, 1).isEmpty(), qPrintable(QString::number(r)));
        QCOMPARE(s.value(u"A1"), CellValue::Number(7));
        QCOMPARE(s.formula(6, 1), QStringLiteral("SUM(B1:B2)"));
        // A formula not yet calculated still counts as content.
        s.range(u"C9").setFormula(QStringLiteral("A6*2"));
        QCOMPARE(s.lastRow(), 9);
        // A merge keeps a formula in its first cell; one from elsewhere would point wrong, so
        // only its result moves.
        s.range(u"A6:B7").merge();
        QCOMPARE(s.formula(6, 1), QStringLiteral("SUM(B1:B2)"));
        // C8 is empty and the formula sits in C9, so it is not carried to the first cell. It has
        // no result yet either, and neither cell holds a formula afterwards.
        s.range(u"C8:D9").merge();
        QVERIFY(s.formula(8, 3).isEmpty());
        QVERIFY(s.formula(9, 3).isEmpty());
    }

    void palette()
    {
        QCOMPARE(PaletteColour(36), QColor(0xFF, 0xFF, 0x99));
        QCOMPARE(PaletteColour(34), QColor(0xCC, 0xFF, 0xFF));
        QCOMPARE(PaletteColour(30), QColor(0x80, 0x00, 0x00));
        QVERIFY(!PaletteColour(-4105).isValid());
        QCOMPARE(PaletteIndex(QColor(0xFF, 0xFF, 0x99)), 36);
        // A colour that is not in the palette gives 0, not the index of the nearest entry.
        QCOMPARE(PaletteIndex(QColor(1, 2, 3)), 0);
    }
};

// Generates a main function with a core application only, so the test runs without a display. The
// moc file has to be included after the class, since Q_OBJECT is used in a source file here.
QTEST_GUILESS_MAIN(TestWorkbookModel)
#include "test_workbook_model.moc"
