/*
 * Decides whether a row's given cuts can stand or the fixed byte layout replaces them; `ends`
 * changes only when the byte layout wins.
 */
#include "accounting/workbench/row_cut.h"

#include "common/gbk.h"

#include <algorithm>

namespace voucher_scan {
namespace {

constexpr qsizetype kByteEnds[5] = {10, 30, 50, 70, 90};

bool splitsText(QByteArrayView line, qsizetype at)
{
    // A cut at either end of the line splits nothing, and the range test keeps both reads inside
    // it.
    return at > 0 && at < line.size() && line[at - 1] != ' ' && line[at] != ' ';
}

bool anySplit(QByteArrayView line, const qsizetype (&ends)[5])
{
    return splitsText(line, ends[1]) || splitsText(line, ends[2]) || splitsText(line, ends[3]);
}

// False when `at` falls between the two bytes of a Chinese character.
bool startsCharacter(QByteArrayView line, qsizetype at)
{
    // Walks from the start because a GBK trail byte can look like a lead byte.
    qsizetype i = 0;
    while (i < at)
        i += common::IsGbkLeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1;
    return i == at;
}

}  // namespace

RowFit FitRowCut(QByteArrayView line, qsizetype (&ends)[5])
{
    if (!anySplit(line, ends))
        return RowFit::Characters;
    qsizetype bytes[5];
    for (int k = 0; k < 5; ++k) {
        // A short line ends its last fields early: 60 bytes give 10, 30, 50, 60, 60.
        bytes[k] = std::min(kByteEnds[k], line.size());
        if (!startsCharacter(line, bytes[k]))
            return RowFit::NotWhole;
    }
    if (anySplit(line, bytes))
        return RowFit::NotWhole;
    std::copy(std::begin(bytes), std::end(bytes), std::begin(ends));
    return RowFit::Bytes;
}

}  // namespace voucher_scan
