// Programs that show a page or a file in a window of their own: the desktop entry's command
// line, and the choice among the desktop's default program and the system's graphical browser,
// never a program that runs in a terminal.
#include "platform/desktop.h"
#include "platform/processes.h"
#include "platform/window_programs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

namespace {

void writeFile(const QString& path, const QByteArray& text, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

}  // namespace

class TestWindowPrograms : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QByteArray path_ = qgetenv("PATH");

    QString bin() const { return dir_.filePath(QStringLiteral("bin")); }

    // The desktop's default program for web pages is the entry `id`; "" none.
    void defaultBrowser(const QByteArray& id)
    {
        writeFile(bin() + QStringLiteral("/xdg-mime"), "#!/bin/sh\necho '" + id + "'\n", true);
    }
    void entry(const QString& id, const QByteArray& text)
    {
        writeFile(dir_.filePath(QStringLiteral("share/applications/") + id), text);
    }

private slots:
    void init()
    {
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(bin());
        qputenv("PATH", QFile::encodeName(bin()));  // only the programs a test plants
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("home"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(dir_.filePath(QStringLiteral("share"))));
    }
    void cleanupTestCase()
    {
        qputenv("PATH", path_);
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_DATA_DIRS");
    }

    void commandLine_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("command");
        const QString page = QStringLiteral("/b/My Books/help/index.html");
        QTest::newRow("address code") << "firefox %u" << QStringList{"firefox", page};
        QTest::newRow("quoted program, list code") << "\"/opt/My Browser/browser\" --new-window %U"
                                                   << QStringList{"/opt/My Browser/browser", "--new-window", page};
        QTest::newRow("no code: at the end") << "chromium" << QStringList{"chromium", page};
        QTest::newRow("other codes dropped") << "xchm %i %c %f" << QStringList{"xchm", page};
        QTest::newRow("escaped quote, percent") << "viewer \"say \\\"hi\\\"\" 100%% %f"
                                                << QStringList{"viewer", "say \"hi\"", "100%", page};
        QTest::newRow("quote left open") << "viewer \"open %f" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void commandLine()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, command);
        QCOMPARE(DesktopEntryCommand(exec, QStringLiteral("/b/My Books/help/index.html")), command);
    }

    // The default browser when it has a window of its own, else x-www-browser; a program that
    // runs in a terminal, one that is no browser, or one not installed is passed over.
    void browserChosen_data()
    {
        QTest::addColumn<QByteArray>("entry");       // the default's desktop entry; "" no default
        QTest::addColumn<bool>("wwwBrowser");        // x-www-browser installed
        QTest::addColumn<QStringList>("command");    // "PAGE" for the page; empty: none
        const QByteArray firefox = "[Desktop Entry]\nName=Firefox\nExec=firefox %u\nTerminal=false\n"
                                   "Categories=Network;WebBrowser;\n";
        QTest::newRow("default browser") << firefox << true << QStringList{"firefox", "PAGE"};
        QTest::newRow("default runs in a terminal")
            << QByteArray("[Desktop Entry]\nExec=w3m %u\nTerminal=true\nCategories=Network;WebBrowser;\n") << true
            << QStringList{"x-www-browser", "PAGE"};
        QTest::newRow("default is an editor")
            << QByteArray("[Desktop Entry]\nExec=gedit %U\nCategories=Utility;TextEditor;\n") << true
            << QStringList{"x-www-browser", "PAGE"};
        QTest::newRow("terminal default, no browser")
            << QByteArray("[Desktop Entry]\nExec=vim %F\nTerminal=true\nCategories=Utility;WebBrowser;\n") << false
            << QStringList{};
        QTest::newRow("no default, no browser") << QByteArray() << false << QStringList{};
        QTest::newRow("Exec of another group")
            << QByteArray("[Desktop Entry]\nExec=firefox %u\nCategories=WebBrowser;\n[Desktop Action new]\nExec=xterm\n")
            << false << QStringList{"firefox", "PAGE"};
    }
    void browserChosen()
    {
        QFETCH(QByteArray, entry);
        QFETCH(bool, wwwBrowser);
        QFETCH(QStringList, command);
        defaultBrowser(entry.isEmpty() ? QByteArray() : "browser.desktop");
        if (!entry.isEmpty())
            this->entry(QStringLiteral("browser.desktop"), entry);
        for (const char* program : {"firefox", "w3m", "gedit", "vim"})
            writeFile(bin() + QLatin1Char('/') + QString::fromLatin1(program), "#!/bin/sh\n", true);
        if (wwwBrowser)
            writeFile(bin() + QStringLiteral("/x-www-browser"), "#!/bin/sh\n", true);
        const QString page = QStringLiteral("/b/help/index.html");
        QCOMPARE(WindowProgramFor({QStringLiteral("text/html")}, true, page),
                 command.replaceInStrings(QStringLiteral("PAGE"), page));
    }

    // Without a browser the page is not opened, and nothing else is started in its place (the
    // desktop's opener could start a terminal).
    void noBrowserStartsNothing()
    {
        defaultBrowser("");
        CapturedProcesses processes;
        const WatchedStart shown = OpenInBrowser(QStringLiteral("/b/help/index.html"));
        QVERIFY(!shown.ok);
        QCOMPARE(shown.why, QStringLiteral("没有找到有窗口的网页浏览器"));
        QVERIFY(processes.starts.isEmpty());

        writeFile(bin() + QStringLiteral("/x-www-browser"), "#!/bin/sh\n", true);
        QVERIFY(OpenInBrowser(QStringLiteral("/b/help/index.html")).ok);
        QCOMPARE(processes.starts.size(), 1);
        QCOMPARE(processes.starts.first().program, QStringLiteral("x-www-browser"));
        QCOMPARE(processes.starts.first().arguments, QStringList{QStringLiteral("/b/help/index.html")});
    }
};

QTEST_GUILESS_MAIN(TestWindowPrograms)
#include "test_window_programs.moc"
