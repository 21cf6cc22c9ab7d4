#pragma once
#include "accounting/ledgers/balance_files.h"
#include "accounting/ledgers/mdb_rows.h"
#include "accounting/ledgers/sheet_cells.h"

#include <functional>
#include <vector>

// One side of the receivable and payable year-to-date workbook: the year's database rows
// grouped by company, written from row 3 of its sheet (应收账款 or 应付账款).
//
// A company's group stands at the place of its first row in stored order and lists all its
// rows in that order (A code, B name as texts; C year, D date, E voucher number, F debit,
// G credit typed; H empty), then its year-to-date line: E "本年累计", F and G the sums of its
// debits and credits in Str$ form (" 1500", " .5", "-3"), H the balance text YuE of its first
// record in the balance table carried into the current period (empty when it has none). All
// eight cells of each line are set, the empty ones emptied. Rows with an empty company code are
// left out. After the last line: E "本年合计", F, G and H the totals as numbers; with no rows
// at all it stands in row 3 with zeros.
//
// ShuJu and n as SeekMDB leaves them: rows 1..n.
std::vector<SheetCell> BenNianLeiJiCells(const std::vector<MDBRow>& ShuJu, int n, const BalanceTable& balances);
// The same cells handed to `put` one at a time, in the same order: a year's rows go into the
// sheet without a list of all their cells beside it.
void BenNianLeiJiCells(const std::vector<MDBRow>& ShuJu, int n, const BalanceTable& balances,
                       const std::function<void(const SheetCell&)>& put);
