/*
 * Fits the shared balance entry window to the detail-ledger accounts. The constructor hands
 * BalanceEntry a fixed layout and the rules for MingXi lines, while the overrides supply the
 * account list and the target file from the ledger state.
 */
#include "accounting/ledgers/ying_shou_kuan_mxz.h"

#include "accounting/workbench/data_files.h"
#include "accounting/workbench/ledrin_state.h"
#include "platform/program_folder.h"

namespace {

EntrySheet::Layout sheetLayout()
{
    return BalanceEntry::BalanceFileLayout(QStringLiteral("YingShouKuanMXZ"), QStringLiteral("Form7"), 9045, 5115,
                                           {{{QStringLiteral("代号"), QStringLiteral("Label2")},
                                             {QStringLiteral("借方累计"), QStringLiteral("Label4")},
                                             {QStringLiteral("贷方累计"), QStringLiteral("Label5_0")},
                                             {QStringLiteral("上月余额"), QStringLiteral("Label5_1")},
                                             {QStringLiteral("科  目"), QStringLiteral("Label3")}}});
}

}  // namespace

YingShouKuanMXZ::YingShouKuanMXZ(LedrinState& state, QWidget* parent)
    : BalanceEntry(sheetLayout(), BalanceFileRules(opening::LineKind::MingXi), state, parent)
{
}

BalanceEntry::CodeList YingShouKuanMXZ::Table() const
{
    // The two lists are pointed to inside the state and the count is copied, so a list taken
    // before the accounts change should not be kept.
    return {&State().GongSiKeMuDaiHao, &State().GongSiKeMuMingCheng, State().GongSiKeMuShu};
}

QString YingShouKuanMXZ::FilePath() const
{
    // Worked out from the state's periods at each call, so a change of period is followed.
    return DataFilePath(DataFile::ShangQiMXZ, platform::ProgramFolder(), State().BenQi, State().ShangQi);
}

void ShowYingShouKuanMXZ(LedrinState& state, QWidget* parent)
{
    YingShouKuanMXZ window(state, parent);
    window.exec();
}
