#pragma once
// A month of receivable and payable vouchers for the ledger tests, written into a program
// folder: the two company tables, the previous period's YSK and YFK, the period's voucher
// store; and readers for what the runs leave behind (database rows, sheet cells, files).
#include "test_support.h"

#include "accounting/workbench/voucher_store.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "platform/workbook.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace ledgertest {

using ledrintest::Blanks;

inline PingZhengHang Row(const QString& code, const QString& name, const QString& debit, const QString& credit,
                         const QString& company = QString())
{
    return PingZhengHang{code, name, debit, credit, company};
}

inline PingZheng Voucher(int luRuHao, int riQi, std::vector<PingZhengHang> rows)
{
    PingZheng v;
    v.LuRuHao = luRuHao;
    v.RiQi = riQi;
    v.Hang = std::move(rows);
    for (const PingZhengHang& h : v.Hang) {
        v.JieFangZongJi += h.JieFangValue();
        v.DaiFangZongJi += h.DaiFangValue();
    }
    return v;
}

inline bool WriteLines(const QString& path, const QStringList& lines)
{
    QDir().mkpath(QFileInfo(path).path());
    return common::WriteGbkLines(path, lines).ok;
}

inline bool WriteStore(const QString& periodFolder, const std::vector<PingZheng>& vouchers)
{
    QString why;
    const QStringList lines = ledrintest::StoreLines(vouchers, why);
    return why.isEmpty() && WriteLines(periodFolder + QStringLiteral("/SR"), lines);
}

// The month of the tests, its vouchers dated in `month` (the month before the period's):
//   receivable companies 001 甲公司, A02 乙公司, C03 丙公司, D04 丁公司, and 001 listed again;
//   previous YSK: 001 year debit 1000 and balance 200, C03 balance 50 (typed in the opening
//   balance window's form "50.00"), D04 all zero, and X99,
//   a company no longer listed; A02 has no record.
//   payable companies F01 供应商甲, F02 供应商乙; previous YFK: F01 year credit 500, balance -500.
//   Vouchers (entry number, date; voucher number by date):
//     1 15th (6): 122 001 debit 1000          2  2nd (1): 122 001 credit 400
//     3 10th (3): 122 A02 debit 300, 122 company "0" debit 5
//     4 10th (4): 122 A02 credit 300          5 11th (5): 122 unlisted ZZZ debit 7, 1221 001 debit 9
//     6  5th (2): 204 F01 debit 200           7 20th (7): 204 F02 credit 800
//     8 20th (8): 122 A02 debit 50 twice (two equal ledger lines)
//     9 25th (9): 204 F02 debit 800 (F02 nets to zero)
inline bool PrepareMonth(const QString& program, const QString& benQi, const QString& shangQi, int month)
{
    const QString code = program + QStringLiteral("/代码/");
    const auto day = [month](int d) { return month * 100 + d; };
    const QString s = Blanks(20);
    return WriteLines(code + QStringLiteral("公司代码_应收款"),
                      {"001       甲公司", "A02       乙公司", "C03       丙公司", "D04       丁公司", "001       重复甲"})
           && WriteLines(code + QStringLiteral("公司代码_应付款"), {"F01       供应商甲", "F02       供应商乙"})
           && WriteLines(program + "/" + shangQi + QStringLiteral("/YSK"),
                         {Blanks(7) + "001" + Blanks(12) + "1000.00 " + s + Blanks(13) + "200.00 " + Blanks(94) + "甲公司",
                          Blanks(7) + "C03" + s + s + Blanks(15) + "50.00" + Blanks(94) + "丙公司",
                          Blanks(7) + "D04" + s + s + s + Blanks(94) + "丁公司",
                          Blanks(7) + "X99" + s + s + Blanks(15) + "9.00 " + Blanks(94) + "旧公司"})
           && WriteLines(program + "/" + shangQi + QStringLiteral("/YFK"),
                         {Blanks(7) + "F01" + s + Blanks(13) + "500.00 " + Blanks(12) + "-500.00 " + Blanks(92) + "供应商甲"})
           && WriteStore(program + "/" + benQi,
                         {Voucher(1, day(15), {Row("122", "应收账款", "1000.00", "", "001"), Row("501", "主营业务收入", "", "1000.00")}),
                          Voucher(2, day(2), {Row("102", "银行存款", "400.00", ""), Row("122", "应收账款", "", "400.00", "001")}),
                          Voucher(3, day(10), {Row("122", "应收账款", "300.00", "", "A02"), Row("122", "应收账款", "5.00", "", "0"),
                                               Row("501", "主营业务收入", "", "305.00")}),
                          Voucher(4, day(10), {Row("102", "银行存款", "300.00", ""), Row("122", "应收账款", "", "300.00", "A02")}),
                          Voucher(5, day(11), {Row("122", "应收账款", "7.00", "", "ZZZ"), Row("1221", "其他应收款", "9.00", "", "001"),
                                               Row("501", "主营业务收入", "", "16.00")}),
                          Voucher(6, day(5), {Row("204", "应付账款", "200.00", "", "F01"), Row("102", "银行存款", "", "200.00")}),
                          Voucher(7, day(20), {Row("135", "库存商品", "800.00", ""), Row("204", "应付账款", "", "800.00", "F02")}),
                          Voucher(8, day(20), {Row("122", "应收账款", "50.00", "", "A02"), Row("122", "应收账款", "50.00", "", "A02"),
                                               Row("501", "主营业务收入", "", "100.00")}),
                          Voucher(9, day(25), {Row("204", "应付账款", "800.00", "", "F02"), Row("102", "银行存款", "", "800.00")})});
}

