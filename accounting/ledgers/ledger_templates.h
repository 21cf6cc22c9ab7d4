#pragma once
#include "platform/workbook.h"

#include <QString>

// The starter templates of Ledrin's ledger workbooks, one layout for all: the title (宋体) across
// row 1 and the column headings in row 2, which the runs keep and write below, the columns
// formatted, printed on A4 landscape with 0.75" margins, one page wide and as many tall as the
// lines need, the two heading rows on every page. Built here for the shipped starters
// (data/workbook_maker) and the benchmarks.

// 代码/分类账模板明细账 (DetailLedgerTemplateName), the sheet "sheet1": B code, C name, D date
// (month and day as 305), E voucher number, F debit, G credit and H balance, the amounts with
// separators and cents.
platform::Workbook DetailLedgerTemplate();

// 代码/分类账模板应收款 and 分类账模板应付款 (titled 应收款三栏明细账 / 应付款三栏明细账), the sheet
// "sheet1": column A left to the bookkeeper, B to H as in the detail ledger with the company in
// place of the account.
platform::Workbook CompanyLedgerTemplate(const QString& title);

// 代码/应收应付本年累计模板: the sheets "应收账款" and "应付账款", each with company code and name,
// year, date, voucher number, debit, credit and balance in A to H.
platform::Workbook YearToDateTemplate();
