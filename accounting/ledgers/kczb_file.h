#pragma once
#include <QString>
#include <QStringList>
#include <vector>

struct NumberedVouchers;

// The stock export KCZB that Ledrin writes for Stockel: GBK text, CR LF, no extension.
//   line 1   "代号    日期    凭证号   科目" (29 bytes)
//   then     one KCZBHang per voucher row whose code, as a decimal number, begins with 135
//            (135, 1351, 13599; not 13 or 1135), in store and row order:
//            "00012   00315   00007   01351" entry number, date (month * 100 + day) and voucher
//            number each as five digits and three blanks, then the code as five digits.
// Stockel reads the four numbers of each line after the heading, at most 1000 records.

inline const QString kKCZBHeading = QStringLiteral("代号    日期    凭证号   科目");
constexpr int kKCZBStockelLimit = 1000;

struct KCZBHang {
    int LuRuHao = 0;
    int RiQi = 0;
    int PingZhengHao = 0;
    qint32 KeMuDaiHao = 0;
};

bool IsStockCode(qint32 code);
std::vector<KCZBHang> CollectKCZB(const NumberedVouchers& vouchers);
QString KCZBLine(const KCZBHang& row);
// The whole file: the heading, then one line per record.
QStringList KCZBLines(const std::vector<KCZBHang>& rows);
