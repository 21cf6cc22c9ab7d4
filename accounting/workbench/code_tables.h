#pragma once
#include "common/text_file.h"

#include <QString>
#include <QStringList>
#include <vector>

struct LedrinState;

// The four code tables of the folder "代码": the chart of accounts DaiMa, the receivable and
// payable company tables and the account list of the detail ledger. Each loader packs its file
// (blank lines out), reads it once and replaces its table in the state as a whole. Loaders take
// the table's shared lock; the chart's append and sort take it exclusively.
//
// Every loader returns the file's status. On failure (a missing file, bytes that are not GBK)
// the table keeps what it held before and the status carries a Chinese text naming the file;
// at start-up the caller shows it and ends the program, since nothing works without the tables.

// Relative names of the tables under the program folder.
inline const QString kDaiMaFile = QStringLiteral("代码/DaiMa");
inline const QString kYingShouGongSiFile = QStringLiteral("代码/公司代码_应收款");
inline const QString kYingFuGongSiFile = QStringLiteral("代码/公司代码_应付款");
inline const QString kGongSiKeMuFile = QStringLiteral("代码/公司代码_科目");

// Chart of accounts: trimmed lines of 6 GBK bytes or fewer are skipped; the code is the leading
// number of the first five characters of the trimmed line, the name the trimmed rest.
common::FileStatus LoadDaiMa(LedrinState& state);
// Company tables: the trimmed line's code field of ten GBK bytes is the code; the name is the
// rest, shortened by as many characters as stand after the field up to the first blank.
common::FileStatus LoadYingShouGongSi(LedrinState& state);
common::FileStatus LoadYingFuGongSi(LedrinState& state);
// Detail-ledger accounts: the line as read (not trimmed first), code in its first ten GBK bytes,
// name the whole rest.
common::FileStatus LoadGongSiKeMu(LedrinState& state);

// Start-up: all four tables in order; the first failure is returned and the rest not loaded.
common::FileStatus LoadCodeTables(LedrinState& state);

// One line of the chart as the loader reads it, kept with the line it came from, so that the
// chart sort can rewrite accounts and keep every line it cannot rewrite faithfully.
struct DaiMaLine {
    QString text;         // the line as read
    bool loaded = false;  // the loader takes it as an account (more than 6 bytes trimmed)
    qint32 code = 0;      // leading number of the first five characters of the trimmed line
    QString name;         // trimmed text from the sixth character of the trimmed line
};
std::vector<DaiMaLine> ParseDaiMa(const QStringList& lines);

// Whether a reader takes the table's shared lock (see common/file_lock.h) or its caller holds
// the lock already (the chart sort, exclusively).
enum class TableLock { Take, Held };

// Reads the chart file (packed first) into parsed lines and loads them into the state: the
// one read that LoadDaiMa and the chart sort share.
common::FileStatus ReadDaiMa(LedrinState& state, std::vector<DaiMaLine>& parsed, TableLock held = TableLock::Take);
