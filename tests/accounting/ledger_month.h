#pragma once
// Shared by the detail-ledger and stock-export tests: an installed-looking program folder on a
// fixed date, with the account list, the previous period's MXZ and the period's vouchers written
// as the bookkeeper's files, and the silent voucher pass run before an item as the main window
// runs it.
#include "main_window_fixture.h"
#include "test_support.h"

#include "accounting/ledgers/balance_files.h"
#include "accounting/statements/voucher_numbers.h"
#include "accounting/workbench/code_tables.h"
#include "accounting/workbench/voucher_store.h"
#include "common/numbers.h"
#include "common/period.h"
#include "common/text_file.h"
#include "platform/workbook.h"

#include <QList>
#include <QStringList>

namespace ledgermonth {

using ledrintest::Blanks;
using ledrintest::Lines;

struct Row {
    QString code;
    QString name;
    QString debit;   // as the store holds it: "100.00", "" for none
    QString credit;
};

struct Voucher {
    int entry = 0;
    int date = 0;  // month * 100 + day
    QList<Row> rows;
};

// The store's lines of these vouchers.
inline QStringList StoreLines(const QList<Voucher>& vouchers)
{
    std::vector<PingZheng> all;
    for (const Voucher& in : vouchers) {
        PingZheng v;
        v.LuRuHao = in.entry;
        v.RiQi = in.date;
        for (const Row& r : in.rows) {
            v.Hang.push_back(PingZhengHang{r.code, r.name, r.debit, r.credit, QString()});
            v.JieFangZongJi += common::LeadingNumber(r.debit);
            v.DaiFangZongJi += common::LeadingNumber(r.credit);
        }
        all.push_back(std::move(v));
    }
    QString why;
    const QStringList lines = ledrintest::StoreLines(all, why);
    if (!why.isEmpty())
        qFatal("test vouchers: %s", qPrintable(why));
    return lines;
}

// A line of 公司代码_科目: the code left-aligned in ten bytes, the name after it.
inline QString ListLine(const QString& code, const QString& name) { return code.leftJustified(10) + name; }

// A previous record as the detail ledger writes it.
inline QString Record(const QString& code, const QString& yearDebit, const QString& yearCredit,
                      const QString& balance, const QString& name)
{
    return MingXiRecordLine(YuEJiLu{code, yearDebit, yearCredit, balance, name}, false).text();
}

inline QString Cell(const platform::CellValue& v)
{
    if (v.isNumber())
        return common::GeneralForm(v.number());
    return v.text();
}

// Rows 3 down of a saved detail ledger, each as its filled cells of B to H: "B=501 C=管理费用 F=100".
inline QStringList SheetRows(const QString& path)
{
    platform::Workbook book;
    if (!platform::Workbook::Open(path, book))
        return {QStringLiteral("<no workbook>")};
    const platform::Sheet* sheet = book.sheet(u"sheet1");
    if (!sheet)
        return {QStringLiteral("<no sheet1>")};
    QStringList rows;
    for (int r = 3; r <= sheet->lastRow(); ++r) {
        QStringList cells;
        for (int c = 2; c <= 8; ++c) {
            const platform::CellValue v = sheet->value(r, c);
            if (!v.isEmpty())
                cells << platform::ColumnName(c) + QLatin1Char('=') + Cell(v);
        }
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

class Month {
public:
    explicit Month(const QDate& today) : suite(today)
    {
        QVERIFY(suite.ok());
        PreparePeriods(suite.state);
    }

    QString current(const QString& name) const
    {
        return common::PeriodFolder(suite.program(), suite.state.BenQi) + QLatin1Char('/') + name;
    }
    QString previous(const QString& name) const
    {
        return common::PeriodFolder(suite.program(), suite.state.ShangQi) + QLatin1Char('/') + name;
    }

    void writeList(const QStringList& lines) { write(suite.path(QStringLiteral("代码/公司代码_科目")), lines); }
    void writePrevious(const QStringList& lines) { write(previous(QStringLiteral("MXZ")), lines); }
    void writeVouchers(const QList<Voucher>& vouchers) { write(current(QStringLiteral("SR")), StoreLines(vouchers)); }

    // The code tables as the start loads them, then the silent voucher pass's numbering.
    void prepare()
    {
        QVERIFY(LoadCodeTables(suite.state).ok);
        const VoucherRead r = VoucherStore::Current(suite.state).Read();
        FillPingZhengHaoBiao(suite.state, r.vouchers);
    }

    mainwindowtest::Suite suite;

private:
    static void write(const QString& path, const QStringList& lines) { QVERIFY(common::WriteGbkLines(path, lines).ok); }
};

}  // namespace ledgermonth

Q_DECLARE_METATYPE(ledgermonth::Voucher)
Q_DECLARE_METATYPE(QList<ledgermonth::Voucher>)
