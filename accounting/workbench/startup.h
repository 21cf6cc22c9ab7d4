#pragma once

struct LedrinState;

// The first steps of every start, before the main window exists: the current and the previous
// period names from today's date, then their two folders under the program folder (an existing
// folder is no error; any other failure is passed over silently and the start goes on).
void PreparePeriods(LedrinState& state);
