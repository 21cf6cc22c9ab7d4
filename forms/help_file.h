#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// The suite's root folder: the program folder's path in front of its first whole folder named
// `installFolder`, with the separator that ends it ("D:\Suite\", "/home/a/Quillet/"). Empty when
// the program folder does not lie in a folder of that name.
QString SuiteRootFor(const QString& programFolder, const QString& installFolder);

// The help the suite offers from its root folder, in the order it is looked for: a help file
// "Quillet.chm" that the bookkeeper brought (for a desktop with a viewer for it), then the
// suite's own pages "help/index.html".
QStringList SuiteHelpFiles(const QString& root);

// Opens the first of the suite's help files that exists with the desktop's handler; the help
// window then stays open on its own. When the program folder lies in no folder named
// `installFolder`, when neither help file exists (the message names the paths looked for) or
// when the desktop has no program for the file, says so in a message box (title "提示").
void OpenSuiteHelp(const QString& installFolder, QWidget* parent = nullptr);
