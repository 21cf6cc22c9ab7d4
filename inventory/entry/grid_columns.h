#pragma once

namespace stockel {

// The columns of the entry grid, left to right. A cell is a column and a row 0..9.
enum class GridColumn { FaPiaoHao, XuHao, Daihao, MingCheng, DanWei, ShuLiang, DanJia, JinE, ShuiE };
constexpr int GridColumnCount = 9;
constexpr int GridRowCount = 10;

}  // namespace stockel
