#pragma once
#include "platform/workbook.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

namespace platform {
class ZipDeflater;
}

namespace platform::xlsx {

class StylePart;

// The shared strings of a workbook being written (xl/sharedStrings.xml), numbered in the order
// cells first use them.
class SharedStrings {
public:
    // The number of a cell's text, as the file keeps it (underscores escaped).
    int index(const QString& text);
    bool isEmpty() const { return texts_.empty(); }
    QByteArray xml() const;

private:
    QHash<QString, int> ids_;
    std::vector<QString> texts_;
    qint64 uses_ = 0;
};

// Writes one sheet's part (xl/worksheets/sheetN.xml) into out as it is made, in the form
// libxlsxwriter gives a sheet, with what that library cannot write set as the model has it: the
// window's page-break preview, the active cell, the column widths and row heights in the model's
// units, all six margins, the whole page set-up, and numbers in their shortest exact form
// (the library prints 16 digits: 84302.85 would read back as 84302.85000000001). Formats and
// texts are numbered in styles and strings as the cells first use them. Formulas keep their last
// results only with `formulaResults` and where the model has one; without a result the
// spreadsheet program must calculate the cell (LibreOffice shows a result it is given as it is,
// even when the file asks for a full calculation). `selected`: the sheet's tab is the selected one.
void WriteSheetPart(const Sheet& sheet, bool selected, bool formulaResults, StylePart& styles, SharedStrings& strings,
                    ZipDeflater& out);

}  // namespace platform::xlsx
