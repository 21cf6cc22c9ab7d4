#pragma once
#include "inventory/entry/grid_columns.h"
#include "inventory/entry/month_files.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <array>

namespace stockel {

struct StockelState;

// The four kinds of detail lines the entry grid takes, each with its own look, columns and file.
struct EntryMode {
    const char16_t* name;  // the value of LuRuMoShi, also the window caption
    std::array<const char16_t*, 4> headings;  // Label1(3) to Label1(6)
    QList<GridColumn> editable;
    bool previousMonth;  // the file lies in ShangQi, not BenQi
    MonthFile file;
    GridColumn firstFocus;  // where the cursor starts, also after a page save
    // The columns Ctrl+A/D move through, in grid order; empty where they do nothing.
    QList<GridColumn> cycle;
    // Where a completed code moves the focus.
    GridColumn afterCode;

    QString Name() const { return QString::fromUtf16(name); }
    bool Editable(GridColumn column) const { return editable.contains(column); }
    // The last cell of a row, in grid order, that takes input in the mode.
    GridColumn LastColumn() const { return *std::max_element(editable.begin(), editable.end()); }
};

// The modes by their names: "上月结存", "本月购入", "本月耗用", "本年累计". Null for any other text
// (the empty one of a program that has no mode yet among them).
const EntryMode* EntryModeNamed(const QString& name);
const EntryMode& ShangYueJieCun();
const EntryMode& BenYueGouRu();
const EntryMode& BenYueHaoYong();
const EntryMode& BenNianLeiJi();

// The file a mode's pages are appended to: <BenQi>/明细/MingXi.SYJC, .BYGR, .BYHY, or the
// previous month's <ShangQi>/BNLJ.
QString EntryFilePath(const StockelState& state, const EntryMode& mode);

// DuZuiHouHang: the last line of a text file that holds more than blanks, as it stands; "" for
// a missing, unreadable or empty file. Reads only; shows nothing.
QString DuZuiHouHang(const QString& path);

// The serial of a detail line: the value of its serial field, the first five characters, to the
// nearest whole number (a half to the even one); 0 when the field holds no number.
qint32 SerialOfLine(const QString& line);

}  // namespace stockel
