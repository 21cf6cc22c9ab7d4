// The windows both programs share: the About box with its system-information button, and where
// the suite's help file is found from a program folder.
#include "button/command.h"
#include "forms/about_box.h"
#include "forms/help_file.h"
#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/registry.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using platform::Answer;
using platform::CapturedProcesses;
using platform::ScriptedDialogs;

// Path lookups are checked as plain strings, without any folder on disk. The About box runs
// against the platform registry, with starts read from CapturedProcesses and messages answered by
// ScriptedDialogs. Registry values outlast a single call, so the order of writes and deletes
// within a test matters.
class TestSharedForms : public QObject {
    Q_OBJECT
private slots:
    void helpLiesInTheSuiteRoot_data()
    {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<QString>("installFolder");
        // The path before the install folder, with its closing separator kept so that a file name
        // can be appended directly; empty when the folder is not found.
        QTest::addColumn<QString>("root");
        const QString ledrin = QStringLiteral("手工帐Ledrin");
        const QString stockel = QStringLiteral("Stockel");
        QTest::newRow("windows form") << "D:\\Suite\\手工帐Ledrin" << ledrin << "D:\\Suite\\";
        QTest::newRow("linux") << "/home/a/Quillet/手工帐Ledrin" << ledrin << "/home/a/Quillet/";
        QTest::newRow("not installed") << "/home/a/build/accounting" << ledrin << "";
        // The path ends with the right letters, but only a whole folder name between separators
        // counts.
        QTest::newRow("name inside a longer folder name") << "/home/a/旧手工帐Ledrin" << ledrin << "";
        // The backup folder merely begins with the name and is passed over; the match is the
        // folder after it.
        QTest::newRow("first whole folder") << "/x/手工帐Ledrin备份/手工帐Ledrin" << ledrin << "/x/手工帐Ledrin备份/";
        QTest::newRow("stockel in the suite") << "D:\\Suite\\Stockel" << stockel << "D:\\Suite\\";
        // Two whole folders match and the first one wins, so the root is the drive and not
        // D:\Stockel\.
        QTest::newRow("stockel below stockel") << "D:\\Stockel\\Stockel" << stockel << "D:\\";
        QTest::newRow("stockel on linux") << "/home/a/Quillet/Stockel" << stockel << "/home/a/Quillet/";
        QTest::newRow("letter case counts") << "/home/a/Quillet/stockel" << stockel << "";
        QTest::newRow("ledrin's folder is not stockel's") << "/home/a/Quillet/手工帐Ledrin" << stockel << "";
    }
    void helpLiesInTheSuiteRoot()
    {
        QFETCH(QString, programFolder);
        QFETCH(QString, installFolder);
        QFETCH(QString, root);
        QCOMPARE(SuiteRootFor(programFolder, installFolder), root);
        // A help file the bookkeeper brought comes before the suite's own pages.
        if (!root.isEmpty())
            QCOMPARE(SuiteHelpFiles(root),
                     QStringList({root + QStringLiteral("Quillet.chm"), root + QStringLiteral("help/index.html")}));
    }

