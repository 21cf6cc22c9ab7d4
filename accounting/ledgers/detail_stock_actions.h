#pragma once

class Form1;
struct LedrinState;

// Installs the detail ledger "本月明细账" (MakeMingXiZhang) and the stock export "库存准备"
// (KuCunZhunBei) into the main window's ReportActions.
void InstallDetailLedgerAndStockExport(Form1& form, LedrinState& state);
