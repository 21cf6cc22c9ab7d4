#pragma once
#include "accounting/workbench/voucher_store.h"

#include <QByteArray>
#include <QString>

// The reading rule of SR applied to the file's bytes in one pass: lines framed on the bytes,
// GBK checked and decoded by table, fields cut without intermediate lists, amounts parsed from
// the bytes, and equal field texts shared rather than built again. Used by VoucherStore only.

namespace voucher_scan {

constexpr int kMaxHang = 8;
constexpr int kMaxLuRuHao = 32767;  // the readers hold entry numbers as 16-bit numbers
constexpr int kRowBytes = 90;       // code 10, name 20, debit 20, credit 20, company code 20
constexpr int kRowWidths[] = {10, 20, 20, 20, 20};

struct Scan {
    // As VoucherStore::Read returns it; without vouchers and warnings when only counting.
    VoucherRead read;
    int lastLuRuHao = 0;     // of the last voucher read through (0: none)
    bool sawBlank = false;   // a blank line was skipped: the file wants packing
};

enum class Mode {
    Vouchers,  // build every voucher, with the warnings
    Count,     // check the whole file the same way, keep only the last entry number
};

// Reads bytes of SR (path names it in messages). Blank lines are skipped and counted in the
// line numbers, as the file holds them. Messages and line numbers are those of the reading
// rule: a byte that is not GBK anywhere in the file is reported before any malformed voucher.
Scan ScanStore(const QByteArray& bytes, const QString& path, Mode mode);

}  // namespace voucher_scan
