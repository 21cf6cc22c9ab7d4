#pragma once

class Form1;
struct LedrinState;

// Installs the main window's entry points of the opening-balance and company-code windows of
// the subsidiary ledgers: ShowYingShouKuan, ShowYingShouKuanYFK, ShowYingShouKuanMXZ, ShowForm5
// (receivable company codes) and ShowForm6 (payable company codes), each shown modally over the
// main window.
void InstallEntryWindows(Form1& form, LedrinState& state);
