#pragma once
#include <QString>

namespace platform {

// Every workbook the programs write or ship is an .xlsx file; the programs' own names for them
// end in ".xls" ("会计报表模板.xls", "报价.xls"), which stay as the stems: 报价.xlsx.
// A path or file name with ".xls" (any letter case) gets ".xlsx"; one with ".xlsx" stays;
// anything else gets ".xlsx" added.
QString WorkbookFileName(const QString& name);

// The binary workbook a bookkeeper may still have in place of an .xlsx file: the same path with
// ".xls". Empty when the .xlsx file exists or no such .xls does.
QString LegacyWorkbookFile(const QString& xlsxPath);

}  // namespace platform
