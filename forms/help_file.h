#pragma once
#include <QString>

class QWidget;

// The suite's help file "Quillet.chm" lies in the suite's root folder, the folder that holds the
// programs' install folders "手工帐Ledrin" and "Stockel". Returns the help file's path for the
// given program folder: the path in front of the first whole folder named `installFolder`, and
// "Quillet.chm". Empty when the program folder does not lie in a folder of that name.
QString HelpFileFor(const QString& programFolder, const QString& installFolder);

// The suite's root folder: the program folder's path in front of its first whole folder named
// `installFolder`, with the separator that ends it ("D:\Suite\", "/home/a/Quillet/"). Empty when
// the program folder does not lie in a folder of that name.
QString SuiteRootFor(const QString& programFolder, const QString& installFolder);

// Opens the help file for the running program with the desktop's handler. When the program
// folder lies in no folder named `installFolder`, or the help file is missing, says so in a
// message box (title "提示") and opens nothing.
void OpenSuiteHelp(const QString& installFolder, QWidget* parent = nullptr);
