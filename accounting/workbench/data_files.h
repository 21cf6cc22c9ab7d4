#pragma once
#include <QString>

// The files the bookkeeper corrects by hand in the text editor, one per item of the menu
// "编辑数据代码": the current period's voucher store and tax journal, the previous period's
// balance files and the code tables. None of them has an extension.
enum class DataFile {
    SR,             // current period: vouchers
    JX,             // current period: tax journal
    DaiMa,          // chart of accounts
    ShangQiYSK,     // previous period: receivable balances
    YingShouGongSi, // receivable companies
    ShangQiYFK,     // previous period: payable balances
    YingFuGongSi,   // payable companies
    ShangQiMXZ,     // previous period: detail-ledger balances
    GongSiKeMu,     // accounts of the detail ledger
    ShangQiPHB,     // previous period: trial balance
    ShangQiSunYi,   // previous period: income year to date
    SunYiDaiMa,     // income statement lines
    JieFangDaiMa,   // debit-side balance sheet lines
    DaiFangDaiMa,   // credit-side balance sheet lines
    JieDaiDaiMa,    // accounts on either side
    HeBing,         // trial balance groups
};

// Full path of the file under the given program folder, for the current period `benQi` and
// the previous period `shangQi`.
QString DataFilePath(DataFile file, const QString& programFolder, const QString& benQi, const QString& shangQi);
