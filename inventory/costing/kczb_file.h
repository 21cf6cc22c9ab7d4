#pragma once
#include "inventory/entry/stockel_state.h"

#include <QString>
#include <vector>

namespace stockel {

// One record of Ledrin's stock export KCZB: a stock row of a voucher.
struct KCZBHang {
    qint32 LuRuHao = 0;       // the voucher's entry number in Ledrin
    qint32 RiQi = 0;          // its date, month * 100 + day
    qint32 PingZhengHao = 0;  // its voucher number
    qint32 KeMuDaiHao = 0;    // the row's stock account
};

// <BenQi>/KCZB under the program folder, in the letter case of an existing file.
QString KCZBPath(const StockelState& state);

// Reads the export: the first line (the heading) is dropped, the rest is whole numbers separated
// by blanks, commas or line ends, four to a record in the order above; blank lines hold none.
// Anything else ends the reading with a message naming the file and the cause, and false:
// a missing file ("<path>  文件不存在", title "提示！"), one that cannot be read, an empty file
// without its heading, a line shorter than a record's 29 bytes (cut inside a number, it would
// give another voucher or account), a number that is not a plain whole number
// (common::PlainWholeNumber: not "+12", "12.0" or one beyond 32 bits), a last record short of its
// four numbers.
// Every record is read, however many Ledrin's export wrote.
bool ReadKCZB(const QString& path, std::vector<KCZBHang>& records);

}  // namespace stockel
