#include "inventory/entry/program_start.h"

#include "inventory/costing/program_actions.h"
#include "inventory/entry/item_workbook_ahead.h"
#include "inventory/entry/main_window.h"
#include "inventory/entry/startup.h"
#include "inventory/entry/stockel_state.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"

#include <QApplication>

namespace stockel {

StartedStockel StartStockel()
{
    // First, so that the read overlaps everything up to the load.
    ItemWorkbookAhead items;

    QApplication::setApplicationName(QStringLiteral("Stockel"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    // Boxes without a title of their own, the writers' "存盘完毕" among them, bear this one.
    platform::SetProgramTitle(QStringLiteral("Stockel"));
    platform::InstallFontSubstitutions();

    // Never freed: its tables hold some ten thousand texts, which the end of the process gives
    // back at once, where freeing them one by one would hold up every exit. Nothing is left in
    // it to write or close.
    static StockelState* const state = new StockelState;
    PrepareMonths(*state);

    auto form = std::make_unique<Form1>(*state);
    InstallStockelActions(*form, *state);
    if (!form->Load(&items))
        form.reset();
    return {std::move(form), state};
}

}  // namespace stockel
