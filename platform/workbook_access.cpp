#include "platform/workbook_access.h"

namespace platform {

Sheet* ReadSheets::find(QStringView name) const
{
    for (;;) {
        if (Sheet* s = byName_.value(name.toString().toCaseFolded()))
            return s;
        // The data-access driver's table name: the sheet's with a "$" after it.
        if (!name.endsWith(u'$'))
            return nullptr;
        name.chop(1);
    }
}

Sheet& ReadSheets::add(const QString& name)
{
    QString n = name;
    if (n.isEmpty() || find(n)) {
        // Workbook::addSheet's search from the next sheet's number on; the numbers a search
        // passed stay taken, so the next one starts after them.
        int i = std::max(wb_.sheetCount() + 1, lastNumbered_ + 1);
        while (find(n = QStringLiteral("Sheet%1").arg(i)))
            ++i;
        lastNumbered_ = i;
    }
    Sheet& s = SheetAccess::appendSheet(wb_, n);
    byName_.insert(n.toCaseFolded(), &s);
    return s;
}

}  // namespace platform
