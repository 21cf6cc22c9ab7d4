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

// Opens the first of the suite's help files that exists and that a program with a window of its
// own can show: Quillet.chm in the desktop's viewer for it, the pages in a web browser (never a
// program in a terminal); the help window then stays open on its own. When the program folder
// lies in no folder named `installFolder`, when neither help file exists (the message names the
// paths looked for) or when no program shows them (the message names the page to open in a
// browser), says so in a message box (title "提示").
void OpenSuiteHelp(const QString& installFolder, QWidget* parent = nullptr);
