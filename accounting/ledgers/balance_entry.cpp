#include "accounting/ledgers/balance_entry.h"

#include "accounting/ledgers/balance_files.h"
#include "accounting/ledgers/code_lookup.h"
#include "common/fixed_width.h"
#include "common/packed_lines.h"
#include "common/text_file.h"
#include "forms/completion_guard.h"
#include "forms/input_helpers.h"
#include "platform/dialogs.h"
#include "platform/keys.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

BalanceEntry::BalanceEntry(const Layout& layout, const Rules& rules, LedrinState& state, QWidget* parent)
    : EntrySheet(layout, parent), rules_(rules), state_(state)
{
    const int rows = layout.displayRow ? DisplayRow + 1 : EntryRows;
    for (int r = 0; r < rows; ++r)
        guards_.push_back(new common::CompletionGuard(Box(0, r)));
    QingLing();
}

EntrySheet::Layout BalanceEntry::BalanceFileLayout(const QString& objectName, const QString& caption, int width,
                                                  int height, const std::array<Heading, 5>& headings)
{
    Layout l;
    l.objectName = objectName;
    l.caption = caption;
    l.width = width;
    l.height = height;
    const struct {
        int left, width;
        bool typed;
        int maxLength;
        bool amount;
    } places[5] = {{120, 1380, true, 10, false},
                   {1530, 1800, true, 0, true},
                   {3360, 1800, true, 0, true},
                   {5190, 1800, true, 0, true},
                   {7020, 1900, false, 0, false}};
    for (int c = 0; c < 5; ++c) {
        const auto& p = places[c];
        const Heading& h = headings[static_cast<size_t>(c)];
        l.columns.push_back({QStringLiteral("Text%1").arg(c + 1), h.text, h.name, p.left, p.width, p.typed, p.maxLength,
                             p.amount, p.amount});
    }
    l.headingTop = 105;
    l.firstRowTop = 450;
    l.lastRowTop = 3645;
    l.rowHeight = 405;
    l.fontPoints = 12;
    l.displayRow = true;
    l.displayTop = 4560;
    // Over the year-to-date columns, beside the code column it serves.
    l.list = QRect(1530, 450, 3630, 3600);
    l.picture = QRect(8400, 4080, 520, 450);
    return l;
}

BalanceEntry::Rules BalanceEntry::BalanceFileRules(opening::LineKind kind)
{
    Rules r;
    r.kind = kind;
    r.nameColumn = MingCheng;
    r.amountColumns = {JieFangLeiJi, DaiFangLeiJi, YuE};
    return r;
}

// ---------------------------------------------------------------------------------------------
// The table.

BalanceEntry::CodeList BalanceEntry::Table() const { return {}; }

std::vector<BalanceEntry::Candidate> BalanceEntry::Candidates(const QString& typed) const
{
    const CodeList t = Table();
    std::vector<Candidate> out;
    if (!t.codes)
        return out;
    for (int i : CodePrefixMatches(*t.codes, t.count, typed))
        out.push_back({t.codes->at(i), t.names->value(i)});
    return out;
}

bool BalanceEntry::FindExact(const QString& key, Candidate& found) const
{
    const CodeList t = Table();
    const int i = t.codes ? FindCode(*t.codes, t.count, key) : -1;
    if (i < 0)
        return false;
    found = {t.codes->at(i), t.names->value(i)};
    return true;
}

bool BalanceEntry::ShowLast(opening::EntryRow& last) const
{
    YuEJiLu record;
    if (!ShowLastBalance(FilePath(), record))
        return false;
    last = {record.DaiHao, record.MingCheng, {record.JieFangLeiJi, record.DaiFangLeiJi, record.YuE}};
    return true;
}

// ---------------------------------------------------------------------------------------------
// Rows.

bool BalanceEntry::IsAmountColumn(int column) const
{
    return std::find(rules_.amountColumns.begin(), rules_.amountColumns.end(), column) != rules_.amountColumns.end();
}

opening::EntryRow BalanceEntry::RowText(int row) const
{
    opening::EntryRow r{Box(0, row)->text(), Box(rules_.nameColumn, row)->text(), {}};
    for (int c : rules_.amountColumns)
        r.amounts << Box(c, row)->text();
    return r;
}

