#pragma once
// Shared by the main-window tests: an installed-looking suite in a temporary folder (the
// program folder "手工帐Ledrin" under a root whose name holds a blank), the starter code tables
// and pictures that ship with the program, a fixed clock, and helpers that drive the menu bar
// and the navigation list with the pointer.
#include "accounting/ledgers/program_actions.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/main_window.h"
#include "accounting/workbench/startup.h"
#include "accounting/workbench/voucher_grid.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/menu_bar.h"
#include "platform/nav_list.h"
#include "platform/program_folder.h"
#include "tests/support/test_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace mainwindowtest {

// The program folder's content as the install tree ships it.
inline QString ShippedProgramFolder() { return QStringLiteral(QUILLET_TEST_DATA_DIR "/../../../data/ledrin"); }

using testfiles::CopyTree;

class Suite {
public:
    // Today is 5 January 2027 unless a test says otherwise.
    explicit Suite(const QDate& today = QDate(2027, 1, 5))
    {
        root_ = dir_.path() + QStringLiteral("/My Books");
        program_ = root_ + QStringLiteral("/手工帐Ledrin");
        QDir().mkpath(program_);
        ok_ = CopyTree(ShippedProgramFolder(), program_);
        platform::SetProgramFolder(program_);
        platform::Clock::setFixed(QDateTime(today, QTime(9, 0)));
        platform::SetProgramTitle(QStringLiteral("Fenmark"));
    }
    ~Suite()
    {
        platform::SetProgramFolder(QString());
        platform::Clock::reset();
    }
    bool ok() const { return ok_; }
    QString root() const { return root_; }
    QString program() const { return program_; }
    QString path(const QString& relative) const { return program_ + QLatin1Char('/') + relative; }

    // Start-up: period folders, then the main window's load step. The statements and ledgers
    // are not installed, so a test installs the entry points it watches.
    std::unique_ptr<Form1> start() { return startUp(false); }
    // Start-up as the program runs it, with the real statements and ledgers installed.
    std::unique_ptr<Form1> startWithActions() { return startUp(true); }

    LedrinState state;

private:
    std::unique_ptr<Form1> startUp(bool withActions)
    {
        PreparePeriods(state);
        auto form = std::make_unique<Form1>(state);
        if (withActions)
            InstallLedrinActions(*form, state);
        if (!form->Load())
            return nullptr;
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return nullptr;
        return form;
    }

    QTemporaryDir dir_;
    QString root_;
    QString program_;
    bool ok_ = false;
};

// The pointer passes over menu `menu` and clicks it: the list drops under it.
inline void OpenMenu(Form1& form, int menu)
{
    platform::MenuBar* bar = form.MenuBar();
    QTest::mouseMove(bar, QPoint(bar->MenuOffset(1) - 2, 2));  // off the menus first
    QTest::mouseMove(bar, bar->MenuRect(menu).center());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->MenuRect(menu).center());
}

// Clicks item `item` (separators not counted) of the open list.
inline void ClickItem(Form1& form, int item)
{
    platform::NavList* list = form.NavList();
    QTest::mouseClick(list, Qt::LeftButton, {}, list->ItemRect(item).center());
}

inline void RunItem(Form1& form, int menu, int item)
{
    OpenMenu(form, menu);
    ClickItem(form, item);
}

inline QLineEdit* DayBox(Form1& form) { return form.Grid()->RiQi(); }

}  // namespace mainwindowtest
