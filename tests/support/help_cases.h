#pragma once
// The help button of either program, tried on what the suite root holds: a Quillet.chm the
// bookkeeper brought, the suite's own pages help/index.html, both, or neither. A test adds the
// rows with AddHelpRows and runs each with CheckHelpButton, pressing its program's button.
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "tests/support/shown_boxes.h"
#include "tests/support/test_files.h"

#include <QDir>
#include <QTest>

#include <functional>

namespace testfiles {

inline void AddHelpRows()
{
    QTest::addColumn<QStringList>("rootHolds");  // paths below the root; a trailing "/" makes a folder
    QTest::addColumn<bool>("noHandler");         // the desktop has no program for the file
    QTest::addColumn<QString>("opened");         // relative to the root; "" nothing
    QTest::addColumn<QString>("box");            // "title|text", ROOT standing for the root; "" none
    const QString chm = QStringLiteral("Quillet.chm");
    const QString pages = QStringLiteral("help/index.html");
    const QString lookedFor = QStringLiteral("提示|找不到帮助文件，查找过：\nROOT/Quillet.chm\nROOT/help/index.html");
    QTest::newRow("chm brought") << QStringList{chm} << false << chm << "";
    QTest::newRow("only the suite's pages") << QStringList{pages} << false << pages << "";
    QTest::newRow("both: the chm first") << QStringList{chm, pages} << false << chm << "";
    QTest::newRow("neither: both paths named") << QStringList{} << false << "" << lookedFor;
    QTest::newRow("a folder named Quillet.chm is no help file") << QStringList{chm + QLatin1Char('/')} << false << ""
                                                                 << lookedFor;
    QTest::newRow("no program for it") << QStringList{pages} << true << pages
                                       << "提示|没有能打开帮助文件的程序，请用浏览器打开：\nROOT/help/index.html\n没有打开这种文件的程序";
}

inline void LayOutHelp(const QString& root, const QStringList& rootHolds)
{
    for (const QString& entry : rootHolds) {
        const QString path = root + QLatin1Char('/') + entry;
        if (entry.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            writeAll(path, "help");
        }
    }
}

// Lays out the current row under `root`, presses the help button through `press` with the desktop
// and the message boxes captured, and checks what was opened and said.
inline void CheckHelpButton(const QString& root, const std::function<void()>& press)
{
    QFETCH(QStringList, rootHolds);
    QFETCH(bool, noHandler);
    QFETCH(QString, opened);
    QFETCH(QString, box);
    LayOutHelp(root, rootHolds);
    platform::CapturedDesktop desktop;
    desktop.noHandler = noHandler;
    platform::ScriptedDialogs dialogs;
    if (!box.isEmpty())
        dialogs.answer(platform::Answer::Ok);
    press();
    QCOMPARE(desktop.opened, opened.isEmpty() ? QList<QString>{} : QList<QString>{root + QLatin1Char('/') + opened});
    const QString shown = QString(box).replace(QStringLiteral("ROOT"), QDir::toNativeSeparators(root));
    QCOMPARE(shownBoxes(dialogs), box.isEmpty() ? QStringList{} : QStringList{shown});
}

}  // namespace testfiles
