#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QSqlQuery;

// The receivable and payable database "代码/应收应付汇总.mdb" of the program folder: an SQLite
// file shipped with the program, tables 应收款 and 应付款 of seven text columns each
//   公司代号, 公司名称, 年份, 日期, 凭证号码, 借方, 贷方
// The program creates neither the file nor its tables (it may add an index).
//
// One named connection serves the whole program: opened on first use, closed again at the end
// of the first statement after more than nine counted uses (queries count too), reopened by the
// next use. It is never closed inside a transaction; a ledger run writes all its rows in one.
// Values always go in as bound parameters.

struct DbStatus {
    bool ok = true;
    QString error;  // Chinese, naming the file and the cause
    explicit operator bool() const { return ok; }
    static DbStatus Failure(const QString& text) { return {false, text}; }
};

// The text every failed connection begins with; the file and the cause follow on their own lines.
inline const QString kDbConnectFailed = QStringLiteral("数据库连接失败");

class MdbConnection {
public:
    static inline const QString kConnectionName = QStringLiteral("应收应付汇总");
    static inline const QString kRelativePath = QStringLiteral("代码/应收应付汇总.mdb");
    static const QStringList& Columns();  // the seven columns in order

    MdbConnection();
    ~MdbConnection();
    MdbConnection(const MdbConnection&) = delete;
    MdbConnection& operator=(const MdbConnection&) = delete;

    // The file under the program folder as it is now.
    static QString Path();

    // Opens the connection unless open. The file must exist (SQLite would create it) and is
    // opened read-write only; both tables must have the seven columns in order, none of them
    // of a numeric type. A failure begins with kDbConnectFailed and leaves the connection closed.
    DbStatus ConnectDB();
    // Refuses a write-protected file (mode bits only, as a read-only text file is refused, so
    // root is refused too) before a run writes to it.
    static DbStatus CheckWritable();
    void CloseDB();
    // Counts one use and makes sure the connection is open.
    DbStatus UseDB();
    // Closes the connection when more than nine uses are counted, unless a transaction is open.
    void ReleaseDB();

    // One statement without rows; ends with ReleaseDB.
    DbStatus ExecuteSQL(const QString& statement, const QVariantList& values = {});
    // One query; its rows (every column as text), at most `limit` of them when limit > 0.
    DbStatus OpenRecordset(const QString& query, const QVariantList& values, std::vector<QStringList>& rows,
                           int limit = 0);
    // One query whose rows are handed to `take` one at a time, as they are read (columns: how
    // many the query has), at most `limit` of them when limit > 0: a reader of many rows keeps
    // them in its own form, without a list per row.
    DbStatus ForEachRow(const QString& query, const QVariantList& values,
                        const std::function<void(const QSqlQuery& row, int columns)>& take, int limit = 0);

    // BEGIN IMMEDIATE (the write lock is taken at once), COMMIT, ROLLBACK.
    DbStatus BeginTransaction();
    DbStatus CommitTransaction();
    void RollbackTransaction();

    bool IsOpen() const { return open_; }
    int UseCount() const { return useCount_; }
    int OpenCount() const { return openCount_; }  // how often it was opened

private:
    QSqlQuery* prepared(const QString& sql, const QVariantList& values, DbStatus& status);
    DbStatus failure(const QString& what, const QString& cause) const;

    bool open_ = false;
    bool inTransaction_ = false;
    int useCount_ = 0;
    int openCount_ = 0;
    QString path_;  // the file the open connection works on
    // Statements prepared on the open connection; dropped before it closes.
    std::map<QString, std::unique_ptr<QSqlQuery>> statements_;
};
