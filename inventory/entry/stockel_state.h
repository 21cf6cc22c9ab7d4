#pragma once
#include "inventory/entry/row_table.h"

#include <QString>
#include <array>

namespace stockel {

// Data rows of the item table, and the rows every inventory table starts with: rows 1 to
// kMaxRows, row 0 never filled. The detail, year-to-date and read-back tables grow past them to
// hold every line of a longer file.
constexpr int kMaxRows = 2000;
// Rows of one page of the entry grid.
constexpr int kPageRows = 10;

// One inventory detail line as texts, in field order: 0 序号, 1 代号, 2 名称, 3 单位, 4 数量,
// 5 单价, 6 金额, 7 税额, 8 凭证号.
using KuCunHang = std::array<QString, 9>;
using KuCunTable = RowTable<KuCunHang>;

// An item of the item code table, as texts.
struct BaoJiaHang {
    QString BianHao;    // 编号
    QString Daihao;     // 代号
    QString MingCheng;  // 名称
    QString DanWei;     // 单位
};

// Everything Stockel keeps for the whole run: month names, the item table, the entry mode and
// the inventory tables. One object, made by the start (StartStockel) for the whole process and
// handed to the windows. Every table has
// its rows from the start, so a cell keeps its text from one reading to the next.
struct StockelState {
    // Month folder names, set once at start-up.
    QString BenQi;    // current month
    QString ShangQi;  // previous month
    QString XiaQi;    // next month

    // Item code table: items in rows 1..BaoJiaCount.
    RowTable<BaoJiaHang> BaoJiaRows = RowTable<BaoJiaHang>(kMaxRows + 1);
    int BaoJiaCount = 0;

    // Entry mode: "", "上月结存", "本月购入", "本月耗用" or "本年累计".
    QString LuRuMoShi;
    // Serial number that follows the last detail line written.
    qint32 XiaYiXuHao = 0;

    // Per-item results; row r belongs to item r of the item table.
    KuCunTable JieGuoSYJCRows = KuCunTable(kMaxRows + 1);
    int JieGuoSYJCCount = 0;
    KuCunTable JieGuoBYGRRows = KuCunTable(kMaxRows + 1);
    int JieGuoBYGRCount = 0;
    KuCunTable JieGuoBYHYRows = KuCunTable(kMaxRows + 1);
    int JieGuoBYHYCount = 0;
    KuCunTable JieGuoBYJCRows = KuCunTable(kMaxRows + 1);
    int JieGuoBYJCCount = 0;

    // Detail lines of the month; row j is line j of the file.
    KuCunTable MingXiSYJCRows = KuCunTable(kMaxRows + 1);
    int MingXiSYJCCount = 0;
    KuCunTable MingXiBYGRRows = KuCunTable(kMaxRows + 1);
    int MingXiBYGRCount = 0;
    KuCunTable MingXiBYHYRows = KuCunTable(kMaxRows + 1);
    int MingXiBYHYCount = 0;

    // Year to date, row r = item r; columns 4 to 7 hold purchase quantity, purchase amount,
    // consumption quantity and consumption amount.
    KuCunTable BNLJRows = KuCunTable(kMaxRows + 1);
    int BNLJCount = 0;

    // Detail lines read back from a workbook; the caller keeps the count.
    KuCunTable DaoRuRows = KuCunTable(kMaxRows + 1);

    // One page of the entry grid: rows 0..9 used, row 10 stays empty.
    KuCunTable PageRows = KuCunTable(kPageRows + 1);
};

}  // namespace stockel
