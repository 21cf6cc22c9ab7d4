#include "accounting/ledgers/mdb_rows.h"

#include "accounting/ledgers/period_year.h"
#include "accounting/workbench/ledrin_state.h"
#include "common/fixed_width.h"
#include "platform/dialogs.h"

namespace {

// A text bound as a parameter: never a null string, which SQLite would store as NULL, and a
// NULL never equals anything, so every rerun would store the row again.
QVariant boundText(const QString& text) { return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text); }

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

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
    seek_ = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid")
                .arg(columns.join(QLatin1Char(',')), quoted(table), quoted(c.at(2)));
}

void KuanMDB::Init()
{
    for (int k : {0, 1, 3, 4, 5, 6})
        m_[size_t(k)] = QString();
}

DbStatus KuanMDB::Insert()
{
    bool allEmpty = true;
    for (int k : {0, 1, 3, 4, 5, 6})
        allEmpty = allEmpty && m_[size_t(k)].isEmpty();
    if (allEmpty)
        return {};
    QVariantList values;
    for (const QString& member : m_)
        values << boundText(common::TrimBlanks(member));
    std::vector<QStringList> found;
    DbStatus status = db_.OpenRecordset(lookUp_, values, found, 1);
    if (status && found.empty())
        status = db_.ExecuteSQL(insert_, values);
    if (status)
        Init();
    return status;
}

DbStatus KuanMDB::SeekMDB(std::vector<MDBRow>& ShuJu, qint32& i)
{
    i = 0;
    std::vector<QStringList> rows;
    const DbStatus status =
        db_.OpenRecordset(seek_, {QString::number(AccountingYear(state_.BenQi))}, rows);
    if (!status)
        return status;
    if (rows.empty()) {
        platform::MsgBox(QStringLiteral("数据文件不存在"), platform::Buttons::Ok);
        return {};
    }
    if (ShuJu.size() < rows.size() + 1)
        ShuJu.resize(rows.size() + 1);
    for (const QStringList& row : rows) {
        ++i;
        MDBRow& out = ShuJu[size_t(i)];
        for (size_t c = 0; c < out.size(); ++c)
            out[c] = row.value(qsizetype(c));
    }
    return {};
}

DbStatus EnsureLookUpIndex(MdbConnection& db, const QString& table)
{
    const QStringList& c = MdbConnection::Columns();
    return db.ExecuteSQL(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3, %4, %5, %6)")
                             .arg(quoted(table + QStringLiteral("_年份代号日期")), quoted(table), quoted(c.at(2)),
                                  quoted(c.at(0)), quoted(c.at(3)), quoted(c.at(4))));
}
