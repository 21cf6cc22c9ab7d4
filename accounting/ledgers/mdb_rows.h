#pragma once
#include "accounting/ledgers/mdb_connection.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

struct LedrinState;

// The two row classes of the receivable and payable database: one row of table 应收款
// (YingShouKuanMDB, "应收款MDB") or 应付款 (YingFuKuanMDB, "应付款MDB") as seven text members in
// column order. The ledger runs set all seven and call Insert once per ledger line; the
// year-to-date workbook reads a whole year back with SeekMDB. The program keeps one instance of
// each for its run; the year member keeps its value from one Insert to the next.

// One row as read back: the seven columns in order.
using MDBRow = std::array<QString, 7>;

class KuanMDB {
public:
    // Empties every member but the year.
    void Init();

    // Stores the row of the seven members, each trimmed of blanks, unless an equal row is
    // stored already; then empties the members (Init). Does nothing at all when the six members
    // other than the year are empty (a member of blanks is not empty).
    DbStatus Insert();

    // Stores every row of `rows` as Insert would store it, row by row, in one pass: the stored
    // rows of the rows' years and span of dates are read once instead of one look-up per row.
    // The members are left alone. A ledger run inserts its month this way inside its transaction.
    DbStatus InsertRows(const std::vector<MDBRow>& rows);

    // Makes the stored rows of one month equal to `rows` (a ledger run, inside its
    // transaction): removes the rows of `year` whose 日期 begins with the month ("03月"), then
    // stores every row of `rows` trimmed, in order, equal rows included; when the month holds
    // these rows in this order already, nothing is written. A row of another year or month
    // (only a voucher store edited by hand has one) is stored as InsertRows stores it, only
    // when no equal row is stored, so that a rerun adds it once. Rows of other months stay as
    // they are. The members are left alone. `before` and `after` get the month's MonthDigest
    // before and after the change.
    DbStatus ReplaceMonth(const QString& year, int month, const std::vector<MDBRow>& rows, QByteArray& before,
                          QByteArray& after);

    // A digest of the stored rows of the month in stored order: the next start compares it with
    // a run's record to tell whether the run's transaction was committed.
    DbStatus MonthDigest(const QString& year, int month, QByteArray& digest);

    // The rows of the accounting year of the current period (AccountingYear) by the month of
    // their 日期 (its first two characters), each month in stored order: row n goes into
    // ShuJu[n] (n = 1..i; ShuJu grows to hold them, element 0 and the rows after the last are
    // left as they are) and i becomes their number. Months run in order are stored in order,
    // so this is the stored order; a month run again comes back at its place. A year without
    // rows shows "数据文件不存在" and gives i = 0, ShuJu untouched.
    DbStatus SeekMDB(std::vector<MDBRow>& ShuJu, qint32& i);

    const QString& Table() const { return table_; }
    const MDBRow& Members() const { return m_; }

protected:
    KuanMDB(MdbConnection& db, const LedrinState& state, const QString& table);
    MDBRow m_;

private:
    MdbConnection& db_;
    const LedrinState& state_;
    QString table_;
    QString lookUp_;
    QString insert_;
    QString seek_;
    QString stored_;
    QString monthRows_;
    QString removeMonth_;
};

class YingShouKuanMDB : public KuanMDB {
public:
    YingShouKuanMDB(MdbConnection& db, const LedrinState& state) : KuanMDB(db, state, QStringLiteral("应收款")) {}
    QString& MDBYingShouKuanDaiHao() { return m_[0]; }
    QString& MDBYingShouKuanName() { return m_[1]; }
    QString& MDBYingShouKuanYear() { return m_[2]; }
    QString& MDBYingShouKuanRiqi() { return m_[3]; }
    QString& MDBYingShouKuanPingZhengHao() { return m_[4]; }
    QString& MDBYingShouKuanJieFang() { return m_[5]; }
    QString& MDBYingShouKuanDaiFang() { return m_[6]; }
};

class YingFuKuanMDB : public KuanMDB {
public:
    YingFuKuanMDB(MdbConnection& db, const LedrinState& state) : KuanMDB(db, state, QStringLiteral("应付款")) {}
    QString& MDBYingFuKuanDaiHao() { return m_[0]; }
    QString& MDBYingFuKuanName() { return m_[1]; }
    QString& MDBYingFuKuanYear() { return m_[2]; }
    QString& MDBYingFuKuanRiqi() { return m_[3]; }
    QString& MDBYingFuKuanPingZhengHao() { return m_[4]; }
    QString& MDBYingFuKuanJieFang() { return m_[5]; }
    QString& MDBYingFuKuanDaiFang() { return m_[6]; }
};

// The index the look-ups of Insert and InsertRows and the year query of SeekMDB use; created
// inside the ledger run's transaction when missing.
DbStatus EnsureLookUpIndex(MdbConnection& db, const QString& table);
