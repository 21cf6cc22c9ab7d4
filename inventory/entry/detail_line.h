#pragma once
#include "common/numbers.h"
#include "inventory/entry/stockel_state.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>

namespace stockel {

// The inventory detail line: nine fields, each right-aligned by leading blanks in a width of
// GBK bytes, no separator, CR LF at the end. Number fields are written through masks that
// begin with a blank, so a number never touches the field before it.
enum DetailField { XuHao, Daihao, MingCheng, DanWei, ShuLiang, DanJia, JinE, ShuiE, FaPiaoHao };

constexpr std::array<int, 9> kFieldWidths = {5, 15, 26, 10, 10, 20, 20, 20, 20};
// The year-to-date file's own lines give the quantity 20 bytes.
constexpr int kWideQuantityWidth = 20;

// Field headings, as messages name a field.
QString FieldHeading(int field);

// The masks of the number fields 0 and 4 to 8 (empty for the text fields 1 to 3).
using FieldMasks = std::array<common::DisplayMask, 9>;
// Detail files, result files and the next month's opening stock.
extern const FieldMasks kDetailMasks;
// Year-to-date lines typed in the entry grid.
extern const FieldMasks kYearToDateEntryMasks;
// The year-to-date file written by the monthly inventory table.
extern const FieldMasks kYearToDateMasks;

// Tidies a formatted number field: a negative text loses its blanks and gets one blank in
// front ("- 3." -> " -3."), then a bare point at the end goes (" 12." -> " 12").
void TidyNumber(QString& text);

// Replaces fields 0 and 4 to 8 by their masks' texts for their values, each tidied. All six are
// tidied, not only 4 to 6: a sign left before the mask's blank ("- 3.00") would read back as a
// field of its own.
void FormatNumberFields(KuCunHang& row, const FieldMasks& masks);

struct LaidOutLine {
    QString text;        // without CR LF
    int badField = -1;   // the first field that does not fit its width or GBK; -1 when all fit
    QString error;       // why, in Chinese
    bool ok() const { return badField < 0; }
};

// Lays the nine fields out at their widths (the quantity in quantityWidth bytes). A figure of
// fields 4 to 8 longer than its width is written whole in a field as wide as it is; a serial of
// five digits fills its field without its leading blank; a longer serial, code, name or unit is
// refused.
LaidOutLine LayOutLine(const KuCunHang& row, int quantityWidth = kFieldWidths[ShuLiang]);

// The same line in GBK bytes with CR LF, added straight to the end of out, which a file's
// writer reserves once: no text per line is made. False, with out as it was, where LayOutLine
// refuses the row; LayOutLine then names the field and why.
bool AppendLineBytes(const KuCunHang& row, int quantityWidth, QByteArray& out);

}  // namespace stockel
