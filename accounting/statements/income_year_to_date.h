#pragma once
#include "common/text_file.h"
#include "forms/doubts_question.h"

#include <QString>
#include <QStringList>
#include <vector>

// The income year-to-date file 损益表本年累计数 of a period folder: a heading, then one line per
// income-statement line 1..17, each 47 bytes and CR LF:
//   "   损益表中行次                     本年累计数"
//   bytes 1-17  the line number and two blanks, right-aligned ("              1  ")
//   bytes 18-47 the year to date with two decimals and two blanks, right-aligned ("1234.50  ",
//               "-0.50  ", "0.00  " for zero)
// The statements run reads the previous period's file and writes the current period's whole.

struct SunYiLeiJiRead {
    common::FileStatus status;  // a missing file is no failure: the year starts this month
    bool missing = false;       // but the run asks first where that changes a figure
    std::vector<QString> amounts;  // index 1..17 (0 unused); empty where the file has no line
    int lines = 0;                 // of lines 1..17 the file holds (fewer: emptied, cut or typed short)
};

// Reads the file after removing its blank lines: the heading is skipped, the k-th line after it
// is line k, its amount what follows the line number. A line shorter than its 47 bytes (cut
// inside its amount), or an amount that is neither blank nor a plain amount ("5,000.00",
// "1 234.50"), refuses the file, naming the line; no amounts are returned then.
SunYiLeiJiRead ReadSunYiLeiJi(const QString& path);

// A previous file at `path` holding only `lines` of its 17 lines: the lines after them would
// start the year from 0. Named in the statements' question with the way to complete the file.
Doubt YearToDateCutShortDoubt(const QString& path, int lines);

// The lines of the file for lines 1..17 of `amounts` (index 1..17, values as leading numbers).
// `january`: the run closes December, so every amount is written as 0 and the new year starts
// from nothing.
QStringList SunYiLeiJiLines(const std::vector<QString>& amounts, bool january);
