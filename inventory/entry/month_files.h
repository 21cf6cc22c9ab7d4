#pragma once
#include <QString>

namespace stockel {

// Stockel's monthly text files, all of them inventory detail lines.
enum class MonthFile {
    MingXiSYJC,  // 明细/MingXi.SYJC: opening-stock detail lines
    MingXiBYGR,  // 明细/MingXi.BYGR: purchase detail lines
    MingXiBYHY,  // 明细/MingXi.BYHY: consumption detail lines
    JieGuoSYJC,  // 结果/JieGuo.SYJC: per-item opening stock
    JieGuoBYGR,  // 结果/JieGuo.BYGR: per-item purchases
    JieGuoBYHY,  // 结果/JieGuo.BYHY: per-item consumption
    JieGuoBYJC,  // 结果/JieGuo.BYJC: per-item closing stock
    BNLJ,        // BNLJ: year to date
};

// Full path of a monthly file of the month folder `month` (BenQi, ShangQi or XiaQi) under the
// program folder. A file that exists under the same name in other letter case (Jieguo.SYJC) is
// the one named, so it is read and replaced rather than doubled.
QString MonthFilePath(const QString& month, MonthFile file);

// The path of the existing file whose name matches the path's last part without regard to
// letter case (an exact match first); the path itself when there is none.
QString MatchLetterCase(const QString& path);

}  // namespace stockel
