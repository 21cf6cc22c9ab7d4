/*
 * Names the two periods first, because the month folders are made from those names.
 */
#include "accounting/workbench/startup.h"

#include "accounting/workbench/ledrin_state.h"
#include "common/period.h"
#include "platform/program_folder.h"

void PreparePeriods(LedrinState& state)
{
    state.BenQi = common::SetBenQi();
    state.ShangQi = common::SetShangQi();
    common::CreateMonthFolders(platform::ProgramFolder(), {state.BenQi, state.ShangQi});
}
