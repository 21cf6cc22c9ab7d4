#pragma once

class Form1;
struct LedrinState;

// Installs every entry point Ledrin offers (the statements and print-outs, the ledgers and
// their entry windows), so the program, the headless runner and the tests start the same
// program. Called once, between making the main window and its load step.
void InstallLedrinActions(Form1& form, LedrinState& state);