// Sets the boxes of a row in column order, each running its change handling.
void BalanceEntry::SetRow(int row, const opening::EntryRow& values)
{
    int amount = 0;
    for (int c = 0; c < ColumnCount(); ++c) {
        if (c == 0)
            Box(c, row)->setText(values.code);
        else if (c == rules_.nameColumn)
            Box(c, row)->setText(values.name);
        else if (IsAmountColumn(c))
            Box(c, row)->setText(values.amounts.value(amount++));
    }
}

// ---------------------------------------------------------------------------------------------
// Handlers.

void BalanceEntry::BoxChanged(int column, int row)
{
    if (column == 0) {
        // The completed code's own change is not looked up: it would complete once more.
        if (!completing_)
            LookUp(row, guards_.at(static_cast<size_t>(row))->TypedOn());
        return;
    }
    if (!IsAmountColumn(column))
        return;
    QLineEdit* box = Box(column, row);
    if (box->text().contains(QLatin1Char('.')))
        return;
    const QString shown = opening::AmountWhileTyped(box->text());
    if (shown != box->text())
        box->setText(shown);
    box->end(false);
}

void BalanceEntry::LookUp(int row, bool complete)
{
    QListWidget* list = List1();
    list->show();
    list->clear();
    QLineEdit* code = Box(0, row);
    const QString typed = common::TrimBlanks(code->text()).toUpper();
    if (typed.isEmpty()) {
        list->hide();
        return;
    }
    const std::vector<Candidate> matches = Candidates(typed);
    QStringList items;
    items.reserve(static_cast<qsizetype>(matches.size()));
    for (const Candidate& m : matches)
        items << CodeListItem(m.code, m.name);
    list->addItems(items);
    list->raise();
    // Backspace or Delete lists the codes the shorter text begins but completes none: the tail
    // they took off would come straight back.
    if (matches.size() != 1 || !complete)
        return;
    const QString typedText = code->text();
    const QString& completed = matches.front().code;
    completing_ = true;
    code->setText(completed);
    completing_ = false;
    Box(rules_.nameColumn, row)->setText(matches.front().name);
    list->clear();
    list->hide();
    // The trial balance window moves on, except while Enter or a save sets the box: Enter moves
    // on by itself, and after a save the focus belongs in row 0.
    if (rules_.accountCodes) {
        if (!holdMoves_)
            platform::QueueTab();
    } else if (completed != typedText && completed.startsWith(typedText, Qt::CaseInsensitive)) {
        // The completed part stays selected, so the rest of the code typed as it stands replaces
        // it instead of being added after it ("A", then "0" and "1", is A01, not A0101).
        code->setSelection(int(typedText.size()), int(completed.size() - typedText.size()));
    }
    guards_.at(static_cast<size_t>(row))->Settled();
}

void BalanceEntry::ListClicked(const QString& item)
{
    const SplitItem picked = SplitGongSiItem(item);
    const int row = CurrentRow();
    Box(0, row)->setText(picked.code);
    Box(rules_.nameColumn, row)->setText(picked.name);
    Box(0, row)->setFocus(Qt::OtherFocusReason);
}

void BalanceEntry::CodeEnter(int row)
{
    const QScopedValueRollback<bool> hold(holdMoves_, true);
    QLineEdit* code = Box(0, row);
    code->setText(code->text().toUpper());
    QString key = code->text();
    key.remove(QLatin1Char(' '));
    Candidate found;
    if (FindExact(key, found)) {
        code->setText(found.code);
        Box(rules_.nameColumn, row)->setText(found.name);
    } else {
        code->clear();
    }
}

void BalanceEntry::BoxKeyPress(int column, int row, int& k)
{
    if (k == platform::KeyEsc)
        escPressed_ = true;
    if (column == 0) {
        if (k == platform::KeyEnter)
            CodeEnter(row);
        common::EnterToTab(k);
        if (rules_.accountCodes) {
            // Digits only; on Enter the filter moves on once more.
            if (!common::IsCodeKey(k))
                k = 0;
        } else if (k == platform::KeyEnter) {
            k = 0;
        }
        return;
    }
    if (!IsAmountColumn(column))
        return;
    QLineEdit* box = Box(column, row);
    if (k == platform::KeyEnter && !box->text().isEmpty()) {
        box->setText(opening::AmountAfterEnter(box->text()));
        if (rules_.accountCodes)
            common::EnterToTab(k);
    }
    if (!common::IsAmountKey(k))
        k = 0;
}

