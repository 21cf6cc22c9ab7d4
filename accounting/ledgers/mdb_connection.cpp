/*
 * Runs SQL on one named SQLite connection that is opened when a statement first needs it.
 * ExecuteSQL and ForEachRow count a use through UseDB, which connects and checks the tables if
 * needed, then get an executed query from prepared, which keeps it for reuse by its SQL text.
 * ExecuteSQL ends with ReleaseDB, which may close the connection and drop the kept queries;
 * inTransaction_ holds that off until COMMIT succeeds or a rollback is done.
 */
#include "accounting/ledgers/mdb_connection.h"

#include "common/append_file.h"
#include "platform/program_folder.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

namespace {

// Nine uses leave the connection open; a tenth takes the count past 9, so the next ReleaseDB
// outside a transaction closes it.
constexpr int kUsesBeforeClose = 9;
// Another Ledrin writing the file holds its lock this long at most before we give up.
constexpr int kBusyTimeoutMs = 5000;

const QString kTables[] = {QStringLiteral("应收款"), QStringLiteral("应付款")};

QString errorText(const QSqlError& e)
{
    const QString text = e.text().trimmed();
    return text.isEmpty() ? QStringLiteral("未知错误") : text;
}

// A declared column type that makes SQLite turn a text such as "0012" into the number 12
// (integer, real or numeric affinity, by SQLite's own rules); text and no declared type keep
// the text as it is.
bool numericAffinity(const QString& declared)
{
    const QString t = declared.toUpper();
    // INT is looked for first, as SQLite does: a type holding both words, such as "CHARINT", is
    // numeric, while "VARCHAR(20)" goes on to the text test.
    if (t.contains(u"INT"))
        return true;
    if (t.contains(u"CHAR") || t.contains(u"CLOB") || t.contains(u"TEXT"))
        return false;
    if (t.contains(u"BLOB") || t.trimmed().isEmpty())
        return false;
    return true;  // REAL, FLOA, DOUB and everything else: real or numeric
}

// Checks the two tables of an open database; the cause of a mismatch, empty when they fit.
QString schemaProblem(QSqlDatabase& db)
{
    for (const QString& table : kTables) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
            return errorText(q.lastError());
        QStringList columns;
        QStringList numeric;
        while (q.next()) {
            columns << q.value(1).toString();
            if (numericAffinity(q.value(2).toString()))
                numeric << QStringLiteral("%1（%2）").arg(q.value(1).toString(), q.value(2).toString());
        }
        if (columns != MdbConnection::Columns())
            return columns.isEmpty()
                       ? QStringLiteral("没有表“%1”").arg(table)
                       : QStringLiteral("表“%1”的列应是%2，现为%3")
                             .arg(table, MdbConnection::Columns().join(QLatin1Char(',')), columns.join(QLatin1Char(',')));
        // A numeric column stores "0012" as 12: the stored row would never equal its ledger line.
        if (!numeric.isEmpty())
            return QStringLiteral("表“%1”的列%2是数值类型，应是文本(TEXT)").arg(table, numeric.join(QStringLiteral("、")));
    }
    return QString();
}

}  // namespace

const QStringList& MdbConnection::Columns()
{
    static const QStringList columns{QStringLiteral("公司代号"), QStringLiteral("公司名称"), QStringLiteral("年份"),
                                     QStringLiteral("日期"),     QStringLiteral("凭证号码"), QStringLiteral("借方"),
                                     QStringLiteral("贷方")};
    return columns;
}

MdbConnection::MdbConnection() = default;

MdbConnection::~MdbConnection()
{
    if (inTransaction_)
        RollbackTransaction();
    CloseDB();
}

QString MdbConnection::Path() { return platform::ProgramPath(kRelativePath); }

DbStatus MdbConnection::failure(const QString& what, const QString& cause) const
{
    // One arg call fills all three places in a single pass, so a "%2" inside a path or cause stays
    // plain text.
    return DbStatus::Failure(QStringLiteral("数据库“%1”%2：%3").arg(path_, what, cause));
}

DbStatus MdbConnection::ConnectDB()
{
    if (open_)
        return {};
    const QString path = Path();
    auto refuse = [&](const QString& cause) {
        return DbStatus::Failure(QStringLiteral("%1\n%2\n%3").arg(kDbConnectFailed, path, cause));
    };
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return refuse(QStringLiteral("没有SQLite数据库驱动"));
    if (!QFileInfo(path).isFile())
        return refuse(QStringLiteral("文件不存在"));
    QString problem;
    {
        // The handle lives only in this block: removeDatabase needs every copy of the connection
        // and every query on it gone first.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnectionName);
        // mode=rw: a file that vanished in the meantime is not created empty.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        // Full encoding turns a "?" or "#" in a folder name into %3F or %23, so neither is read as
        // the start of the URI's options or fragment.
        db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
        if (!db.open())
            problem = errorText(db.lastError());
        else
            problem = schemaProblem(db);
        if (!problem.isEmpty())
            db.close();
    }
    if (!problem.isEmpty()) {
        QSqlDatabase::removeDatabase(kConnectionName);
        return refuse(problem);
    }
    open_ = true;
    path_ = path;
    ++openCount_;
    return {};
}

