#pragma once
#include "inventory/entry/stockel_state.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace stockel {

// The five writers of Stockel's monthly files. Each formats the number fields of the rows it
// writes in the table itself (callers put these texts into workbooks), writes the file in one
// go and says "存盘完毕", also when no row was written. A row that cannot be laid out or a
// file that cannot be written is reported with the file's path; then nothing is written, the
// file and the table keep what they held, and false is returned: the caller stops there.
// The path is taken in the letter case of an existing file of that name.

// Per-item results, rows 1..BaoJiaCount, every row; replaces the file. Gives, when asked, the
// fingerprint of the bytes written (FileFingerprint).
bool ShuChuJieGuo(const StockelState& state, KuCunTable& table, const QString& path, QString* fingerprint = nullptr);
// The same in two steps, for a run with other work between them: the rows laid out and encoded
// (nothing written, nothing told; a row or a text that cannot be written is kept for the write
// to tell), then the file written and everything told as ShuChuJieGuo does.
struct PendingRows {
    QString file;
    bool append = false;
    QString refusal;  // what keeps the file from being written, told when it would be
    QByteArray bytes;  // the lines laid out, each with CR LF
    std::vector<std::pair<size_t, KuCunHang>> written;
    qint32 following = 0;
};
PendingRows LayOutJieGuo(const StockelState& state, const KuCunTable& table, const QString& path);
bool ShuChuJieGuo(PendingRows& laidOut, KuCunTable& table, QString* fingerprint = nullptr);
// What ShuChuJieGuo leaves in the table once written, done to a table without writing (a copy
// whose cells a workbook shows while the file is written): the same rows, trimmed and masked by
// the same code. `items` is BaoJiaCount.
void ShuChuJieGuoRows(KuCunTable& table, int items);

// One page of the entry grid, rows 0..9, appended. The rows PageRowWritten leaves out are not
// written. Sets XiaYiXuHao to the serial after the last line written.
bool ZhuiJiaHang(StockelState& state, KuCunTable& table, const QString& path);
// Whether ZhuiJiaHang writes a row of the page in the entry mode: outside "本年累计" a row whose
// quantity is not zero; in that mode a row whose purchase amount or consumption quantity is not.
bool PageRowWritten(const StockelState& state, const KuCunHang& row);

// Detail lines read back from a workbook, rows 1..count; rows of zero quantity are left out.
// Replaces the file and sets XiaYiXuHao as ZhuiJiaHang does; gives, when asked, the fingerprint
// of the bytes written (FileFingerprint).
bool ShuChuMingXi(StockelState& state, KuCunTable& table, const QString& path, qint32 count,
                  QString* fingerprint = nullptr);

// Closing stock as the next month's opening stock, rows 1..BaoJiaCount with a quantity,
// numbered 1, 2, 3 ...; replaces the file.
bool JieZhuanXiaYue(const StockelState& state, KuCunTable& table, const QString& path);
// What JieZhuanXiaYue leaves in the table once written, done without writing (as ShuChuJieGuoRows).
void JieZhuanXiaYueRows(KuCunTable& table, int items);

// The year to date, rows 1..BaoJiaCount numbered 1, 2, 3 ..., the quantity 20 bytes wide;
// replaces the file. The table is written as given, except in January (BenQi): the file it
// writes is the one February starts from, and January's folder holds the old year's December,
// so the new year starts there with its four figures (fields 4 to 7) at 0.00.
bool ShuChuBNLJ(const StockelState& state, KuCunTable& table, const QString& path);

}  // namespace stockel
