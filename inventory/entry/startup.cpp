/*
 * Stores the three month names in the shared state and creates folders from them. PrepareMonths
 * has to run before MakeWorkFolders, which reads the stored names.
 */
#include "inventory/entry/startup.h"

#include "common/period.h"
#include "inventory/entry/stockel_state.h"
#include "platform/program_folder.h"

#include <QStringList>

namespace stockel {

void PrepareMonths(StockelState& state)
{
    state.BenQi = common::SetBenQi();
    state.ShangQi = common::SetShangQi();
    state.XiaQi = common::SetXiaQi();
    common::CreateMonthFolders(platform::ProgramFolder(), {state.BenQi, state.ShangQi, state.XiaQi});
}

void MakeWorkFolders(const StockelState& state)
{
    QStringList folders;
    // Nine relative paths, month by month: 报表, 结果 and 明细 under BenQi, then under ShangQi, then
    // XiaQi.
    for (const QString& month : {state.BenQi, state.ShangQi, state.XiaQi})
        for (const QString& sub : {QStringLiteral("报表"), QStringLiteral("结果"), QStringLiteral("明细")})
            folders << month + QLatin1Char('/') + sub;
    common::CreateMonthFolders(platform::ProgramFolder(), folders);
}

}  // namespace stockel
