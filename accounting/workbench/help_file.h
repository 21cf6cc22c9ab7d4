#pragma once
#include <QString>

// Ledrin is installed in the folder "手工帐Ledrin" of the suite's root folder, and the suite's
// help file "Quillet.chm" lies in that root. Returns the help file's path for the given program
// folder, or an empty text when the program folder does not lie in a folder of that name.
QString HelpFileFor(const QString& programFolder);

// The install folder name that the help file is found by.
QString LedrinInstallFolderName();
