#pragma once
#include "common/text_file.h"

#include <QString>

struct LedrinState;

// Adding one account to the chart of accounts while a voucher is typed: the checks the
// add-account window makes and the line it appends to DaiMa.
namespace new_account {

// Largest code the chart can hold: five digits in the first five characters of a line.
constexpr int MaxCode = 99999;

// Why the typed code cannot be added, or "": empty ("请输入代号!"), longer than five digits,
// zero, or already in the chart ("该代号已存在！").
QString CheckCode(const LedrinState& state, const QString& code);

// True when the code's value is already an account of the chart (an empty code reads as 0).
bool CodeExists(const LedrinState& state, const QString& code);

// Why the typed name cannot be added, or "": empty or blanks only ("请输入科目!"), or holding a
// character that GBK cannot hold.
QString CheckName(const QString& name);

// The chart line of an added account: one blank, the code's value in digits (leading zeros
// gone: 0101 gives 101), one blank, five blanks, the name without its end blanks.
QString AccountLine(const QString& code, const QString& name);

// Appends the account line to the chart file (created when missing) in one write, under the
// chart's lock (a sort in another Ledrin waits for it, and it for the sort).
common::FileStatus AppendAccount(const QString& chartPath, const QString& code, const QString& name);

}  // namespace new_account
