#pragma once
// Shared by the print-out tests: vouchers written into a period's store, and the pages a run
// printed.
#include "test_support.h"

#include "accounting/workbench/voucher_store.h"
#include "common/text_file.h"
#include "platform/printer.h"

#include <QStringList>
#include <QTest>

#include <vector>

namespace printtest {

// One row: code, name, debit, credit as the store holds them ("" for none).
inline PingZhengHang Row(const QString& code, const QString& name, const QString& debit, const QString& credit)
{
    return PingZhengHang{code, name, debit, credit, QString()};
}

inline PingZheng Voucher(int luRuHao, int riQi, std::vector<PingZhengHang> rows, double jie, double dai)
{
    PingZheng v;
    v.LuRuHao = luRuHao;
    v.RiQi = riQi;
    v.Hang = std::move(rows);
    v.JieFangZongJi = jie;
    v.DaiFangZongJi = dai;
    return v;
}

// n vouchers 101 现金 / 102 银行存款 of k yuan for voucher k, entered 1..n, all dated 0401.
inline std::vector<PingZheng> CashVouchers(int n)
{
    std::vector<PingZheng> out;
    for (int k = 1; k <= n; ++k) {
        const QString amount = QStringLiteral("%1.00").arg(k);
        out.push_back(Voucher(k, 401, {Row("101", "现金", amount, ""), Row("102", "银行存款", "", amount)}, k, k));
    }
    return out;
}

// Writes the vouchers as the store's own lines (GBK, CR LF).
inline void WriteStore(const QString& path, const std::vector<PingZheng>& vouchers)
{
    QString why;
    const QStringList lines = ledrintest::StoreLines(vouchers, why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    const common::FileStatus s = common::WriteGbkLines(path, lines);
    QVERIFY2(s.ok, qPrintable(s.error));
}

inline QStringList Captions(const platform::CapturedPrinter& printer)
{
    QStringList out;
    for (const platform::CapturedPage& p : printer.pages)
        out << p.caption;
    return out;
}

// The texts of label array `array` over `indexes` on a captured page ("-" where the label was
// not on the page, as for a hidden frame).
inline QStringList Texts(const platform::CapturedPage& page, const QString& array, int first, int last)
{
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << page.labels.value(QStringLiteral("%1(%2)").arg(array).arg(i), QStringLiteral("-"));
    return out;
}

}  // namespace printtest
