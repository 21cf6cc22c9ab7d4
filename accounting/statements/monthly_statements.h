#pragma once

class Form1;
class QWidget;
struct LedrinState;

// The monthly statements run "本月会计报表": the previous period's trial balance PHB as opening
// balances and the period's vouchers give the trial balance, the balance sheet and the income
// statement. It writes the period's PHB (the next period's opening balances) and 损益表本年累计数,
// fills the statement workbook from its template, saves it into the period folder, leaves it
// open in the spreadsheet program and restarts the program.
//
// Every input is read and checked before anything is written: a missing or malformed rule
// table, an unbalanced or missing previous PHB, an unreadable voucher store or year-to-date
// file, a missing template or sheet. Each is told in a box titled "提示!" and the run returns to
// the main window with no file changed. One question comes first, naming a missing store (OK
// runs the month without vouchers: every balance carried unchanged), store rows that do not read
// whole (store_doubts.h), the amounts the figures would leave out, the vouchers the store's
// reader doubts, a new PHB that would not balance when the next period reads it (its totals,
// the difference and the vouchers whose rows do not balance), the figures of rule rows whose
// line number is not one of the statement's (on no line of the sheet, though PHB carries them)
// and the template's total lines whose formulas a figure would replace, and, first, a missing
// previous 损益表本年累计数 (except after January, whose file holds zeros; OK starts the year
// this month); Cancel writes nothing. The three files are
// whole or told (common/whole_run.h): a failed write ends the run without the restart, the new
// PHB staying and the other two put back, and the message names each file's state and asks for
// the run again; a run cut off is settled so at the next start.
void MakeKuaiJiBaoBiao(LedrinState& state, QWidget* parent = nullptr);

// Installs the run into the main window's entry points.
void InstallMonthlyStatements(Form1& form, LedrinState& state);
