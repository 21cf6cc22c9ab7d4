/*
 * Checks how a setting is looked up, how the text editor is chosen and started, and how a file is
 * handed to the desktop. The tests plant small executables in a temporary install tree, with the
 * program folder one level below its root, and then ask for the editor or open a file with it.
 * Process starts, desktop requests and message boxes are captured, so no editor or viewer really
 * runs. init() rebuilds the tree and clears the settings before each test, because the program
 * folder, the environment and the settings file are shared by all of them.
 */
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/editor.h"
#include "platform/machine_root.h"
#include "platform/processes.h"
#include "platform/program_folder.h"
#include "platform/settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

namespace {
void plantExecutable(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    // A newly written file normally has no execute permission, so it is added for the owner to
    // make the file count as a program.
    QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
}
}  // namespace

class TestEditorAndDesktop : public QObject {
    Q_OBJECT
private:
    // The blank in the folder name is deliberate: every path below it shows whether names are
    // passed on unsplit. Qt replaces the XXXXXX with a unique ending.
    QTemporaryDir root_{QDir::tempPath() + QStringLiteral("/suite root XXXXXX")};
    QString programFolder() const { return root_.filePath(QStringLiteral("手工帐Ledrin")); }

private slots:
    void init()
    {
        // Removes any notepad planted by an earlier test; noEditorIsReported() depends on finding
        // none.
        QDir(root_.path()).removeRecursively();
        QDir().mkpath(programFolder());
        SetProgramFolder(programFolder());
        qunsetenv("QUILLET_EDITOR");
        // This file lies under MachineRoot(), not under root_, so removing the tree does not clear
        // it.
        QFile::remove(MachineRoot() + QStringLiteral("/settings.ini"));
    }
    void cleanupTestCase() { SetProgramFolder(QString()); }

    void settingsComeFromEnvironmentThenFile()
    {
        QCOMPARE(Setting(QStringLiteral("editor")), QString());
        {
            // The inner block matters: QSettings writes its values out when it is destroyed,
            // before Setting() reads the file.
            QSettings file(MachineRoot() + QStringLiteral("/settings.ini"), QSettings::IniFormat);
            file.setValue(QStringLiteral("editor"), QStringLiteral("gedit"));
            file.setValue(QStringLiteral("spreadsheet"), QStringLiteral("localc"));
        }
        QCOMPARE(Setting(QStringLiteral("editor")), QStringLiteral("gedit"));
        qputenv("QUILLET_EDITOR", "kate");
        QCOMPARE(Setting(QStringLiteral("editor")), QStringLiteral("kate"));
        // The environment overrides one key at a time; spreadsheet still comes from the file.
        QCOMPARE(Setting(QStringLiteral("spreadsheet")), QStringLiteral("localc"));
        qunsetenv("QUILLET_EDITOR");
    }

    // The suite's editor at the install root serves a program in its subfolder; one next to
    // the program wins.
    void defaultEditorIsFoundAtTheInstallRoot()
    {
        const QString atRoot = root_.filePath(QStringLiteral("notepad"));
        plantExecutable(atRoot);
        QCOMPARE(EditorProgram(), QFileInfo(atRoot).absoluteFilePath());

        const QString file = programFolder() + QStringLiteral("/2026年3月/SR");
        CapturedProcesses captured;
        QVERIFY(OpenInEditor(file));
        QCOMPARE(captured.starts.size(), 1);
        QCOMPARE(captured.starts.at(0).program, QFileInfo(atRoot).absoluteFilePath());
        QCOMPARE(captured.starts.at(0).arguments, QStringList{file});  // one argument, blanks and all

        // The copy at the root is still there, so this shows precedence and not just a second
        // place to look.
        const QString beside = programFolder() + QStringLiteral("/notepad");
        plantExecutable(beside);
        QCOMPARE(EditorProgram(), QFileInfo(beside).absoluteFilePath());
    }

    void editorSettingWithItsOwnArguments()
    {
        qputenv("QUILLET_EDITOR", "\"/opt/my editor/edit\" --encoding=GBK");
        CapturedProcesses captured;
        // The blank and the semicolon must arrive inside a single argument, placed after the
        // editor's own; no shell takes the name apart.
        const QString file = QStringLiteral("/a b/代码/DaiMa; rm -rf ~");
        QVERIFY(OpenInEditor(file));
        QCOMPARE(captured.starts.at(0).program, QStringLiteral("/opt/my editor/edit"));
        QCOMPARE(captured.starts.at(0).arguments, (QStringList{QStringLiteral("--encoding=GBK"), file}));
        qunsetenv("QUILLET_EDITOR");
    }

    void noEditorIsReported()
    {
        QVERIFY(EditorProgram().isEmpty());
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        CapturedProcesses captured;
        QVERIFY(!OpenInEditor(QStringLiteral("/x/SR")));
        QVERIFY(captured.starts.isEmpty());
        QCOMPARE(dialogs.records().size(), 1);
        QVERIFY(dialogs.records().at(0).text.contains(QStringLiteral("/x/SR")));

        plantExecutable(root_.filePath(QStringLiteral("notepad")));
        // Now an editor is found but its start fails, which gives a different message from having
        // no editor at all.
        captured.startSucceeds = false;
        dialogs.answer(Answer::Ok);
        QVERIFY(!OpenInEditor(QStringLiteral("/x/SR")));
        QCOMPARE(dialogs.records().size(), 2);
        QVERIFY(dialogs.records().at(1).text.contains(QStringLiteral("无法启动")));
    }

    void helpFileGoesToTheDesktop()
    {
        CapturedDesktop desktop;
        const QString help = root_.filePath(QStringLiteral("Quillet.chm"));
        QVERIFY(OpenWithDesktop(help));
        QCOMPARE(desktop.opened, QList<QString>{help});
    }
};

QTEST_MAIN(TestEditorAndDesktop)
#include "test_editor_and_desktop.moc"
