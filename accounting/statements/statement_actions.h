#pragma once

class Form1;
struct LedrinState;

// Installs the entry points of the statements and print-outs (voucher print, account detail
// and summary, statements, opening trial balance) into the main window's ReportActions. It
// fills only those members; the main window decides when and in which order they run. Called
// once at start-up, between making the main window and its load step.
void InstallStatementActions(Form1& form, LedrinState& state);
