/*
 * Checks a menu item's entry points, stopping at the first missing one so that a single message
 * appears.
 */
#include "accounting/workbench/report_actions.h"

#include "platform/dialogs.h"

bool EntryPointsReady(const QString& caption, std::initializer_list<const ReportActions::Action*> needed,
                      QWidget* parent)
{
    for (const ReportActions::Action* action : needed) {
        // A null pointer counts as missing, like an empty function.
        if (!action || !*action) {
            platform::MsgBox(NotAvailableText(caption), platform::Buttons::Ok, QStringLiteral("提示"),
                             platform::Icon::Information, parent);
            return false;
        }
    }
    return true;
}
