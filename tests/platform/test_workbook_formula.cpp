/*
 * Checks how ShiftFormula rewrites the cell references of a formula moved by some rows and
 * columns, while anchored parts, quoted text, names and error values come through as written. The
 * cases are rows of one data table, and a single test body compares them all.
 */
#include "platform/workbook_formula.h"

#include <QTest>

using namespace platform::xlsx;

class TestWorkbookFormula : public QObject {
    Q_OBJECT
private slots:
    // A formula filled from its first cell, as a shared formula's other cells take it.
    void filledFormulas_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("filled");  // "-": moved off the sheet
        QTest::newRow("down") << "SUM(E6:E19)" << 1 << 0 << "SUM(E7:E20)";
        QTest::newRow("right") << "E6-E7" << 0 << 2 << "G6-G7";
        // A move of zero still rewrites the references: b2 comes back in capitals.
        QTest::newRow("not moved") << "A1+b2" << 0 << 0 << "A1+B2";
        // Two rows down and three columns right, $A1 changes only its row (to 3) and A$1 only its
        // column (to D).
        QTest::newRow("anchors stay") << "$A$1+$A1+A$1+A1" << 2 << 3 << "$A$1+$A3+D$1+D3";
        QTest::newRow("range both ends") << "SUM(A1:$B$2)" << 3 << 1 << "SUM(B4:$B$2)";
        // A doubled quote does not end the text, so the B2 after it stays; only the A1 outside the
        // quotes moves.
        QTest::newRow("text untouched") << "IF(A1>0,\"A1 \"\"B2\"\"\",\"\")" << 1 << 0
                                        << "IF(A2>0,\"A1 \"\"B2\"\"\",\"\")";
        QTest::newRow("sheet name") << "Sheet1!A1+平衡表!B2" << 1 << 0 << "Sheet1!A2+平衡表!B3";
        QTest::newRow("quoted sheet name") << "SUM('My sheet''s A1'!A1:B2)" << 1 << 1
                                           << "SUM('My sheet''s A1'!B2:C3)";
        // LOG10 before a parenthesis is a function; alone it is column LOG, row 10, and moves to
        // LOG11.
        QTest::newRow("function like a cell") << "LOG10(A1)+LOG10" << 1 << 0 << "LOG10(A2)+LOG11";
        QTest::newRow("names and truth") << "TRUE+Rate*A1+_xlfn.STDEV.S(A1:A3)" << 1 << 0
                                         << "TRUE+Rate*A2+_xlfn.STDEV.S(A2:A4)";
        QTest::newRow("numbers") << "1.5E+3*A1+10%+2" << 1 << 0 << "1.5E+3*A2+10%+2";
        QTest::newRow("whole columns and rows") << "SUM(A:B)+SUM($3:4)" << 1 << 1 << "SUM(B:C)+SUM($3:5)";
        QTest::newRow("errors and tables") << "IFERROR(#REF!,Table1[Amount])+#DIV/0!" << 1 << 0
                                           << "IFERROR(#REF!,Table1[Amount])+#DIV/0!";
        QTest::newRow("other workbook") << "[1]Sheet1!A1" << 1 << 0 << "[1]Sheet1!A2";
        // XFD is the last column, so this move just fits.
        QTest::newRow("last column") << "XFC1" << 0 << 1 << "XFD1";
        QTest::newRow("off the top") << "A1" << -1 << 0 << "-";
        QTest::newRow("off the right") << "XFD1" << 0 << 1 << "-";
        QTest::newRow("past the last row") << "A1048576" << 1 << 0 << "-";
        // Text left open runs to the end and is kept, not refused.
        QTest::newRow("unclosed text") << "\"A1" << 1 << 0 << "\"A1";
        QTest::newRow("unclosed bracket") << "T[A1" << 1 << 0 << "T[A1";
        QTest::newRow("lone dollar") << "$+A1" << 1 << 0 << "$+A2";
        QTest::newRow("empty") << "" << 1 << 1 << "";
    }
    void filledFormulas()
    {
        QFETCH(QString, formula);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(QString, filled);
        const auto got = ShiftFormula(formula, rows, columns);
        // No result reads as "-", which keeps it apart from the valid empty result of the "empty"
        // row.
        QCOMPARE(got.value_or(QStringLiteral("-")), filled);
    }
};

QTEST_APPLESS_MAIN(TestWorkbookFormula)
#include "test_workbook_formula.moc"
