/*
 * Holds the entry modes as constant tables and answers the grid's questions about them. The grid
 * state keeps only a mode's name, which EntryModeNamed turns back into its table. On a mode switch
 * or after a page save, the grid takes the path from EntryFilePath, reads that file's last line
 * with DuZuiHouHang and numbers its rows on from SerialOfLine.
 */
#include "inventory/entry/entry_modes.h"

#include "common/fixed_width.h"
#include "common/gbk.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "inventory/entry/stockel_state.h"

#include <cmath>

namespace stockel {

namespace {

using C = GridColumn;
constexpr std::array<const char16_t*, 4> kFigureHeadings{u"数量", u"单价", u"金额", u"税额"};

const EntryMode kShangYueJieCun{u"上月结存",  kFigureHeadings,   {C::Daihao, C::ShuLiang, C::DanJia},
                                false,         MonthFile::MingXiSYJC, C::Daihao,
                                {C::Daihao, C::ShuLiang, C::DanJia}, C::ShuLiang};
// The amount is typed here and the price cell stays locked. The order inside the editable list is
// free, because LastColumn picks the greatest column value.
const EntryMode kBenYueGouRu{u"本月购入",      kFigureHeadings,
                             {C::Daihao, C::ShuLiang, C::JinE, C::FaPiaoHao},
                             false,            MonthFile::MingXiBYGR, C::FaPiaoHao,
                             {C::Daihao, C::ShuLiang, C::JinE}, C::ShuLiang};
const EntryMode kBenYueHaoYong{u"本月耗用",  kFigureHeadings,       {C::Daihao, C::ShuLiang, C::FaPiaoHao},
                               false,         MonthFile::MingXiBYHY, C::FaPiaoHao,
                               {C::Daihao, C::ShuLiang}, C::ShuLiang};
// The year to date up to last month: purchases and consumption in the four figure columns.
const EntryMode kBenNianLeiJi{u"本年累计",
                              {u"购入数量", u"购入金额", u"耗用数量", u"耗用金额"},
                              {C::Daihao, C::ShuLiang, C::DanJia, C::JinE, C::ShuiE},
                              true,
                              MonthFile::BNLJ,
                              C::Daihao,
                              {},
                              C::DanJia};

}  // namespace

const EntryMode& ShangYueJieCun() { return kShangYueJieCun; }
const EntryMode& BenYueGouRu() { return kBenYueGouRu; }
const EntryMode& BenYueHaoYong() { return kBenYueHaoYong; }
// CunPan recognises this mode by comparing addresses, so this must hand out the one table object
// and not a copy.
const EntryMode& BenNianLeiJi() { return kBenNianLeiJi; }

const EntryMode* EntryModeNamed(const QString& name)
{
    for (const EntryMode* mode : {&kShangYueJieCun, &kBenYueGouRu, &kBenYueHaoYong, &kBenNianLeiJi})
        if (mode->Name() == name)
            return mode;
    // Callers must test for null: CunPan, for one, then saves nothing.
    return nullptr;
}

QString EntryFilePath(const StockelState& state, const EntryMode& mode)
{
    return MonthFilePath(mode.previousMonth ? state.ShangQi : state.BenQi, mode.file);
}

QString DuZuiHouHang(const QString& path)
{
    QByteArray bytes;
    if (!common::ReadFileBytes(path, bytes))
        return QString();
    // Searched from the end, so blank lines trailing the last entry are passed over.
    const QList<QByteArray> lines = common::SplitLines(bytes);
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        // Only shown and numbered on from; a byte GBK cannot hold does not hide the line.
        const QString line = common::FromGbkLossy(lines.at(i));
        if (!common::TrimBlanks(line).isEmpty())
            return line;
    }
    return QString();
}

qint32 SerialOfLine(const QString& line)
{
    // Cutting to five characters keeps digits of the next field out of the number. A field of
    // "00012" gives 12, so the grid's first row becomes 13; an empty line gives 0 and numbering
    // starts at 1.
    return static_cast<qint32>(std::nearbyint(common::LeadingNumber(QStringView(line).left(5))));
}

}  // namespace stockel
