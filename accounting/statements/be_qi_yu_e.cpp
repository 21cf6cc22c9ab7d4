/*
 * Sets up the entry of the previous period's balances for the accounts of the chart. BalanceEntry
 * gets the layout and rules at construction and the overrides supply the matching accounts, the
 * file and its last line. Candidates and FindExact build the code and name from a chart index in
 * the same way, so an account picked from the list and one typed in full give the same pair.
 */
#include "accounting/statements/be_qi_yu_e.h"

#include "accounting/statements/phb_file.h"
#include "accounting/workbench/data_files.h"
#include "accounting/workbench/grid_rules.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/main_window.h"
#include "common/numbers.h"
#include "platform/program_folder.h"

namespace {

EntrySheet::Layout sheetLayout()
{
    EntrySheet::Layout l;
    l.objectName = QStringLiteral("BeQiYuE");
    l.caption = QStringLiteral("上期余额");
    l.width = 7080;
    l.height = 5055;
    l.columns = {
        {QStringLiteral("Text1"), QStringLiteral("代号"), QStringLiteral("Label2"), 120, 1020, true, 6, false, true},
        {QStringLiteral("Text2"), QStringLiteral("科目"), QStringLiteral("Label3"), 1170, 1800, false, 0, false, false},
        {QStringLiteral("Text3"), QStringLiteral("借方"), QStringLiteral("Label4"), 3000, 1980, true, 0, true, true},
        {QStringLiteral("Text4"), QStringLiteral("贷方"), QStringLiteral("Label5"), 5010, 1980, true, 0, true, true},
    };
    l.headingTop = 105;
    l.firstRowTop = 450;
    l.lastRowTop = 3645;
    l.rowHeight = 420;
    l.fontPoints = 14.25;
    l.displayRow = true;
    l.displayTop = 4500;
    l.displayRed = true;
    l.list = QRect(1170, 450, 3612, 3480);
    l.picture = QRect(6450, 4065, 480, 420);
    return l;
}

BalanceEntry::Rules rules()
{
    BalanceEntry::Rules r;
    r.kind = opening::LineKind::PHB;
    // These positions refer to the columns laid out in sheetLayout, so a change of column order
    // there has to be followed here.
    r.nameColumn = BeQiYuE::Name;
    r.amountColumns = {BeQiYuE::Debit, BeQiYuE::Credit};
    r.accountCodes = true;
    return r;
}

}  // namespace

BeQiYuE::BeQiYuE(LedrinState& state, QWidget* parent) : BalanceEntry(sheetLayout(), rules(), state, parent) {}

std::vector<BalanceEntry::Candidate> BeQiYuE::Candidates(const QString& typed) const
{
    std::vector<Candidate> out;
    // PrefixMatches yields chart indices, not codes; each is used for both the code and the name.
    for (int i : grid::PrefixMatches(State(), typed))
        out.push_back({grid::CodeText(State().KeMuDaiHao[static_cast<size_t>(i)]), State().KeMuMingCheng.value(i)});
    return out;
}

// Codes are numbers: the key's leading number names the account (0101 is 101).
bool BeQiYuE::FindExact(const QString& key, Candidate& found) const
{
    // Index 0 stands for no account, as chart places start at 1; found is then left untouched.
    const int i = grid::FindAccount(State(), common::LeadingNumber(key));
    if (i == 0)
        return false;
    found = {grid::CodeText(State().KeMuDaiHao[static_cast<size_t>(i)]), State().KeMuMingCheng.value(i)};
    return true;
}

QString BeQiYuE::FilePath() const
{
    return DataFilePath(DataFile::ShangQiPHB, platform::ProgramFolder(), State().BenQi, State().ShangQi);
}

bool BeQiYuE::ShowLast(opening::EntryRow& last) const
{
    PHBHang line;
    // Reads the same file that FilePath names. When there is no line to show, last keeps its old
    // content and the caller gets false.
    if (!ShowLastPHB(FilePath(), line))
        return false;
    // The amounts go in as debit, then credit, the order of amountColumns in the rules.
    last = {line.DaiHao, line.MingCheng, {line.JieFang, line.DaiFang}};
    return true;
}

void ShowBeQiYuE(LedrinState& state, QWidget* parent)
{
    // The window lives on the stack: exec holds the call until it is closed, and each showing
    // starts with a new one.
    BeQiYuE window(state, parent);
    window.exec();
}

void InstallBeQiYuE(Form1& form, LedrinState& state)
{
    // The action keeps references to form and state, so both must live as long as it can be
    // called.
    form.Actions().ShowBeQiYuE = [&form, &state] { ShowBeQiYuE(state, &form); };
}
