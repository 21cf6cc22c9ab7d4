/*
 * Turns a CompanySide into the matching table, file path and loader, so that callers need no
 * branches of their own, and checks and formats the company lines of those files.
 */
#include "accounting/ledgers/company_side.h"

#include "accounting/workbench/code_tables.h"
#include "accounting/workbench/ledrin_state.h"
#include "platform/program_folder.h"

// The result holds references to the lists inside state, so it must not outlive state; count is a
// copy and goes stale after a reload.
CompanyTable Companies(const LedrinState& state, CompanySide side)
{
    if (side == CompanySide::YingShou)
        return {state.YingShouGongSiDaiHao, state.YingShouGongSiMingCheng, state.YingShouGongSiShu};
    return {state.YingFuGongSiDaiHao, state.YingFuGongSiMingCheng, state.YingFuGongSiShu};
}

QString CompanyTablePath(CompanySide side)
{
    return platform::ProgramPath(side == CompanySide::YingShou ? kYingShouGongSiFile : kYingFuGongSiFile);
}

common::FileStatus ReloadCompanies(LedrinState& state, CompanySide side)
{
    return side == CompanySide::YingShou ? LoadYingShouGongSi(state) : LoadYingFuGongSi(state);
}

bool IsCompanyCodeText(const QString& code)
{
    // An empty code passes, because the loop finds nothing to reject; callers that need a code
    // must test for that themselves.
    for (QChar c : code)
        if (c.unicode() < 0x21 || c.unicode() > 0x7E)
            return false;
    return true;
}

common::RecordLine CompanyLine(const QString& code, const QString& name)
{
    common::RecordLine line;
    // The code "A12" is padded with seven blanks, so the name starts right after the tenth byte.
    line.field(common::TrimBlanks(code), 10, common::Align::Left).raw(common::TrimBlanks(name));
    return line;
}
