#pragma once
// The help button of either program, tried on what the suite root holds: a Quillet.chm the
// bookkeeper brought, the suite's own pages help/index.html, both, or neither. A test adds the
// rows with AddHelpRows and runs each with CheckHelpButton, pressing its program's button.
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "tests/support/shown_boxes.h"
#include "tests/support/test_files.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace testfiles {

inline void AddHelpRows()
{
    QTest::addColumn<QStringList>("rootHolds");  // paths below the root; a trailing "/" makes a folder
    QTest::addColumn<QStringList>("noHandler");  // files the desktop has no program for, by ending
    QTest::addColumn<QStringList>("opened");     // tried in turn, relative to the root
    QTest::addColumn<QString>("box");            // "title|text", ROOT standing for the root; "" none
    const QString chm = QStringLiteral("Quillet.chm");
    const QString pages = QStringLiteral("help/index.html");
    const QString lookedFor = QStringLiteral("提示|找不到帮助文件，查找过：\nROOT/Quillet.chm\nROOT/help/index.html");
    const QStringList none;
    QTest::newRow("chm brought") << QStringList{chm} << none << QStringList{chm} << "";
    QTest::newRow("only the suite's pages") << QStringList{pages} << none << QStringList{pages} << "";
    QTest::newRow("both: the chm first") << QStringList{chm, pages} << none << QStringList{chm} << "";
    QTest::newRow("both, no viewer for the chm: the pages") << QStringList{chm, pages} << QStringList{chm}
                                                           << QStringList{chm, pages} << "";
    QTest::newRow("neither: both paths named") << none << none << none << lookedFor;
    QTest::newRow("a folder named Quillet.chm is no help file") << QStringList{chm + QLatin1Char('/')} << none << none
                                                                 << lookedFor;
    QTest::newRow("no browser") << QStringList{pages} << QStringList{pages} << QStringList{pages}
                                << "提示|没有能打开帮助文件的程序，请用浏览器打开：\nROOT/help/index.html\n没有打开这种文件的程序";
    QTest::newRow("no viewer, no browser: the page named") << QStringList{chm, pages} << QStringList{chm, pages}
        << QStringList{chm, pages} << "提示|没有能打开帮助文件的程序，请用浏览器打开：\nROOT/help/index.html\n没有打开这种文件的程序";
    QTest::newRow("only a chm, no viewer") << QStringList{chm} << QStringList{chm} << QStringList{chm}
                                           << "提示|没有能打开帮助文件的程序：\nROOT/Quillet.chm\n没有打开这种文件的程序";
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
    QFETCH(QStringList, noHandler);
    QFETCH(QStringList, opened);
    QFETCH(QString, box);
    LayOutHelp(root, rootHolds);
    platform::CapturedDesktop desktop;
    desktop.noHandlerFor = noHandler;
    platform::ScriptedDialogs dialogs;
    if (!box.isEmpty())
        dialogs.answer(platform::Answer::Ok);
    press();
    QCOMPARE(desktop.opened, opened.replaceInStrings(QRegularExpression(QStringLiteral("^")), root + QLatin1Char('/')));
    const QString shown = QString(box).replace(QStringLiteral("ROOT"), QDir::toNativeSeparators(root));
    QCOMPARE(shownBoxes(dialogs), box.isEmpty() ? QStringList{} : QStringList{shown});
}

}  // namespace testfiles
