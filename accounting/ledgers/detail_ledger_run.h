#pragma once
#include <QString>

class QWidget;
struct LedrinState;

// "本月明细账": reads the previous period's MXZ with the detail ledger's accounts, the period's
// numbered vouchers and the template 代码/分类账模板明细账, builds the ledger (detail_ledger.h),
// then writes the current period's MXZ whole, saves the workbook as 三栏明细账明细账 in the
// period folder, leaves it open in the spreadsheet program and restarts the program.
//
// Nothing is written before everything is read and built. One question comes first, naming
// what the run would not carry: a missing store (OK runs the month without vouchers), store rows
// that do not read whole, a missing previous MXZ with accounts in the list (OK starts every
// account from zero), previous records of accounts no longer listed and codes with two records
// (balance_doubts.h); Cancel writes nothing. A missing template, an
// unreadable file, a voucher without a number or a record that cannot be written is told in a
// message naming the file and the cause (title "提示!"); the old files stay as they were, the
// program is not restarted and the main window takes over again. MXZ and the workbook are
// whole or told (common/whole_run.h): a failed write puts both back and the message names each
// file's state; a run cut off is settled so at the next start.
void MakeMingXiZhang(LedrinState& state, QWidget* parent = nullptr);

// File names of the ledger's template (in 代码) and of the saved ledger (in the period folder).
QString DetailLedgerTemplateName();
QString DetailLedgerWorkbookName();
