#pragma once
#include <QString>

namespace platform {

// The few choices of this machine that Windows made through file associations: which program
// edits text files ("editor") and which opens workbooks ("spreadsheet"). Read from the
// environment (QUILLET_EDITOR, QUILLET_SPREADSHEET) first, then from <machine root>/settings.ini;
// empty when unset.
QString Setting(const QString& key);

}  // namespace platform
