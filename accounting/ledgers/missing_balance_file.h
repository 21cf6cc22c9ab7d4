#pragma once
#include <QString>

class QWidget;

// A ledger run whose previous period's balance file is missing would start every listed account
// from zero, and a skipped month can never be run later (the period comes from today's date).
// So the run asks first, naming the file and the way back: Cancel, then type the balances in
// the entry window `entryItem`, which appends to exactly that file. True for OK (start from
// zero, as in a first month); false for Cancel (the run writes nothing).
//   `file`     what the file holds, as the bookkeeper knows it ("上期明细账余额文件")
//   `accounts` whose balances restart ("每个明细账科目")
bool AcceptMissingBalanceFile(const QString& path, const QString& file, const QString& accounts,
                              const QString& entryItem, QWidget* parent);

// The same question with the figures that restart said in full ("损益表各行的本年累计数都") and
// what is typed to keep them ("本年累计数").
bool AcceptMissingFile(const QString& path, const QString& file, const QString& restarts, const QString& figures,
                       const QString& entryItem, QWidget* parent);
