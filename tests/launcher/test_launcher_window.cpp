// The launcher window: its buttons and pictures, and what each click starts or opens.
#include "button/command.h"
#include "launcher/launcher_window.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using plinthex::command;

namespace {

void Click(QWidget* w)
{
    // The point is the middle of the widget in its own coordinates. QTest sends the press and the
    // release straight to w, so nothing is aimed by screen position.
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

}  // namespace

// init() gives each test, and each data row, a fresh program folder without pictures. A test that
// needs pictures calls InstallPictures() before it builds its window.
class TestLauncherWindow : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> program_;

    // The program folder with the launcher's pictures, as the install tree holds them.
    void InstallPictures()
    {
        // QFile::copy creates no folders and refuses to overwrite. The ico folder therefore has to
        // be made first, and the copies rely on the empty program folder from init().
        QVERIFY(QDir().mkpath(program_->filePath(QStringLiteral("ico"))));
        for (const char* name : {"left.bmp", "Right.bmp", "098.gif", "gifxk058.gif"})
            QVERIFY(QFile::copy(QStringLiteral(QUILLET_PICTURES_DIR "/") + QString::fromLatin1(name),
                                program_->filePath(QStringLiteral("ico/") + QString::fromLatin1(name))));
    }

    // The picture frame that holds the controls.
    static QWidget* Face(LauncherWindow& w) { return w.findChild<QWidget*>(QStringLiteral("Face"), Qt::FindDirectChildrenOnly); }
    // Finds a label only as a direct child of Face and gives null when there is none. Callers
    // dereference the result, so the object names are part of what these tests hold fixed.
    static QLabel* Picture(LauncherWindow& w, const char* name)
    {
        return Face(w)->findChild<QLabel*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }
    // Both the class and the object name must match; a widget of another type with this name gives
    // null.
    static command* Button(LauncherWindow& w, const char* name)
    {
        return Face(w)->findChild<command*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }

private slots:
    void init()
    {
        // emplace() destroys the previous QTemporaryDir, which deletes its folder, before it makes
        // the new one. The path can be handed on only after that.
        program_.emplace();
        platform::SetProgramFolder(program_->path());
        // The environment belongs to the whole process, so a value set by one row of the upgrade
        // test would otherwise reach the tests after it.
        qunsetenv("QUILLET_UPGRADE");
    }

    // Only the program folder setting is reset here. The temporary folder stays in program_ until
    // the next init() or the end of the test object.
    void cleanup() { platform::SetProgramFolder(QString()); }

