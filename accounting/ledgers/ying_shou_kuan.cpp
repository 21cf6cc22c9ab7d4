/*
 * Fits the shared balance entry window to one of two company sides. The side given to the
 * constructor picks the layout, and the stored side_ later picks the company list and the file, so
 * all three belong together. The entry work itself stays in BalanceEntry.
 */
#include "accounting/ledgers/ying_shou_kuan.h"

#include "accounting/workbench/data_files.h"
#include "accounting/workbench/ledrin_state.h"
#include "platform/program_folder.h"

namespace {

EntrySheet::Layout sheetLayout(CompanySide side)
{
    const bool yingShou = side == CompanySide::YingShou;
    return BalanceEntry::BalanceFileLayout(
        yingShou ? QStringLiteral("YingShouKuan") : QStringLiteral("YingShouKuanYFK"),
        yingShou ? QStringLiteral("应收款") : QStringLiteral("Form6"), yingShou ? 9045 : 9075, yingShou ? 5115 : 5145,
        {{{QStringLiteral("公司代号"), QStringLiteral("Label2")},
          {QStringLiteral("借方累计"), QStringLiteral("Label3")},
          {QStringLiteral("贷方累计"), QStringLiteral("Label4")},
          {QStringLiteral("上月余额"), QStringLiteral("Label5")},
          {QStringLiteral("公司名称"), QStringLiteral("Label6")}}});
}

}  // namespace

// The layout is chosen from the parameter, since side_ is not yet set while the base class is
// being constructed.
YingShouKuan::YingShouKuan(LedrinState& state, CompanySide side, QWidget* parent)
    : BalanceEntry(sheetLayout(side), BalanceFileRules(opening::LineKind::YingShouYingFu), state, parent), side_(side)
{
}

BalanceEntry::CodeList YingShouKuan::Table() const
{
    const CompanyTable t = Companies(State(), side_);
    // Hands out pointers to the codes and names, not copies, so both must outlive the use of the
    // list.
    return {&t.codes, &t.names, t.count};
}

QString YingShouKuan::FilePath() const
{
    return DataFilePath(side_ == CompanySide::YingShou ? DataFile::ShangQiYSK : DataFile::ShangQiYFK,
                        platform::ProgramFolder(), State().BenQi, State().ShangQi);
}

void ShowYingShouKuan(LedrinState& state, CompanySide side, QWidget* parent)
{
    YingShouKuan window(state, side, parent);
    window.exec();
}
