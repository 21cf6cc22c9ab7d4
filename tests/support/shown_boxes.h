#pragma once
// The boxes a scripted answerer was asked to show, for comparing in one go.
#include "platform/dialogs.h"

#include <QStringList>

namespace testfiles {

// Each box as "title|text".
inline QStringList shownBoxes(const platform::ScriptedDialogs& d)
{
    QStringList out;
    for (const platform::DialogRecord& r : d.records())
        out << r.title + QLatin1Char('|') + r.text;
    return out;
}

}  // namespace testfiles
