#pragma once
#include "platform/workbook.h"

// The starter template of the monthly detail ledger, 代码/分类账模板明细账 (DetailLedgerTemplateName):
// the sheet "sheet1" with the title in row 1 and the column headings in row 2, which the ledger
// run keeps; below them B code, C name, D date (month and day as 305), E voucher number, F debit,
// G credit and H balance, the amounts with separators and cents, printed landscape with the two
// heading rows on every page. Built here for the shipped starter and the benchmarks.
platform::Workbook DetailLedgerTemplate();