void BalanceEntry::BoxKeyUp(int column, int row, int& keyCode)
{
    if (column != 0 && !IsAmountColumn(column))
        return;
    if (keyCode == platform::KeySpace)
        SaveRows();
    // The release of an Esc pressed elsewhere (the Esc that cancelled the question box) asks
    // nothing: the question would come back at once.
    if (keyCode == platform::KeyEsc && !std::exchange(escPressed_, false))
        return;
    common::EscClose(this, rules_.accountCodes ? Box(0, row) : Box(column, row), keyCode);
}

void BalanceEntry::Activate()
{
    opening::EntryRow last;
    ShowLast(last);
    Box(0, 0)->setFocus(Qt::OtherFocusReason);
    SetRow(DisplayRow, last);
    Box(0, 0)->clear();
    // The display row's look-up may have shown candidates; row 0 starts without them.
    List1()->clear();
    List1()->hide();
}

// ---------------------------------------------------------------------------------------------
// Saving.

void BalanceEntry::SaveRows()
{
    if (saving_)
        return;
    const QScopedValueRollback<bool> saving(saving_, true);
    const QScopedValueRollback<bool> hold(holdMoves_, true);
    opening::RowSet rows;
    for (int r = 0; r < EntryRows; ++r) {
        opening::EntryRow& row = rows[static_cast<size_t>(r)];
        row = RowText(r);
        // A known code is written with its own name: the name box keeps an older name while a
        // code that begins other codes is typed without Enter.
        Candidate found;
        if (FindExact(row.code, found))
            row.name = found.name;
    }
    const opening::SavePlan plan = opening::PlanSave(rows, rules_.kind, [this](const QString& code) {
        Candidate found;
        return FindExact(code, found);
    });
    if (plan.fault != opening::SavePlan::Fault::None) {
        platform::MsgBox(plan.message, platform::Buttons::Ok, QStringLiteral("提示"), platform::Icon::None, this);
        const int column = plan.box < 0 ? 0 : rules_.amountColumns.at(static_cast<size_t>(plan.box));
        Box(column, plan.row)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // One write: every line or none. A missing file is created even when no row qualifies. A
    // code that has lines in the file already has them replaced, when the bookkeeper says so: a
    // second record would never count in a balance file, and would double the trial balance.
    const common::ReadLines file = common::ReadPackedLines(FilePath());
    if (!file.status && !file.status.notFound) {
        platform::MsgBox(file.status.error, platform::Buttons::Ok, QStringLiteral("错误"), platform::Icon::None, this);
        return;
    }
    const opening::FileUpdate update = opening::PlanReplacements(file.lines, plan, rules_.kind);
    common::FileStatus written;
    if (update.retyped.empty()) {
        written = common::AppendGbkLines(FilePath(), plan.lines);
    } else if (platform::MsgBox(opening::RetypedQuestion(FilePath(), file.lines, update, rules_.kind),
                                platform::Buttons::OkCancel, QStringLiteral("提示"), platform::Icon::Question, this)
               == platform::Answer::Ok) {
        written = common::WriteGbkLines(FilePath(), update.lines);
    } else {
        Box(0, update.retyped.front().row)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!written) {
        platform::MsgBox(written.error, platform::Buttons::Ok, QStringLiteral("错误"), platform::Icon::None, this);
        return;
    }
    SetRow(DisplayRow, opening::EntryRow{{}, {}, {QString(), QString(), QString()}});
    if (plan.written)
        SetRow(DisplayRow, plan.last);
    platform::MsgBox(QStringLiteral("恭喜你存盘成功"), platform::Buttons::Ok, QString(), platform::Icon::None, this);
    QingLing();
    Box(0, 0)->setFocus(Qt::OtherFocusReason);
}