DbStatus MdbConnection::CheckWritable()
{
    const common::FileStatus s = common::CheckWritable(Path());
    return s ? DbStatus{} : DbStatus::Failure(s.error);
}

void MdbConnection::CloseDB()
{
    if (!open_)
        return;
    statements_.clear();  // no query may outlive the connection it runs on
    {
        QSqlDatabase db = QSqlDatabase::database(kConnectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(kConnectionName);
    open_ = false;
}

DbStatus MdbConnection::UseDB()
{
    ++useCount_;
    return ConnectDB();
}

void MdbConnection::ReleaseDB()
{
    // A long transaction only raises the count: from zero, BEGIN, 200 inserts and COMMIT make 202,
    // and the close comes after the commit.
    if (useCount_ > kUsesBeforeClose && !inTransaction_) {
        useCount_ = 0;
        CloseDB();
    }
}

QSqlQuery* MdbConnection::prepared(const QString& sql, const QVariantList& values, DbStatus& status)
{
    // The returned query belongs to statements_ and is good until CloseDB; running the same SQL
    // text again rebinds and restarts that very object.
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        auto q = std::make_unique<QSqlQuery>(QSqlDatabase::database(kConnectionName, false));
        q->setForwardOnly(true);
        if (!q->prepare(sql)) {
            status = failure(QStringLiteral("语句不能执行"), errorText(q->lastError()));
            return nullptr;
        }
        it = statements_.emplace(sql, std::move(q)).first;
    }
    QSqlQuery* q = it->second.get();
    for (int i = 0; i < values.size(); ++i)
        q->bindValue(i, values.at(i));
    if (!q->exec()) {
        status = failure(QStringLiteral("语句不能执行"), errorText(q->lastError()));
        q->finish();
        return nullptr;
    }
    return q;
}

DbStatus MdbConnection::ExecuteSQL(const QString& statement, const QVariantList& values)
{
    DbStatus status = UseDB();
    if (!status)
        return status;
    if (QSqlQuery* q = prepared(statement, values, status))
        q->finish();
    ReleaseDB();
    return status;
}

DbStatus MdbConnection::OpenRecordset(const QString& query, const QVariantList& values,
                                      std::vector<QStringList>& rows, int limit)
{
    rows.clear();
    return ForEachRow(
        query, values,
        [&](const QSqlQuery& q, int columns) {
            QStringList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row << q.value(c).toString();
            rows.push_back(std::move(row));
        },
        limit);
}

DbStatus MdbConnection::ForEachRow(const QString& query, const QVariantList& values,
                                   const std::function<void(const QSqlQuery& row, int columns)>& take, int limit)
{
    DbStatus status = UseDB();
    if (!status)
        return status;
    QSqlQuery* q = prepared(query, values, status);
    if (!q)
        return status;
    const int columns = q->record().count();
    // The limit is tested before next(), so with limit 1 the query is never stepped to a second
    // row. `take` must not call ExecuteSQL: outside a transaction its ReleaseDB could destroy q in
    // mid-read.
    for (int taken = 0; (limit <= 0 || taken < limit) && q->next(); ++taken)
        take(*q, columns);
    // next() returns false at the end and on a read error alike; lastError tells them apart. Rows
    // read before an error have already been handed over.
    if (q->lastError().isValid())
        status = failure(QStringLiteral("不能读出"), errorText(q->lastError()));
    q->finish();
    return status;
}

DbStatus MdbConnection::BeginTransaction()
{
    inTransaction_ = true;  // from here on no use may close the connection
    const DbStatus status = ExecuteSQL(QStringLiteral("BEGIN IMMEDIATE"));
    if (!status)
        inTransaction_ = false;
    return status;
}

DbStatus MdbConnection::CommitTransaction()
{
    // COMMIT runs with the flag still up, so the ReleaseDB inside ExecuteSQL closes nothing; the
    // one below, after the flag is cleared, does any close that is due. After a failed COMMIT the
    // flag stays up, so RollbackTransaction can still undo the rows.
    const DbStatus status = ExecuteSQL(QStringLiteral("COMMIT"));
    if (status) {
        inTransaction_ = false;
        ReleaseDB();
    }
    return status;
}

void MdbConnection::RollbackTransaction()
{
    if (!inTransaction_ || !open_)
        return;
    DbStatus ignored;
    // Goes round UseDB, so it is not counted. Its error is dropped: SQLite may have ended the
    // transaction by itself, and then ROLLBACK fails with nothing left to undo.
    if (QSqlQuery* q = prepared(QStringLiteral("ROLLBACK"), {}, ignored))
        q->finish();
    inTransaction_ = false;
    ReleaseDB();
}
