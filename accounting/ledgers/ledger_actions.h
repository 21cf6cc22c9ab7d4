#pragma once

class Form1;
struct LedrinState;

// Installs the entry points of the subsidiary ledgers (receivable, payable and detail ledgers,
// stock export, year-to-date workbook, opening balances and company codes) into the main
// window's ReportActions. It fills only those members; the main window decides when and in
// which order they run. Called once at start-up, between making the main window and its load
// step.
void InstallLedgerActions(Form1& form, LedrinState& state);
