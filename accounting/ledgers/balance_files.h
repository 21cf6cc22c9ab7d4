#pragma once
#include "common/fixed_width.h"
#include "common/text_file.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

struct LedrinState;

// The balance record files of the subsidiary ledgers: YSK (receivable companies), YFK (payable
// companies) and MXZ (detail-ledger accounts). One record per line, no heading, CR LF:
//   code 10 | year-to-date debit 20 | year-to-date credit 20 | balance carried 20 | name 100
// each right-aligned by blanks to its width in GBK bytes, a zero amount as 20 blanks. The ledger
// runs write the current period's file; the previous period's file holds the opening balances,
// and the opening-balance windows append to it by hand.
//
// Readers cut the fields at the byte positions their writers lay them out at, 1-10, 11-30,
// 31-50, 51-70, 71-170, and trim them, so a code holding a Chinese character does not shift
// the amounts after it. Amounts stay the texts read; their value is their leading number, a
// blank field counting 0. An amount field that is neither blank nor a plain amount (a
// hand-typed "5,000.00") refuses the whole file, naming the line and the field: read by its
// leading number it would carry another figure. So does a line shorter than its writers write
// it (170 bytes, less MingXiOpeningShortfall for each amount of the opening window): cut
// inside an amount, it would carry what is left of it.

struct YuEJiLu {
    QString DaiHao;        // code
    QString JieFangLeiJi;  // year-to-date debit
    QString DaiFangLeiJi;  // year-to-date credit
    QString YuE;           // balance carried to the next period
    QString MingCheng;     // name
};

// The previous period's balances with every listed company or account: the records of the file
// in file order, then one row (empty amounts) per listed code the file lacks, in list order.
// A file may hold two records of one code; find() gives the first.
class BalanceTable {
public:
    const std::vector<YuEJiLu>& rows() const { return rows_; }
    int size() const { return static_cast<int>(rows_.size()); }
    // Rows 0..fromFile()-1 are the file's records, line k + 1 of the packed file in row k.
    int fromFile() const { return fromFile_; }
    void clear();
    void append(const YuEJiLu& row);
    void endOfFile() { fromFile_ = size(); }
    // The first row whose code equals `code` exactly (codes are held trimmed); null when none.
    const YuEJiLu* find(const QString& code) const;

private:
    std::vector<YuEJiLu> rows_;
    QHash<QString, size_t> first_;
    int fromFile_ = 0;
};

// One line cut into its fields.
YuEJiLu ParseYuEJiLu(QStringView line);

struct BalanceRead {
    common::FileStatus status;     // notFound: no such file
    std::vector<YuEJiLu> records;  // in file order; none when status fails
};

// Reads a balance file after removing its blank lines.
BalanceRead ReadBalanceFile(const QString& path);

// Fills `table` from the file at `path` and the listed codes (entries 0..count-1 of the two
// lists, trimmed). The listed codes are added whatever the file's state: a missing or unreadable
// file still gives a row for every listed code, and the status says what went wrong.
common::FileStatus LoadBalanceTable(const QString& path, const QStringList& codes, const QStringList& names, int count,
                                    BalanceTable& table);

// The previous period's YSK with the receivable companies, YFK with the payable companies, and
// MXZ with the accounts of the detail ledger (code tables of `state`).
common::FileStatus LoadShangQiYingShou(const LedrinState& state, BalanceTable& table);
common::FileStatus LoadShangQiYingFu(const LedrinState& state, BalanceTable& table);
common::FileStatus LoadShangQiMingXi(const LedrinState& state, BalanceTable& table);

// The name a record carried into the current period's file takes: the name its company or
// account now has in its list (renamed there, it is renamed in the balance file too, as in its
// ledger lines and database rows), or the record's own when the list gives it none.
QString CarriedName(const QString& listedName, const QString& recordName);

// The line of one record for the current period's file; `january` when the current period is a
// January folder (its vouchers close December), which writes both year-to-date fields as blanks
// and keeps the balance. Amounts are taken by their leading number and written as blanks when
// they format as zero (0.004). The name is cut to 100 bytes without splitting a character; a
// code over 10 bytes or an amount over 20 bytes is refused (RecordLine::ok(), error()).
//   YSK and YFK: amounts "0.00 " (1500 gives 12 blanks, 1500.00 and a blank).
//   MXZ: amounts " 0.00" (12.5 gives 15 blanks and 12.50; -580 gives 12 blanks and "- 580.00").
common::RecordLine YingShouYingFuRecordLine(const YuEJiLu& record, bool january);
common::RecordLine MingXiRecordLine(const YuEJiLu& record, bool january);

// How many bytes short of its 20 the detail-ledger opening window writes a nonzero amount: its
// ".00" form stands where the ledger run's "0.00 " form would (1500.00 one byte short, .50 two).
int MingXiOpeningShortfall(double value);

// The last record of a balance file for an entry window's display row: code and name trimmed,
// each amount shown with "###,###,###.00" or empty when 0. False, and `last` unchanged, when the
// file is missing, unreadable or empty. The window moves its own focus.
bool ShowLastBalance(const QString& path, YuEJiLu& last);
inline bool ShowLastYingShou(const QString& path, YuEJiLu& last) { return ShowLastBalance(path, last); }
inline bool ShowLastYingFu(const QString& path, YuEJiLu& last) { return ShowLastBalance(path, last); }
inline bool ShowLastMingXi(const QString& path, YuEJiLu& last) { return ShowLastBalance(path, last); }
