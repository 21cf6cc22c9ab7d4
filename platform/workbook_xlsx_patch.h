#pragma once
#include "platform/workbook.h"

#include <QByteArray>
#include <QString>

namespace platform::xlsx {

// Sets in a sheet's XML, as libxlsxwriter wrote it, what that library cannot write itself: the
// window's page-break preview, the active cell, the column widths and row heights in the model's
// units, all six margins and the whole page set-up. Formulas keep their last results only with
// `formulaResults` and where the model has one; without a result the spreadsheet program must
// calculate the cell (LibreOffice shows a result it is given as it is, even when the file asks
// for a full calculation). False with the reason when the XML is not as expected.
bool PatchSheetXml(QByteArray& xml, const Sheet& sheet, bool formulaResults, QString& why);

// Sets in styles.xml what the library writes otherwise: fonts without a colour of their own get
// none (not the theme's text colour), and the Normal style carries the Normal alignment.
bool PatchStylesXml(QByteArray& xml, const CellStyle& normal, QString& why);

}  // namespace platform::xlsx