    void buttonsAndPictures()
    {
        // The pictures must be in place before the constructor runs, because the pixmaps are
        // checked without the window being shown.
        InstallPictures();
        LauncherWindow w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Quillet"));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(w.size(), QSize(421, 328));
        QVERIFY(!w.windowIcon().isNull());

        const struct {
            const char* name;
            const char* caption;
            QRect place;
        } buttons[] = {
            {"NiceButton1", "Ledrin", QRect(75, 26, 195, 80)},
            {"NiceButton2", "S  t  o  c  k  e  l", QRect(77, 121, 195, 84)},
            {"command1", "软件升级", QRect(81, 218, 193, 84)},
        };
        for (const auto& b : buttons) {
            command* button = Button(w, b.name);
            QVERIFY2(button, b.name);
            QCOMPARE(button->Caption(), QString::fromUtf8(b.caption));
            QCOMPARE(button->geometry(), b.place);
            QCOMPARE(button->FontName(), QStringLiteral("华文行楷"));
            // 36 pt unless the caption would not fit its face on one line; then the largest that fits.
            const QFontMetrics fm(button->Font());
            // Eight pixels of the width stay free of text: NiceButton1 is 195 wide, so its caption
            // may take up to 187, and command1 with 193 has 185.
            QVERIFY2(fm.horizontalAdvance(button->Caption()) <= button->width() - 8, b.name);
            QVERIFY(button->FontSize() <= 36.0f);
            // This caption is short enough for the full size, so shrinking it would be an error.
            // The other two may be smaller, depending on the installed font.
            if (QByteArray(b.name) == "NiceButton1")
                QCOMPARE(button->FontSize(), 36.0f);
            QFont bigger = button->Font();
            bigger.setPointSizeF(button->FontSize() + 1);
            // A reduced size must be the largest that fits, to within one point: if 30 was chosen,
            // the caption at 31 has to overflow the same limit.
            if (button->FontSize() < 36.0f)
                QVERIFY(QFontMetrics(bigger).horizontalAdvance(button->Caption()) > button->width() - 8);
            QVERIFY(button->FontBold());
            QCOMPARE(button->ForeColor(), 0xC00000u);
            QCOMPARE(button->FengGe(), 2);
            QCOMPARE(button->Tu(), 0);
            QCOMPARE(button->XuXianKuang(), 0);
            QCOMPARE(button->StoredLanSeKuang(), 0);
        }

        // The frame bars hold the bar pictures, Image1 the exit picture, the six others the decoration.
        QCOMPARE(Picture(w, "Image3")->pixmap().size(), QSize(427, 12));
        QCOMPARE(Picture(w, "Image4")->pixmap().size(), QSize(427, 12));
        QCOMPARE(Picture(w, "Image2")->pixmap().size(), QSize(12, 427));
        QCOMPARE(Picture(w, "Image5")->pixmap().size(), QSize(12, 427));
        QCOMPARE(Picture(w, "Image1")->pixmap().size(), QSize(48, 48));
        for (const char* name : {"Image6", "Image7", "Image8", "Image9", "Image10", "Image11"})
            QCOMPARE(Picture(w, name)->pixmap().size(), QSize(110, 110));
        // The label is exactly as large as its 48 by 48 picture, so nothing is scaled or cut off.
        QCOMPARE(Picture(w, "Image1")->geometry(), QRect(334, 248, 48, 48));
        QCOMPARE(Picture(w, "Picture")->geometry(), QRect(12, 11, 395, 308));
        QVERIFY(!Picture(w, "Picture")->pixmap().isNull());

        // Stacking, bottom to top: the background, the pictures in their order, then the buttons.
        QStringList stack;
        // Qt keeps child widgets in stacking order, the topmost last. The loop takes every child
        // object, so an additional one in Face would also fail the comparison.
        for (QObject* child : Face(w)->children())
            stack << child->objectName();
        QCOMPARE(stack, QStringList({"Picture", "Image2", "Image4", "Image6", "Image7", "Image8", "Image9", "Image11",
                                     "Image5", "Image3", "Image1", "Image10", "NiceButton1", "NiceButton2", "command1"}));
    }

    // Where undecorated windows would stay above everything (matchbox), the launcher is an
    // ordinary application window the window manager sizes, with its frame in the middle.
    void applicationWindowHoldsTheFrameInItsMiddle()
    {
        // The style is passed explicitly, so the result does not depend on the window manager the
        // test runs under.
        LauncherWindow w(nullptr, LauncherStyle::Application);
        QVERIFY(!(w.windowFlags() & Qt::FramelessWindowHint));
        w.resize(1280, 1024);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The frame keeps its size and the spare room is halved: (1280 - 421) / 2 is 429.5, cut to
        // 429, and (1024 - 328) / 2 is 348.
        QCOMPARE(Face(w)->geometry(), QRect(429, 348, 421, 328));
        // The button keeps its place within the frame, so in window coordinates it lands at 510,
        // 566.
        QCOMPARE(Button(w, "command1")->mapTo(&w, QPoint(0, 0)), QPoint(429 + 81, 348 + 218));
    }

    void missingPicturesLeaveTheirControlsBlank()
    {
        // InstallPictures() is left out on purpose. The window must still build its labels, and
        // only their pixmaps stay null.
        LauncherWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(Picture(w, "Image1")->pixmap().isNull());
        QVERIFY(Picture(w, "Image10")->pixmap().isNull());
        QVERIFY(!Picture(w, "Picture")->pixmap().isNull());  // drawn, not read from ico
    }

    void buttonsStartTheirPrograms()
    {
        LauncherWindow w;
        w.ShowCentred();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // This has to exist before the first click. While it is in scope, starts and exits are
        // recorded instead of carried out.
        platform::CapturedProcesses processes;
        Click(Button(w, "NiceButton1"));
        // A second click on the same button is a second start; the launcher does not hold back a
        // program it has already started.
        Click(Button(w, "NiceButton1"));
        Click(Button(w, "NiceButton2"));
        QCOMPARE(processes.starts.size(), 3);
        const QString ledrin = program_->path() + QStringLiteral("/手工帐Ledrin/Ledrin");
        QCOMPARE(processes.starts[0].program, ledrin);
        QCOMPARE(processes.starts[1].program, ledrin);
        QCOMPARE(processes.starts[2].program, program_->path() + QStringLiteral("/Stockel/Stockel"));
        for (const platform::CapturedStart& start : processes.starts)
            QVERIFY(start.arguments.isEmpty());
        // Starting a program does not close the launcher.
        QVERIFY(processes.exits.isEmpty());
    }

