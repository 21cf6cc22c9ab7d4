#pragma once
#include "inventory/entry/stockel_state.h"

namespace stockel {

// 生成结存购入耗用文本: after the question "请确保已经生成结存购入耗用并且将有可能改变已输入数据"
// (OK/Cancel; Cancel says "该操作已经取消"), the sheets "上月结存", "本月购入" and "本月耗用" of
// <BenQi>/明细/结存购入耗用.xlsx become the month's MingXi.SYJC, MingXi.BYGR and MingXi.BYHY,
// written in that order through ShuChuMingXi (rows of zero quantity dropped; "存盘完毕" after
// each). Records are the sheet rows from row 2, fields A..I trimmed of blanks; a number stored
// as a number reads in general form.
//
// Everything is checked before any file is written, and each refusal is reported ("提示！")
// with no file changed: a missing workbook or sheet; a workbook without the record of the
// export (DetailRecordOf), or a detail file whose bytes are no longer those the export read
// (a page saved or a line edited since), named, with the advice to export again; in a row that
// is not wholly empty, a number field (A, E..I) that is empty or holds anything but a plain
// number (a quantity of 0 drops the line); a code, name or unit longer than its field or a text
// GBK cannot hold; in a line to be written, a code that is no item's (ItemCodes: exactly, letter
// case included) or none, and on "上月结存" an amount that differs from quantity times price by
// more than a cent. A purchase line takes the price amount / quantity, as Enter gives it in the
// entry grid. Every row of a sheet is read. After the writes the workbook's record is renewed
// with the new files (and its cells as they are), so that it may be corrected and read back
// again. The three files and the workbook are whole or told (WriteWhole): a write that fails, or
// a run cut off, puts all four back as they were before, so the rerun takes the same workbook
// and no correction typed in it is lost.
//
// Returns true when the three files were written; false on Cancel or any refusal or failure.
bool ShengChengWenBen(StockelState& state);

}  // namespace stockel
