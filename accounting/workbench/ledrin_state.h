#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct VoucherRead;

// Everything Ledrin keeps for the whole run: period names, code tables, print sizes and run
// flags. One object, owned by main and handed to the windows.
struct LedrinState {
    // Period folder names, set once at start-up.
    QString BenQi;
    QString ShangQi;

    // Chart of accounts: slots 1..KeMuShu hold the accounts in file order; slot 0 and slot
    // KeMuShu + 1 are empty (0 and ""), so a reader stepping one past the ends finds nothing.
    // Codes are held as 32-bit so that a hand-edited code above 32767 cannot overflow.
    int KeMuShu = 0;
    std::vector<qint32> KeMuDaiHao;
    QStringList KeMuMingCheng;

    // Company tables and the detail-ledger account list: slots 0..count-1, then one empty slot.
    int YingShouGongSiShu = 0;
    QStringList YingShouGongSiDaiHao;
    QStringList YingShouGongSiMingCheng;
    int YingFuGongSiShu = 0;
    QStringList YingFuGongSiDaiHao;
    QStringList YingFuGongSiMingCheng;
    int GongSiKeMuShu = 0;
    QStringList GongSiKeMuDaiHao;
    QStringList GongSiKeMuMingCheng;

    // Print font sizes: tables and labels too long for their box.
    qint16 DaZiTi = 8;
    qint16 XiaoZiTi = 6;

    // Run flags: silent voucher pass (number the vouchers only), account-detail summary mode.
    bool BuDaYinBol = false;
    bool HuiZongBol = false;

    // Voucher numbers of the period's vouchers, by their entry number LuRuHao: slot k holds the
    // number of the voucher entered as k, 0 when the store holds none (a voucher deleted by hand).
    // Rebuilt whole by every voucher pass (statements/voucher_numbers.h).
    std::vector<int> PingZhengHaoBiao;

    // The silent voucher pass's read of the store (of PassReadPath), handed to the item that
    // runs right after it, which takes it (workbench/pass_read.h): the vouchers the item
    // works on are those just numbered, read once. Dropped once the item is done.
    std::shared_ptr<VoucherRead> PassRead;
    QString PassReadPath;
};
