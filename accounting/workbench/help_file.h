#pragma once
#include <QString>

// Ledrin is installed in the folder "手工帐Ledrin" of the suite's root folder, and the suite's
// help file "Quillet.chm" lies in that root. Returns the help file's path for the given program
// folder, or an empty text when the program folder does not lie in a folder of that name.
QString HelpFileFor(const QString& programFolder);

// The suite's root folder, which holds the install folders "手工帐Ledrin" and "Stockel": the
// program folder's path in front of its first whole folder named "手工帐Ledrin", with the
// separator that ends it ("D:\Suite\", "/home/a/Quillet/"). Empty when there is no such folder.
QString SuiteRootFor(const QString& programFolder);

// The install folder name that the suite's root is found by.
QString LedrinInstallFolderName();
