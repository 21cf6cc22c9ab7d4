#include "accounting/ledgers/mdb_rows.h"

#include "accounting/ledgers/period_year.h"
#include "accounting/workbench/ledrin_state.h"
#include "common/fixed_width.h"
#include "platform/dialogs.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace {

// A text bound as a parameter: never a null string, which SQLite would store as NULL, and a
// NULL never equals anything, so every rerun would store the row again.
QVariant boundText(const QString& text) { return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text); }

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

bool sixEmpty(const MDBRow& m)
{
    for (int k : {0, 1, 3, 4, 5, 6})
        if (!m[size_t(k)].isEmpty())
            return false;
    return true;
}

// One text for the seven columns that no two different rows share.
QString rowKey(const MDBRow& m)
{
    QString key;
    for (const QString& field : m)
        key += QString::number(field.size()) + QLatin1Char(':') + field;
    return key;
}

MDBRow trimmed(const MDBRow& row)
{
    MDBRow t;
    for (size_t k = 0; k < t.size(); ++k)
        t[k] = common::TrimBlanks(row[k]);
    return t;
}

QVariantList boundRow(const MDBRow& row)
{
    QVariantList values;
    for (const QString& field : row)
        values << boundText(field);
    return values;
}

// The digest of rows in their order.
QByteArray digest(const std::vector<MDBRow>& rows)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const MDBRow& row : rows)
        hash.addData(rowKey(row).toUtf8());
    return hash.result().toHex();
}

// A row of a query over the seven columns as the row class holds it.
MDBRow rowOf(const QSqlQuery& q, int columns)
{
    MDBRow m;
    for (int k = 0; k < int(m.size()); ++k)
        m[size_t(k)] = k < columns ? q.value(k).toString() : QString();
    return m;
}

// The start of 日期 for the rows of a month: 3 gives "03月", as the ledger lines write it.
QString monthPrefix(int month) { return QStringLiteral("%1月").arg(month, 2, 10, QLatin1Char('0')); }

}  // namespace

KuanMDB::KuanMDB(MdbConnection& db, const LedrinState& state, const QString& table)
    : db_(db), state_(state), table_(table)
{
    const QStringList& c = MdbConnection::Columns();
    QStringList equal;
    QStringList marks;
    for (const QString& column : c) {
        equal << quoted(column) + QStringLiteral(" = ?");
        marks << QStringLiteral("?");
    }
    lookUp_ = QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(quoted(table), equal.join(QStringLiteral(" AND ")));
    QStringList columns;
    for (const QString& column : c)
        columns << quoted(column);
    insert_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoted(table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    seek_ = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY substr(%4, 1, 2), rowid")
                .arg(columns.join(QLatin1Char(',')), quoted(table), quoted(c.at(2)), quoted(c.at(3)));
    const QString ofMonth = QStringLiteral("%1 = ? AND substr(%2, 1, 3) = ?").arg(quoted(c.at(2)), quoted(c.at(3)));
    monthRows_ = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid")
                     .arg(columns.join(QLatin1Char(',')), quoted(table), ofMonth);
    removeMonth_ = QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(table), ofMonth);
    stored_ = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 BETWEEN ? AND ?")
                  .arg(columns.join(QLatin1Char(',')), quoted(table), quoted(c.at(2)), quoted(c.at(3)));
}

void KuanMDB::Init()
{
    for (int k : {0, 1, 3, 4, 5, 6})
        m_[size_t(k)] = QString();
}

DbStatus KuanMDB::Insert()
{
    if (sixEmpty(m_))
        return {};
    const QVariantList values = boundRow(trimmed(m_));
    std::vector<QStringList> found;
    DbStatus status = db_.OpenRecordset(lookUp_, values, found, 1);
    if (status && found.empty())
        status = db_.ExecuteSQL(insert_, values);
    if (status)
        Init();
    return status;
}

