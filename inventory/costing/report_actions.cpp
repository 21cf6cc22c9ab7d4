#include "inventory/costing/report_actions.h"

#include "inventory/entry/main_window.h"

namespace stockel {

void InstallReportActions(Form1& /*form*/, StockelState& /*state*/)
{
    // Neither the report workbook nor the monthly inventory table is built yet.
}

}  // namespace stockel
