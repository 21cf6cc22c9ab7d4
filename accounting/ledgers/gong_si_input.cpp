/*
 * Takes up to eight typed company codes with names and appends the complete rows to one side's
 * table file. The key hook starts the save, which checks the rows from the top, writes them in a
 * single append, empties the boxes and reloads the table in memory. The focus hook looks codes up
 * in that same table, so a company just saved is refused from then on. saving_ links the two:
 * while a save runs, the focus hook leaves the boxes alone.
 */
#include "accounting/ledgers/gong_si_input.h"

#include "accounting/ledgers/code_lookup.h"
#include "accounting/workbench/ledrin_state.h"
#include "common/file_lock.h"
#include "common/fixed_width.h"
#include "common/text_file.h"
#include "forms/input_helpers.h"
#include "platform/dialogs.h"
#include "platform/keys.h"

#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>

namespace {

EntrySheet::Layout sheetLayout(CompanySide side)
{
    const bool yingShou = side == CompanySide::YingShou;
    EntrySheet::Layout l;
    l.objectName = yingShou ? QStringLiteral("Form5") : QStringLiteral("Form6");
    l.caption = yingShou ? QStringLiteral("公司代码输入") : QStringLiteral("Form6");
    l.width = 7800;
    l.height = 4020;
    l.columns = {
        {QStringLiteral("Text1"), QStringLiteral("公司代号"), QStringLiteral("Label2"), 240, 1500, true, 9, false, false},
        {QStringLiteral("Text2"), QStringLiteral("公司名称"), QStringLiteral("Label3"), 1860, 5100, true, 100, false,
         false},
    };
    l.headingTop = 90;
    // Rows 0 and 7 lie 2970 twips apart, so the seven steps are about 424 twips each and boxes 360
    // high do not overlap.
    l.firstRowTop = 420;
    l.lastRowTop = 3390;
    l.rowHeight = 360;
    l.fontPoints = 10.5;
    l.picture = QRect(7080, 420, 600, 540);
    return l;
}

}  // namespace

GongSiInput::GongSiInput(LedrinState& state, CompanySide side, QWidget* parent)
    : EntrySheet(sheetLayout(side), parent), state_(state), side_(side)
{
    ClearGongSi();
}

void GongSiInput::ClearGongSi()
{
    for (int r = 0; r < EntryRows; ++r)
        for (int c : {Code, Name})
            Box(c, r)->clear();
}

void GongSiInput::Tell(const QString& message, const QString& title)
{
    platform::MsgBox(message, platform::Buttons::Ok, title, platform::Icon::None, this);
}

void GongSiInput::BoxChanged(int column, int row)
{
    if (column != Code)
        return;
    QLineEdit* box = Box(Code, row);
    const QString upper = box->text().toUpper();
    // setText raises the change hook again. The nested call finds the text already in upper case
    // and stops there, so "ab1" becomes "AB1" after one extra pass; without the comparison the
    // calls would not end.
    if (upper != box->text())
        box->setText(upper);
    box->end(false);
}

// A code the table holds already is refused silently: the box is emptied and keeps the focus.
// Leaving for a message box or another window is no leaving of the box.
void GongSiInput::BoxLostFocus(int column, int row)
{
    EntrySheet::BoxLostFocus(column, row);
    // A save shows messages and moves the focus itself; without the saving_ test that could empty
    // a code box in the middle of it.
    if (column != Code || Leaving() || saving_)
        return;
    QLineEdit* box = Box(Code, row);
    const CompanyTable table = Companies(state_, side_);
    if (FindCode(table.codes, table.count, box->text()) < 0)
        return;
    box->clear();
    // Back once the focus has settled in the box being entered, so the two boxes' focus events
    // pair up as they would for a typed move.
    QPointer<QLineEdit> back(box);
    QMetaObject::invokeMethod(
        this,
        [back] {
            if (back)
                back->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void GongSiInput::BoxKeyPress(int, int, int& k)
{
    common::EnterToTab(k);
    if (k == platform::KeyEsc) {
        // Zeroed before the message box opens, so the key is dropped whatever the answer is.
        k = 0;
        if (platform::MsgBox(QStringLiteral("继续输入点击取消，否则点击确定"), platform::Buttons::OkCancel,
                             QStringLiteral("提示!"), platform::Icon::None, this) == platform::Answer::Ok)
            close();
    } else if (k == platform::KeySpace) {
        // Space saves from either column, so it never enters a blank into a code or a name.
        k = 0;
        SaveGongSi();
    }
}

void GongSiInput::SaveGongSi()
{
    if (saving_)
        return;
    // Resets saving_ on every way out, including the early returns below.
    const QScopedValueRollback<bool> saving(saving_, true);
    QStringList lines;
    for (int r = 0; r < EntryRows; ++r) {
        const QString code = common::TrimBlanks(Box(Code, r)->text());
        const QString name = common::TrimBlanks(Box(Name, r)->text());
        // A row counts only when both its boxes hold text; blank and half-filled rows are passed
        // over without a message.
        if (code.isEmpty() || name.isEmpty())
            continue;
        if (!IsCompanyCodeText(code)) {
            Tell(QStringLiteral("第%1行公司代号只能用字母、数字和符号!").arg(r + 1), QStringLiteral("提示!"));
            Box(Code, r)->setFocus(Qt::OtherFocusReason);
            // Nothing has been written yet, so one bad row holds back the whole sheet and the
            // boxes keep their text for correction.
            return;
        }
        const common::RecordLine line = CompanyLine(code, name);
        if (!line.ok()) {
            Tell(QStringLiteral("第%1行输入错误，没有存盘!").arg(r + 1), QStringLiteral("提示!"));
            Box(Name, r)->setFocus(Qt::OtherFocusReason);
            return;
        }
        lines << line.text();
    }
    const QString path = CompanyTablePath(side_);
    const common::FileStatus written = common::AppendGbkLinesLocked(path, lines);
    if (!written) {
        Tell(written.error, QStringLiteral("错误"));
        // The boxes are not cleared on a failed write, so Space can try the same rows again.
        return;
    }
    Tell(QStringLiteral("存盘成功!"), QStringLiteral("提示"));
    ClearGongSi();
    // The lines are in the file by now, so a failed reload is only reported and does not undo the
    // save.
    const common::FileStatus reloaded = ReloadCompanies(state_, side_);
    if (!reloaded)
        Tell(reloaded.error + QStringLiteral("\n公司代码表仍用读入前的内容。"), QStringLiteral("提示"));
    Box(Code, 0)->setFocus(Qt::OtherFocusReason);
}

void ShowGongSiInput(LedrinState& state, CompanySide side, QWidget* parent)
{
    GongSiInput window(state, side, parent);
    window.exec();
}