    void aProgramThatCannotStartIsReportedAndTheLauncherStays()
    {
        LauncherWindow w;
        w.ShowCentred();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Nothing is captured: the program folder really has no Stockel.
        platform::ScriptedDialogs dialogs;
        // The answer is queued before the click because the message box is opened and answered
        // while the click is still being handled.
        dialogs.answer(platform::Answer::Ok);
        Click(Button(w, "NiceButton2"));
        QCOMPARE(dialogs.records().size(), 1);
        QCOMPARE(dialogs.records()[0].text, QStringLiteral("无法启动程序：") + program_->path() + QStringLiteral("/Stockel/Stockel"));
        QCOMPARE(dialogs.records()[0].title, QStringLiteral("Quillet"));
        QVERIFY(!platform::Processes::Terminating());
        QVERIFY(w.isVisible());
    }

    void upgradeOpensOnlyAWebAddress_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.invalid/" << true;
        QTest::newRow("http with path") << "http://example.invalid/quillet/upgrade.html" << true;
        // The scheme is matched without regard to case, and the address is passed on as written,
        // still in capitals.
        QTest::newRow("upper-case scheme") << "HTTPS://example.invalid/" << true;
        QTest::newRow("none") << "" << false;
        QTest::newRow("local file") << "file:///bin/sh" << false;
        QTest::newRow("plain path") << "/bin/sh" << false;
        QTest::newRow("other scheme") << "ftp://example.invalid/" << false;
        // Three slashes leave the host empty and make /etc/passwd the path, so a web scheme alone
        // is not enough.
        QTest::newRow("no host") << "https:///etc/passwd" << false;
        // The blank inside the host name makes the address invalid although its scheme is
        // accepted.
        QTest::newRow("not an address") << "http://exa mple/" << false;
    }

    void upgradeOpensOnlyAWebAddress()
    {
        QFETCH(QString, setting);
        QFETCH(bool, opened);
        // Set before the window is built, so the row holds whether the value is read at
        // construction or at the click.
        qputenv("QUILLET_UPGRADE", setting.toUtf8());
        LauncherWindow w;
        w.ShowCentred();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        platform::CapturedDesktop desktop;
        platform::CapturedProcesses processes;
        platform::ScriptedDialogs dialogs;
        // An answer is queued only where a refusal is expected, since an accepted address opens no
        // box.
        if (!opened)
            dialogs.answer(platform::Answer::Ok);
        Click(Button(w, "command1"));
        QCOMPARE(desktop.opened, opened ? QList<QString>({setting}) : QList<QString>());
        // Neither outcome may start a process, which matters for the rows that name /bin/sh.
        QVERIFY(processes.starts.isEmpty());
        if (!opened) {
            QCOMPARE(dialogs.records().size(), 1);
            QCOMPARE(dialogs.records()[0].text, QStringLiteral("没有设置软件升级的网址。"));
            QCOMPARE(dialogs.records()[0].title, QStringLiteral("Quillet"));
        }
    }

    void exitPictureEndsTheLauncher()
    {
        InstallPictures();
        LauncherWindow w;
        w.ShowCentred();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        platform::CapturedProcesses processes;
        Click(Button(w, "NiceButton1"));
        // The right button comes first, while no exit is recorded, so an exit it caused could not
        // be mistaken for that of the left click. The point 24, 24 is the middle of the picture.
        QTest::mouseClick(Picture(w, "Image1"), Qt::RightButton, {}, QPoint(24, 24));
        QVERIFY(processes.exits.isEmpty());
        QTest::mouseClick(Picture(w, "Image1"), Qt::LeftButton, {}, QPoint(24, 24));
        // The exit is captured with its code 0, so the test process itself goes on.
        QCOMPARE(processes.exits, QList<int>({0}));
        QCOMPARE(processes.starts.size(), 1);  // the started program is left alone
    }
};

QTEST_MAIN(TestLauncherWindow)
#include "test_launcher_window.moc"
