#pragma once
#include <QString>
#include <vector>

namespace platform {
class Sheet;
}

// The cells a ledger workbook run writes, worked out before any workbook is touched, so that
// the same list fills the sheet and the tests read it.
struct SheetCell {
    enum class Kind {
        Text,    // stays text as given ("001" stays 001); an empty text empties the cell
        Typed,   // converted as typed input: "315" and "1500.00" become numbers
        Number,  // a computed figure
    };
    int row = 0;
    int column = 0;  // 1 = A
    Kind kind = Kind::Text;
    QString text;
    double number = 0;

    static SheetCell Text(int row, int column, const QString& text) { return {row, column, Kind::Text, text, 0}; }
    static SheetCell Typed(int row, int column, const QString& text) { return {row, column, Kind::Typed, text, 0}; }
    static SheetCell Number(int row, int column, double value) { return {row, column, Kind::Number, QString(), value}; }
};

void WriteCells(platform::Sheet& sheet, const std::vector<SheetCell>& cells);
void WriteCell(platform::Sheet& sheet, const SheetCell& cell);