    // Walks through the places the program is looked for, each step adding to the registry and
    // files left by the one before. The dialog records add up across the steps: one, two, then
    // three messages.
    void systemInformationProgram()
    {
        const QString msinfo = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
        const QString location = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
        const auto hklm = platform::Hive::LocalMachine;
        // Values already recorded under either key would decide the first step, which needs both
        // to be absent.
        platform::Registry::DeleteKeyTree(hklm, msinfo);
        platform::Registry::DeleteKeyTree(hklm, location);
        platform::SetProgramTitle(QStringLiteral("Fenmark"));
        // This text goes to the title label, while the messages carry the title set by
        // SetProgramTitle; two different names keep them apart.
        frmAbout about(QStringLiteral("Stockel统计系统"), nullptr);
        CapturedProcesses processes;
        ScriptedDialogs dialogs;

        // Nothing recorded: the message, with the program's title.
        dialogs.answer(Answer::Ok);
        about.StartSysInfo();
        QCOMPARE(dialogs.records().last().text, QStringLiteral("此时系统信息不可用"));
        QCOMPARE(dialogs.records().last().title, QStringLiteral("Fenmark"));

        // Only the folder is recorded, and it lacks MSINFO32.EXE.
        QTemporaryDir tools;
        // The folder is new and empty, so the file is missing: a second message and no start.
        QCOMPARE(platform::Registry::WriteString(hklm, location, QStringLiteral("MSINFO"), tools.path()),
                 platform::RegStatus::Ok);
        dialogs.answer(Answer::Ok);
        about.StartSysInfo();
        QCOMPARE(dialogs.records().size(), 2);
        QVERIFY(processes.starts.isEmpty());

        // With the file there it starts.
        QFile exe(tools.path() + QStringLiteral("/MSINFO32.EXE"));
        // Opening for writing creates the file; an empty one is enough, since only its presence is
        // looked at before the start.
        QVERIFY(exe.open(QIODevice::WriteOnly));
        exe.close();
        about.StartSysInfo();
        QCOMPARE(processes.starts.size(), 1);
        QCOMPARE(processes.starts.last().program, tools.path() + QStringLiteral("/MSINFO32.EXE"));

        // The program's own value wins, and a failed start says the same message.
        QCOMPARE(platform::Registry::WriteString(hklm, msinfo, QStringLiteral("PATH"), QStringLiteral("/opt/info/msinfo")),
                 platform::RegStatus::Ok);
        // The folder recorded earlier still holds its MSINFO32.EXE, so this start shows that PATH
        // under MSINFO is preferred to it.
        about.StartSysInfo();
        QCOMPARE(processes.starts.last().program, QStringLiteral("/opt/info/msinfo"));
        processes.startSucceeds = false;
        dialogs.answer(Answer::Ok);
        about.StartSysInfo();
        // One message each for nothing recorded, the missing file and the failed start; the two
        // good starts added none.
        QCOMPARE(dialogs.records().size(), 3);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(about.lblTitle()->text(), QStringLiteral("Stockel统计系统"));
    }

    // GetKeyValue returns every value as text through its last argument and tells by its result
    // whether it was found.
    void registryValuesAreCutAtTheirNul()
    {
        const auto hklm = platform::Hive::LocalMachine;
        const QString key = QStringLiteral("SOFTWARE\\Quillet\\AboutTest");
        QCOMPARE(platform::Registry::WriteString(hklm, key, QStringLiteral("Text"), QStringLiteral("abc") + QChar(u'\0')),
                 platform::RegStatus::Ok);
        QCOMPARE(platform::Registry::WriteDword(hklm, key, QStringLiteral("Number"), 0x2A), platform::RegStatus::Ok);
        // A starting text that no value holds, so a call that left the argument alone would be
        // noticed.
        QString value = QStringLiteral("kept");
        QVERIFY(frmAbout::GetKeyValue(hklm, key, QStringLiteral("Text"), value));
        QCOMPARE(value, QStringLiteral("abc"));
        QVERIFY(frmAbout::GetKeyValue(hklm, key, QStringLiteral("Number"), value));
        // A number comes back as hexadecimal digits without a prefix: 0x2A gives "2A", not "42".
        QCOMPARE(value, QStringLiteral("2A"));
        QVERIFY(!frmAbout::GetKeyValue(hklm, key, QStringLiteral("Missing"), value));
        // The argument still held "2A" from the call before, so a missing value must clear it and
        // not just return false.
        QVERIFY(value.isEmpty());
        // A key that does not exist is answered like a missing value, with false.
        QVERIFY(!frmAbout::GetKeyValue(hklm, key + QStringLiteral("\\Nowhere"), QStringLiteral("Text"), value));
    }
};

QTEST_MAIN(TestSharedForms)
#include "test_shared_forms.moc"