DbStatus KuanMDB::InsertRows(const std::vector<MDBRow>& rows)
{
    // The rows as Insert would store them, and the span of dates of each year among them.
    std::vector<MDBRow> wanted;
    wanted.reserve(rows.size());
    QHash<QString, std::pair<QString, QString>> dates;
    for (const MDBRow& row : rows) {
        if (sixEmpty(row))
            continue;
        MDBRow t = trimmed(row);
        auto it = dates.find(t[2]);
        if (it == dates.end())
            dates.insert(t[2], {t[3], t[3]});
        else
            *it = {std::min(it->first, t[3]), std::max(it->second, t[3])};
        wanted.push_back(std::move(t));
    }
    QSet<QString> present;
    for (auto it = dates.cbegin(); it != dates.cend(); ++it) {
        const DbStatus s = db_.ForEachRow(stored_, {boundText(it.key()), boundText(it->first), boundText(it->second)},
                                          [&](const QSqlQuery& q, int columns) { present.insert(rowKey(rowOf(q, columns))); });
        if (!s)
            return s;
    }
    for (const MDBRow& row : wanted) {
        const QString key = rowKey(row);
        if (present.contains(key))
            continue;
        present.insert(key);
        const DbStatus s = db_.ExecuteSQL(insert_, boundRow(row));
        if (!s)
            return s;
    }
    return {};
}

DbStatus KuanMDB::ReplaceMonth(const QString& year, int month, const std::vector<MDBRow>& rows, QByteArray& before,
                              QByteArray& after)
{
    const QString prefix = monthPrefix(month);
    std::vector<MDBRow> ofMonth;
    std::vector<MDBRow> elsewhere;
    ofMonth.reserve(rows.size());
    for (const MDBRow& row : rows) {
        if (sixEmpty(row))
            continue;
        MDBRow t = trimmed(row);
        if (t[2] == year && t[3].startsWith(prefix))
            ofMonth.push_back(std::move(t));
        else
            elsewhere.push_back(std::move(t));
    }
    DbStatus status = MonthDigest(year, month, before);
    after = digest(ofMonth);
    // A rerun over unchanged lines leaves the file as it is.
    if (status && after != before) {
        status = db_.ExecuteSQL(removeMonth_, {boundText(year), prefix});
        for (size_t k = 0; status && k < ofMonth.size(); ++k)
            status = db_.ExecuteSQL(insert_, boundRow(ofMonth[k]));
    }
    if (status && !elsewhere.empty())
        status = InsertRows(elsewhere);
    return status;
}

DbStatus KuanMDB::MonthDigest(const QString& year, int month, QByteArray& out)
{
    // Digested row by row as read, as digest() takes the rows of a list.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const DbStatus status = db_.ForEachRow(monthRows_, {boundText(year), monthPrefix(month)}, [&](const QSqlQuery& q, int columns) {
        hash.addData(rowKey(rowOf(q, columns)).toUtf8());
    });
    if (!status)
        return status;
    out = hash.result().toHex();
    return {};
}

DbStatus KuanMDB::SeekMDB(std::vector<MDBRow>& ShuJu, qint32& i)
{
    // Each row goes straight into its place, the rows of a year being many; the texts that
    // repeat from row to row (company, name, year, date) are kept once and shared.
    i = 0;
    QSet<QString> texts;
    const DbStatus status = db_.ForEachRow(seek_, {QString::number(AccountingYear(state_.BenQi))},
                                           [&](const QSqlQuery& q, int columns) {
                                               if (ShuJu.size() < size_t(i) + 2)
                                                   ShuJu.resize(size_t(i) + 2);  // grows its room by doubling
                                               MDBRow& row = ShuJu[size_t(++i)];
                                               row = rowOf(q, columns);
                                               for (size_t k : {0, 1, 2, 3})
                                                   row[k] = *texts.insert(row[k]);
                                           });
    if (!status) {
        i = 0;
        return status;
    }
    ShuJu.shrink_to_fit();  // the room left over from its growth, given back for the workbook
    if (i == 0)
        platform::MsgBox(QStringLiteral("数据文件不存在"), platform::Buttons::Ok);
    return {};
}

DbStatus EnsureLookUpIndex(MdbConnection& db, const QString& table)
{
    const QStringList& c = MdbConnection::Columns();
    return db.ExecuteSQL(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3, %4, %5, %6)")
                             .arg(quoted(table + QStringLiteral("_年份日期代号")), quoted(table), quoted(c.at(2)),
                                  quoted(c.at(3)), quoted(c.at(0)), quoted(c.at(4))));
}
