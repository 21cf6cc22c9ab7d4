#pragma once
#include <QString>
#include <QStringView>

#include <optional>

namespace platform::xlsx {

// Formulas as the file keeps them: the text after "=", in the file's own (English) words.

// The longest formula text the spreadsheet application takes.
constexpr int MaxFormulaLength = 8192;

// The formula of a cell `rows` down and `columns` right of the cell that holds `formula`, as the
// application fills a formula: relative references move, "$" parts stay, texts in quotes, names,
// functions and error values are kept as they are. Empty when a reference would move off the
// sheet (rows 1-1048576, columns A-XFD).
std::optional<QString> ShiftFormula(QStringView formula, int rows, int columns);

}  // namespace platform::xlsx
