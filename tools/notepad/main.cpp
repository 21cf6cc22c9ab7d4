// notepad: the suite's text editor for its GBK data and code files. One argument: the file.
#include "platform/fonts.h"
#include "tools/notepad/editor_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("记事本"));
    platform::InstallFontSubstitutions();
    notepad::EditorWindow window;
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        window.openFile(args.at(1));
    window.show();
    return QApplication::exec();
}
