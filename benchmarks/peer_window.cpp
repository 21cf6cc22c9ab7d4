// The peer of the programs' start: a Qt window showing one line of Chinese text.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("手工帐Ledrin系统"));
    label.setWindowTitle(QStringLiteral("peer_window"));
    label.show();
    return QApplication::exec();
}
