#pragma once
#include "inventory/entry/file_readers.h"
#include "inventory/entry/month_files.h"
#include "inventory/entry/stockel_state.h"
#include "platform/workbook.h"
#include "platform/workbook_table.h"

#include <QString>
#include <array>
#include <optional>

namespace stockel {

// The month's three detail files, each with its name, reader, table and file, in the order
// opening stock, purchases, consumption. The name is that of its single-sheet workbook and of
// its sheet in the three-sheet workbook.
struct DetailKind {
    const char16_t* name;  // "上月结存", "本月购入", "本月耗用"
    ReadStatus (*read)(StockelState&, QString* fingerprint, std::vector<int>* lineOf);
    KuCunTable StockelState::*rows;
    int StockelState::*count;
    MonthFile file;
};
const std::array<DetailKind, 3>& DetailKinds();

// Full path of a workbook in the current month's 明细 folder, by its name without extension.
QString DetailWorkbookPath(const StockelState& state, const QString& name);
// The three-sheet workbook that the re-import reads back.
inline const QString kAllDetailsWorkbook = QStringLiteral("结存购入耗用");

// Fills a sheet with detail lines: the heading row, then table row i in sheet row i + 1 when
// its quantity is not 0 (skipped rows stay empty), columns A..I = fields 0..8, each entered as
// typed. As single sheets the code is followed by one blank (so a code of digits stays a text)
// and numeric texts become numbers. As one of the three sheets every written row is formatted
// as text first, so every cell keeps its text (its figures aligned right), and the code has one
// blank on either side. The sheet is laid out as LayOutLineSheet says.
enum class DetailSheet { Single, OfThree };
void FillDetailSheet(platform::Sheet& sheet, const KuCunTable& rows, int count, DetailSheet form);

// 上月结存 / 本月购入 / 本月耗用 of panel 2: the detail file read afresh (its reader's messages
// and fallbacks included) and saved as <BenQi>/明细/<name>.xlsx, sheet "sheet1", then opened in
// the spreadsheet program. True when the workbook was saved; false when the detail file could
// not be read or the workbook not saved (each reported).
bool ShangYueJieCunExcel(StockelState& state);
bool BenYueGouRuExcel(StockelState& state);
bool BenYueHaoYongExcel(StockelState& state);

// 结存购入耗用: the three files read in that order onto the sheets "上月结存", "本月购入" and
// "本月耗用" of <BenQi>/明细/结存购入耗用.xlsx, saved and opened. True when saved. The workbook
// records what it was made from (DetailRecord), so that the re-import can refuse files that
// changed since, and the cells it was written with (kDetailCells). An earlier workbook whose
// cells differ from what Stockel last wrote into it holds corrections not yet read back: the
// export asks first, naming it (OK replaces it; Cancel writes nothing and returns false); one
// that cannot be read is asked about too. A workbook of more cells than a workbook read may have
// (platform::CellsToRead over MaxReadCells) could not be read back by the re-import: it is told,
// naming the limit, and nothing is written.
bool JieCunGouRuHaoYongExcel(StockelState& state);

// The record of the three-sheet workbook: its document property kDetailRecord holds the
// fingerprint (FileFingerprint) of each detail file as the export read it, in the order of
// DetailKinds(), as "MingXi.SYJC=<fingerprint>;MingXi.BYGR=...;MingXi.BYHY=...". A document
// property stays in the workbook when the spreadsheet program saves it.
inline const QString kDetailRecord = QStringLiteral("StockelDetailFiles");
using DetailFingerprints = std::array<QString, 3>;
QString DetailRecordText(const DetailFingerprints& fingerprints);
// The fingerprints a record holds; nothing for a text that is not such a record.
std::optional<DetailFingerprints> DetailRecordOf(const QString& text);

// What the three-sheet workbook held when Stockel last wrote it (the export, or the re-import
// renewing its record): its document property kDetailCells holds DetailCellsDigest of its cells
// then. Cells that read otherwise now hold the bookkeeper's corrections.
inline const QString kDetailCells = QStringLiteral("StockelDetailCells");
// A digest of the cells the re-import reads (columns A..I of every row from row 2 holding a
// value, on the three sheets, each as DetailCellText gives it), so that a spreadsheet program's
// save of the same cells, which may store a text of digits as a number, gives the same digest.
QString DetailCellsDigest(const platform::Workbook& workbook);
// The text the re-import takes from field `field` (0..8) of a record of `sheet`: a number in
// Stockel's general form (never an exponent), a text as stored; trimmed of blanks.
QString DetailCellText(const platform::Sheet& sheet, const platform::SheetRecord& record, int field);

}  // namespace stockel
