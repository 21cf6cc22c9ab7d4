#pragma once
#include "forms/doubts_question.h"

#include <QString>
#include <QStringList>
#include <vector>

class BalanceTable;
struct YuEJiLu;
namespace common {
struct FileStatus;
}

// The previous period's balance file of a ledger run (YSK, YFK or MXZ) and the words its
// question uses for it.
struct BalanceFileNames {
    QString path;       // the file
    QString file;       // what it holds, as the bookkeeper knows it ("上期应收款余额文件")
    QString accounts;   // whose balances restart without it ("每个公司")
    QString listFile;   // the table of the codes the run carries ("公司代码_应收款")
    QString entryItem;  // the entry window that writes to exactly this file ("初始应收款数据输入")
};

// What a run that carries the previous balances of the listed codes (entries 0..count-1 of
// `codes`) would not carry of the file, for its one question (AcceptDoubts), each with the way
// to keep it:
//   - the file is missing (`loaded.notFound`): every listed code starts from zero, as in a first
//     month; a skipped month can never be run later, so its balances are typed in `entryItem`;
//   - a record whose code is not listed and whose figures are not all zero (a company removed
//     from its table, or its code changed): it is not carried; put the code back to carry it;
//   - a listed code with more than one record whose figures differ (a correction appended after
//     the first): the first is used; the entry window replaces the records with one.
// `table` is the loaded table (LoadBalanceTable). Nothing when all is carried.
std::vector<Doubt> BalanceFileDoubts(const BalanceFileNames& names, const common::FileStatus& loaded,
                                     const BalanceTable& table, const QStringList& codes, int count);

// A previous period's file that a run reads is missing (a skipped month can never be run
// later): what restarts from zero and how to keep it, for the run's one question.
//   `restarts`  "每个公司的余额和本年累计都"     `figures`  what is typed to keep them ("余额")
Doubt MissingFileDoubt(const QString& path, const QString& file, const QString& restarts, const QString& figures,
                       const QString& entryItem);

// The three figures of a record for a message: "借方累计1,000.00，贷方累计0.00，余额200.00".
QString BalanceFigures(const YuEJiLu& record);
