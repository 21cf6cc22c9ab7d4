#pragma once
#include "common/text_file.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The intent record of a receivable or payable ledger run, so that a program killed in the
// middle of a run leaves its balance file, its workbook and its database month agreeing.
//
// The run replaces the month's database rows inside a transaction, writes the record (the
// digests of the month's stored rows before and after, and the old bytes of the two files),
// rewrites the two files, commits, and removes the record. Whoever finds a record later (the
// next start, the next run) settles it:
//   - the month's stored rows are the new ones, and these differ from the old: the commit
//     happened, after both files were written, so only the record goes;
//   - otherwise the database has the old rows again (SQLite undoes a transaction that was never
//     committed), or rows equal to them: the files get their old bytes back.
// Either way the three are all old or all new.
struct LedgerRunRecord {
    QString table;  // 应收款 or 应付款
    QString year;   // as the database stores it
    int month = 0;  // 1..12
    QByteArray oldRows;  // KuanMDB::MonthDigest before the run
    QByteArray newRows;  // and inside its transaction, after the month was replaced
    std::vector<common::FileSnapshot> files;  // old bytes; each file lies in the record's folder
};

// ".YSK.run" beside the balance file "YSK".
QString LedgerRunRecordPath(const QString& balanceFile);

// Written whole or not at all (a rewrite through the checked path).
common::FileStatus WriteLedgerRunRecord(const QString& path, const LedgerRunRecord& record);
// notFound when there is none; a record that does not read back whole is a failure.
common::FileStatus ReadLedgerRunRecord(const QString& path, LedgerRunRecord& record);
// Removes the record (a missing one is no failure) and syncs its folder.
common::FileStatus RemoveLedgerRunRecord(const QString& path);

// Puts the old bytes back into every file of the record that no longer holds them (removes a
// file that did not exist before). A rewrite whose old bytes are back in place but whose folder
// could not be synced counts as done: the status then has `placed` and the error to tell.
common::FileStatus RestoreRecordedFiles(const LedgerRunRecord& record);
