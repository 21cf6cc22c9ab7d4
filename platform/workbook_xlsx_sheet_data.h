#pragma once
#include <QByteArray>

#include <vector>

namespace platform::xlsx {

// The cells of a sheet part's <sheetData> read straight from its bytes, for the plain form the
// spreadsheet programs (and our writer) give it: rows of cells whose values are <v> texts, in
// ASCII, without entities, formulas, inline texts or anything else. Reading them so costs a
// small part of what the general XML reader costs; whatever else a file holds is left to that
// reader, which reads the whole <sheetData> then, as it reads every other part.
struct PlainSheetData {
    // A piece of the part's bytes: an attribute's value or a <v>'s text.
    struct Span {
        qsizetype from = 0;
        qsizetype size = 0;
        bool present = false;
    };
    // A <row>: the attributes the reader takes, and its cells.
    struct Row {
        Span r, customHeight, ht, customFormat, s;
        int firstCell = 0;
        int cells = 0;
    };
    // A <c>: its place, type and format, and its <v> (value.present: it has one).
    struct Cell {
        Span r, t, s, value;
    };
    std::vector<Row> rows;
    std::vector<Cell> cells;
    // The bytes between the first <sheetData ...> of the root and its </sheetData>.
    qsizetype contentFrom = 0;
    qsizetype contentTo = 0;
};

// Reads the first <sheetData> of the sheet part (a child of its root) when it has the plain
// form and holds at most maxCells cells; false, with nothing read, when it has not.
bool ReadPlainSheetData(const QByteArray& part, qsizetype maxCells, PlainSheetData& out);

// The part without the content of that <sheetData> but its line ends, so that the general
// reader reads the rest of the part as it stands, its lines counted as in the file (the
// reader's messages name the line).
QByteArray WithoutSheetData(const QByteArray& part, const PlainSheetData& data);

}  // namespace platform::xlsx
