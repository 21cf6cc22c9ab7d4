#pragma once
class Form1;
struct LedrinState;

// Installs the voucher print, the account detail, the summary page's clearing and the account
// summary into the main window's ReportActions. The four share one PrintOutState, which lives as
// long as the installed actions; the pages belong to the main window.
void InstallPrintOuts(Form1& form, LedrinState& state);
