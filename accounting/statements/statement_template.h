#pragma once
#include "platform/workbook.h"

// The starter statement template 代码/会计报表模板 that the monthly statements run fills: the
// sheets "平衡表" (title row 1, month and column headings row 2, the rows from 3 left to the run),
// "资产负债表" (assets in columns A-E, liabilities and owners' equity in F-I, the names and numbers
// of the lines 1..58 in the rows of their end-of-period cells) and "损益表" (the lines 1..17 in
// rows 5-21, the month in D and the year to date in E). The statements print on one page each,
// the trial balance one page wide and as many tall as its rows need, its two heading rows on
// every page. The subtotal and total lines hold the formulas their names imply, in both columns
// of figures. Built here for the shipped starter and the tests.
platform::Workbook StatementTemplate();
