// The peer of the programs' start: a Qt window showing one line of Chinese text in the face and
// size of Ledrin's banner (宋体 11 bold, mapped to the installed faces as the programs map it).
#include "platform/fonts.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::InstallFontSubstitutions();
    QLabel label(QStringLiteral("手工帐Ledrin系统"));
    label.setFont(QFont(QStringLiteral("宋体"), 11, QFont::Bold));
    label.setWindowTitle(QStringLiteral("peer_window"));
    label.show();
    return QApplication::exec();
}