// Rows of a database table in stored order, each column as text; "NULL" for a null.
inline QList<QStringList> TableRows(const QString& file, const QString& table)
{
    QList<QStringList> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
            while (q.next()) {
                QStringList row;
                for (int c = 0; c < q.record().count(); ++c)
                    row << (q.isNull(c) ? QStringLiteral("NULL") : q.value(c).toString());
                rows << row;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return rows;
}

// Runs statements on a database file of the tests' own (fixtures: rows of earlier months, a
// file of another layout).
inline bool RunSql(const QString& file, const QStringList& statements, const QList<QVariantList>& values = {})
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(file);
        ok = db.open();
        for (qsizetype i = 0; ok && i < statements.size(); ++i) {
            QSqlQuery q(db);
            ok = q.prepare(statements.at(i));
            for (const QVariant& v : values.value(i))
                q.addBindValue(v);
            ok = ok && q.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

// One cell as the tests write it: '' around a text, a number in its general form.
inline QString CellText(const platform::CellValue& v)
{
    switch (v.kind()) {
    case platform::CellValue::Kind::Empty: return QString();
    case platform::CellValue::Kind::Text: return QLatin1Char('\'') + v.text() + QLatin1Char('\'');
    case platform::CellValue::Kind::Number: return common::GeneralForm(v.number());
    case platform::CellValue::Kind::Date: return v.date().toString(Qt::ISODate);
    }
    return QString();
}

// Rows `first`.. of a sheet's used area, columns `left` to `right` joined by "|".
inline QStringList SheetRows(const platform::Sheet& sheet, int first, int left, int right)
{
    QStringList rows;
    for (int r = first; r <= sheet.lastRow(); ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c)
            cells << CellText(sheet.value(r, c));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Every file under a folder with its bytes (folders marked), to show that a run changed nothing.
inline QMap<QString, QByteArray> Snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QByteArray bytes = "<folder>";
        if (info.isFile()) {
            QFile f(path);
            bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
        }
        files.insert(QDir(folder).relativeFilePath(path), bytes);
    }
    return files;
}

}  // namespace ledgertest
