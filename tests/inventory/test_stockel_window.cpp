// Stockel's start-up and main window: the month folders, the load step, the panels with their
// buttons, the pointer rule that puts a panel away, exit, About, help and the entry points.
#include "stockel_window_fixture.h"

#include "button/command.h"
#include "forms/about_box.h"
#include "forms/not_available.h"
#include "platform/desktop.h"
#include "platform/processes.h"
#include "platform/winlook.h"
#include "tests/support/help_cases.h"
#include "tests/support/modal_window.h"
#include "tests/support/shown_boxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>

using namespace stockelwindowtest;
using platform::Answer;
using platform::CapturedDesktop;
using platform::CapturedProcesses;
using platform::ScriptedDialogs;
using stockel::Form1;
using stockel::PanelButton;
using testfiles::shownBoxes;

namespace {

// The exit question as shownBoxes gives it, title and text joined by a bar. Both ways out of the
// window, the close box and 退出, are held to this same string.
const QString kExitBox = QStringLiteral("Stockel|是否关闭该程序");

// Every folder below the program folder but 代码, with its last change.
QMap<QString, QDateTime> Folders(const QString& program)
{
    // QMap keeps its keys sorted, so keys() can be compared straight with MonthFolders whatever
    // order the directory walk delivers.
    QMap<QString, QDateTime> out;
    QDirIterator it(program, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(program).relativeFilePath(path);
        // The test is on the start of the relative path, so what lies below 代码 is dropped along
        // with it. Folders whose path starts with ico are left out in the same way.
        if (!relative.startsWith(QStringLiteral("代码")) && !relative.startsWith(QStringLiteral("ico")))
            out.insert(relative, QFileInfo(path).lastModified());
    }
    return out;
}

// The folders a start should make for the given months: each month and its three subfolders, so
// one month gives four entries and three months give twelve.
QStringList MonthFolders(const QStringList& months)
{
    QStringList out;
    for (const QString& m : months) {
        out << m;
        for (const char* sub : {"明细", "报表", "结果"})
            out << m + QLatin1Char('/') + QString::fromUtf8(sub);
    }
    // The order must be that of the map keys in Folders. The subfolders are not listed in that
    // order above: 报表 sorts before 明细.
    out.sort();
    return out;
}

// The captions of a panel's buttons, top to bottom.
QStringList PanelCaptions(Form1& form, int panel)
{
    // findChildren follows the object tree, not the layout, hence the sort by y. Buttons lying
    // below the panel's foot are included and come last.
    QList<plinthex::command*> buttons = form.YuanShiShuRuL(panel)->findChildren<plinthex::command*>();
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    QStringList out;
    for (plinthex::command* b : buttons)
        out << b->Caption();
    return out;
}

// A mouse move without a button over `control`, at (x, y) twips of the control.
void MoveOver(QWidget* control, int x, int y)
{
    // Qt wants pixels. At 15 twips to the pixel, x = 900 becomes 60.
    const QPointF local(x / double(platform::TwipsPerPixel), y / double(platform::TwipsPerPixel));
    QMouseEvent move(QEvent::MouseMove, local, control->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the caller can look at the panels on its next line.
    QApplication::sendEvent(control, &move);
}

// The number of the open panel, 0 for none, -1 for several. With panels 2 and 5 open the loop goes
// 0, 2, -1, and a further open panel leaves it at -1. isVisible is false for children of a hidden
// window, so the form must be showing for the answer to mean anything.
int OpenPanel(Form1& form)
{
    int open = 0;
    for (int i = 1; i <= 6; ++i)
        if (form.YuanShiShuRuL(i)->isVisible())
            open = open == 0 ? i : -1;  // -1: more than one
    return open;
}

}  // namespace

// Each test builds its own Suite and starts its own window, so no folder, state or open panel
// passes from one to the next. Where a step raises a box, the ScriptedDialogs object and its
// answer have to be in place before that step, because the call does not come back until the box
// is answered.
class TestStockelWindow : public QObject {
    Q_OBJECT
private slots:
    void startMakesTheThreeMonths_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("months");  // BenQi, ShangQi, XiaQi
        // The two rows cross the year's end in either direction. The second also starts on a 31st:
        // the next month must be February, although 31 January plus 31 days would already be 3
        // March.
        QTest::newRow("December") << QDate(2024, 12, 5) << QStringList{"2024年12月", "2024年11月", "2025年1月"};
        QTest::newRow("January") << QDate(2025, 1, 31) << QStringList{"2025年1月", "2024年12月", "2025年2月"};
    }
    void startMakesTheThreeMonths()
    {
        QFETCH(QDate, today);
        QFETCH(QStringList, months);
        Suite suite(today);
        QVERIFY(suite.ok());
        ScriptedDialogs dialogs;
        {
            // The inner block destroys the first window before the folders are read and the second
            // start is made.
            auto form = suite.start();
            QVERIFY(form);
            QCOMPARE((QStringList{suite.state.BenQi, suite.state.ShangQi, suite.state.XiaQi}), months);
        }
        const QMap<QString, QDateTime> made = Folders(suite.program());
        QCOMPARE(made.keys(), MonthFolders(months));

        // A second start finds everything in place: no box, no folder touched.
        QTest::qWait(20);
        // A blank state makes this start work the months out again, as a new run of the program
        // would. The wait above lets a folder touched now show a later time than the first start
        // left.
        suite.state = stockel::StockelState();
        QVERIFY(suite.start());
        // The maps hold times as well as names, so this also catches a folder that was made anew
        // or had something added to it.
        QCOMPARE(Folders(suite.program()), made);
        QVERIFY(dialogs.records().isEmpty());
    }

    // A file where the previous month's folder belongs stops the folders there, silently, and
    // the window opens all the same.
    void folderFailuresAreSilent()
    {
        Suite suite;
        // A plain file of that name makes creating the folder fail. Suite's default date lies in
        // December 2024, so November is the previous month.
        QFile blocker(suite.path(QStringLiteral("2024年11月")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ScriptedDialogs dialogs;
        auto form = suite.start();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        // The month after is missing too, which shows the order: current, previous, next, ending
        // at the first failure. The blocking file itself is not listed, since Folders looks at
        // directories alone.
        QCOMPARE(Folders(suite.program()).keys(), MonthFolders({QStringLiteral("2024年12月")}));
        QVERIFY(dialogs.records().isEmpty());
    }

    void loadStepLeavesTheWindowLocked()
    {
        Suite suite;
        ScriptedDialogs dialogs;
        auto form = suite.start();
        QVERIFY(form);
        Form1& f = *form;
        QCOMPARE(f.width(), platform::Twips(11160));
        QCOMPARE(f.height(), platform::Twips(6990));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Centring goes by a size of 11280 by 7470 twips, 120 wider and 480 higher than the width
        // and height checked above. On a screen 1920 pixels wide, x is (28800 - 11280) / 2 = 8760
        // twips, or 584 pixels. The y position is then moved down by a further 100 twips.
        QCOMPARE(f.x(), platform::Twips((screen.width() * 15 - 11280) / 2));
        QCOMPARE(f.y(), platform::Twips((screen.height() * 15 - 7470) / 2 + 100));
        QVERIFY(!f.windowIcon().isNull());

        QVERIFY(!f.Button(PanelButton::BYGRJS)->Enabled());
        QVERIFY(!f.Button(PanelButton::SYJC)->Enabled());
        QVERIFY(f.Button(PanelButton::BYGR)->Enabled());
        QVERIFY(f.State().LuRuMoShi.isEmpty());
        QVERIFY(!f.Check1()->isChecked());
        QCOMPARE(f.Label2()->text(), QStringLiteral("如果选择表示可以输入、汇总、计算上月结存"));
        QVERIFY(!f.Text1()->isEnabled());
        QVERIFY(!f.List1()->isVisible());
        QCOMPARE(OpenPanel(f), 0);
        for (int c = 0; c < stockel::GridColumnCount; ++c)
            for (int r = 0; r < stockel::GridRowCount; ++r) {
                QLineEdit* cell = f.Cell(stockel::GridColumn(c), r);
                QVERIFY(cell->text().isEmpty());
                QVERIFY(!cell->isEnabled());
                // The cells are disabled, so the Disabled group of the palette is what gets
                // painted; a colour set for the active group alone would not show.
                QCOMPARE(cell->palette().color(QPalette::Disabled, QPalette::Base), platform::VbColor(0xC0FFFF));
            }
        QCOMPARE(suite.state.BaoJiaCount, 3);
        QVERIFY(dialogs.records().isEmpty());
    }

    void controlsAndCaptions()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        Form1& f = *form;
        QStringList menus;
        for (int i = 1; i <= 6; ++i)
            menus << f.NiceMenu(i)->Caption();
        // Captions are compared exactly, so the blanks used to space out short ones such as 计  算
        // are part of the expected text.
        QCOMPARE(menus, (QStringList{"原始数据输入", "汇总原始输入", "计  算", "库存报表", "查看原始数据", "帮  助"}));
        QCOMPARE(f.command1()->Caption(), QStringLiteral("Stockel统计系统"));
        QCOMPARE(f.command1()->FontName(), QStringLiteral("华文行楷"));
        QCOMPARE(f.command1()->FontSize(), 18.0f);
        QVERIFY(f.command1()->FontBold());
        QVERIFY(f.command2()->Caption().isEmpty());

        QCOMPARE(PanelCaptions(f, 1), (QStringList{"上月结存", "本月购入", "本月耗用", "本年累积", "退      出"}));
        // The last three captions also stand on panels 1 and 5. A caption therefore does not
        // identify a button, and the tests address buttons by PanelButton instead.
        QCOMPARE(PanelCaptions(f, 2), (QStringList{"结存购入耗用", "生成结存购入耗用文本", "上月结存汇总", "本月购入汇总",
                                                   "本月耗用汇总", "上月结存", "本月购入", "本月耗用"}));
        QCOMPARE(PanelCaptions(f, 3), (QStringList{"本月耗用计算", "本月结存计算", "本月购入计算"}));
        QCOMPARE(PanelCaptions(f, 4), (QStringList{"生成报表", "生成Stockel"}));
        QCOMPARE(PanelCaptions(f, 5), (QStringList{"上月结存", "本月购入", "本月耗用", "产品明细"}));
        QCOMPARE(PanelCaptions(f, 6), (QStringList{"关  于", "帮助主题"}));

        // Out of sight below their panel's foot: the three single exports and 本月购入计算.
        QStringList below;
        for (int b = 0; b < stockel::PanelButtonCount; ++b) {
            plinthex::command* button = f.Button(PanelButton(b));
            // A button's geometry is in its parent's coordinates and children are clipped to the
            // parent. A top equal to the height is already out of sight, because the panel's last
            // pixel row is height - 1.
            if (button->geometry().top() >= button->parentWidget()->height())
                below << button->objectName();
        }
        // The names come in the order of the PanelButton values, not by position, so reordering
        // the enumeration changes this list.
        QCOMPARE(below, (QStringList{"ShangYueJieCunExcel", "BenYueGouRuExcel", "BenYueHaoYongExcel", "BYGRJS"}));

        QStringList headings;
        for (int i = 0; i <= 8; ++i)
            headings << f.Label1(i)->text();
        QCOMPARE(headings, (QStringList{"代号", "名称", "单位", "数量", "单价", "金额", "税额", "序号", "凭证号"}));
        QCOMPARE(f.Frame1()->palette().color(QPalette::Window), platform::VbColor(0xC0FFC0));
        QCOMPARE(f.Frame2()->palette().color(QPalette::Window), platform::VbColor(0xFFFFC0));
        QCOMPARE(f.YuanShiShuRuL(3)->palette().color(QPalette::Window), platform::VbColor(0xE0E0E0));
        // The grid's tab order runs along a row, then to the next.
        QCOMPARE(f.ShuiE(0)->nextInFocusChain(), f.FaPiaoHao(1));
        // The tab order starts a row at FaPiaoHao, unlike the headings, which start with 代号.
        // nextInFocusChain also passes through disabled widgets, so the check works while the grid
        // is locked.
        QCOMPARE(f.FaPiaoHao(0)->nextInFocusChain(), f.XuHao(0));
    }

    // The panels are built when first needed, with the buttons the start disabled; a menu
    // button opens its panel over everything.
    void menuButtonsOpenOnePanel()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        // The object tree is asked directly here, before any click, to show that the button does
        // not exist yet rather than being merely hidden.
        QVERIFY(form->findChildren<plinthex::command*>(QStringLiteral("BYGRJS")).isEmpty());
        QTest::mouseClick(form->NiceMenu(2), Qt::LeftButton);
        // Both buttons came into being with this click, so the disabling decided at the start has
        // to be applied when the panel is built.
        QVERIFY(!form->Button(PanelButton::BYGRJS)->Enabled() && !form->Button(PanelButton::SYJC)->Enabled());
        QVERIFY(form->Button(PanelButton::BYGR)->Enabled());
        // Qt keeps siblings in stacking order, and raise() moves a widget to the end of its
        // parent's children. Being last means lying on top.
        QCOMPARE(form->children().constLast(), form->YuanShiShuRuL(2));
        QCOMPARE(OpenPanel(*form), 2);
        // A second click on the same menu button leaves its panel open; it does not toggle.
        QTest::mouseClick(form->NiceMenu(2), Qt::LeftButton);
        QCOMPARE(OpenPanel(*form), 2);
        QTest::mouseClick(form->NiceMenu(5), Qt::LeftButton);
        // OpenPanel would give -1 if panel 2 were still showing, so this also proves that the
        // earlier panel was put away.
        QCOMPARE(OpenPanel(*form), 5);
    }

    // Panel 1 lies at (30, 330, 1710, 2370): its bottom edge is 2700, its right edge 1740.
    void pointerMovesPutThePanelAway_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("stays");
        // On Frame1 the panel stays for a pointer at or below its foot and between its sides, the
        // edges included. The misses at x = 1755 and x = 15 are one pixel outside 1740 and 30. The
        // coordinates here are multiples of 15, so turning them into pixels loses nothing.
        QTest::newRow("Frame1 below the panel's foot") << "Frame1" << 900 << 2805 << true;
        QTest::newRow("Frame1 on the edges") << "Frame1" << 30 << 2700 << true;
        QTest::newRow("Frame1 above the foot") << "Frame1" << 900 << 2595 << false;
        QTest::newRow("Frame1 right of the panel") << "Frame1" << 1755 << 3000 << false;
        QTest::newRow("Frame1 left of the panel") << "Frame1" << 15 << 3000 << false;
        // Over the other controls the panel goes away.
        QTest::newRow("Frame2") << "Frame2" << 900 << 300 << false;
        QTest::newRow("a heading") << "Label1_0" << 300 << 150 << false;
        QTest::newRow("a grid cell") << "ShuiE_9" << 900 << 300 << false;
    }
    void pointerMovesPutThePanelAway()
    {
        QFETCH(QString, control);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, stays);
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        // The rows give object names, in which an element of a control array carries its index, as
        // in ShuiE_9.
        auto* w = form->findChild<QWidget*>(control);
        QVERIFY(w);
        MoveOver(w, x, y);  // no panel open: nothing to do
        QCOMPARE(OpenPanel(*form), 0);
        // The panel is opened by a direct call, not a mouse click, so the one pointer event that
        // follows is the move under test.
        form->NiceMenuClick(1);
        MoveOver(w, x, y);
        QCOMPARE(OpenPanel(*form), stays ? 1 : 0);
    }

    void exitAsksOnce()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        ScriptedDialogs dialogs;
        CapturedProcesses processes;

        // The close box, Cancel: the window stays with what it holds.
        dialogs.answer(Answer::Cancel);
        // The grid is locked, but setText works on a disabled field. The text is there to show
        // that a refused close leaves the contents alone.
        form->Cell(stockel::GridColumn::Daihao, 0)->setText(QStringLiteral("A1"));
        // close() returns false when the window declines its close event.
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
        QCOMPARE(form->Daihao(0)->text(), QStringLiteral("A1"));

        // 退出, Cancel: panel 1 closed, nothing else.
        form->NiceMenuClick(1);
        dialogs.answer(Answer::Cancel);
        form->PanelButtonClick(PanelButton::ExitX);
        // The panel is put away even though the answer was Cancel.
        QCOMPARE(OpenPanel(*form), 0);
        QVERIFY(processes.exits.isEmpty());

        // 退出, OK: the program ends after this one question; its closing asks nothing more.
        dialogs.answer(Answer::Ok);
        form->PanelButtonClick(PanelButton::ExitX);
        // The exit is recorded instead of carried out, so the test goes on and can close the
        // window as the ending program would.
        QCOMPARE(processes.exits, QList<int>{0});
        QVERIFY(form->close());
        // Three questions in all: the close box, 退出 refused, 退出 accepted. A fourth would mean that
        // the close after the accepted exit had asked again.
        QCOMPARE(shownBoxes(dialogs), QStringList(3, kExitBox));
        QCOMPARE(dialogs.records().last().buttons, platform::Buttons::OkCancel);
        QCOMPARE(dialogs.records().last().icon, platform::Icon::None);
    }

    void closeBoxOkEnds()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        ScriptedDialogs dialogs;
        CapturedProcesses processes;
        dialogs.answer(Answer::Ok);
        QVERIFY(form->close());
        // Closing the window by itself ends the program, with code 0, just as 退出 does.
        QCOMPARE(processes.exits, QList<int>{0});
        QCOMPARE(shownBoxes(dialogs), QStringList{kExitBox});
    }

    void aboutBoxBearsStockelsTitle()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        form->NiceMenuClick(6);
        QString title;
        // Starts as true so that the final check fails if the function looking at the box never
        // runs.
        bool panelOpen = true;
        QVERIFY(testfiles::WithModal<frmAbout>([&] { form->PanelButtonClick(PanelButton::GuanYu); },
                                    [&](frmAbout* about) {
                                        // The title is copied while the box is up, as the box may
                                        // be gone by the time it is compared.
                                        title = about->lblTitle()->text();
                                        panelOpen = form->YuanShiShuRuL(6)->isVisible();
                                        // Inside the lambda a failing QVERIFY returns from the
                                        // lambda, not from the test. The failure is still
                                        // recorded.
                                        QVERIFY(!about->Image1()->pixmap().isNull());
                                    }));
        QCOMPARE(title, QStringLiteral("Stockel统计系统"));
        QVERIFY(!panelOpen);
    }

    void helpButtonOpensTheHelp_data() { testfiles::AddHelpRows(); }
    void helpButtonOpensTheHelp()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        testfiles::CheckHelpButton(suite.root(), [&] { form->PanelButtonClick(PanelButton::helpp); });
    }

    void helpFindsTheSuiteRoot_data()
    {
        QTest::addColumn<QString>("installFolder");  // below the suite root "My Books"
        QTest::addColumn<bool>("found");
        // In the second row below, the root is the folder above the outer Stockel. Taking the
        // inner one would look for the help in My Books/Stockel/help and miss it.
        QTest::newRow("Suite/Stockel") << "Stockel" << true;
        // The first whole folder named Stockel ends the root.
        QTest::newRow("Stockel/Stockel") << "Stockel/Stockel" << true;
        QTest::newRow("not in a folder Stockel") << "Inventory" << false;
    }
    void helpFindsTheSuiteRoot()
    {
        QFETCH(QString, installFolder);
        QFETCH(bool, found);
        Suite suite(QDate(2024, 12, 5), installFolder);
        auto form = suite.start();
        QVERIFY(form);
        // The help is laid out for the failing row as well. What that row tests is that the root
        // cannot be told from the program's path, not that the page is absent.
        testfiles::LayOutHelp(suite.root(), {QStringLiteral("help/index.html")});
        CapturedDesktop desktop;
        ScriptedDialogs dialogs;
        if (found) {
            form->PanelButtonClick(PanelButton::helpp);
            QCOMPARE(desktop.opened, QList<QString>{suite.root() + QStringLiteral("/help/index.html")});
            QVERIFY(dialogs.records().isEmpty());
        } else {
            dialogs.answer(Answer::Ok);
            form->PanelButtonClick(PanelButton::helpp);
            QVERIFY(desktop.opened.isEmpty());
            // The message names the program folder, so the user can see which path lacks a folder
            // called Stockel.
            QCOMPARE(shownBoxes(dialogs), QStringList{QStringLiteral("提示|找不到帮助：程序文件夹\n") + suite.program() +
                                                      QStringLiteral("\n不在名为“Stockel”的文件夹里。")});
        }
    }

    // An entry point not built yet says so; the window hides the panel first, except for the
    // three single exports, which leave panel 2 open.
    void entryPointsNotYetBuilt_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("panelStays");
        QTest::newRow("本月购入") << int(PanelButton::BYGR) << false;
        QTest::newRow("上月结存汇总") << int(PanelButton::SYJCHZ) << false;
        QTest::newRow("上月结存 export") << int(PanelButton::ShangYueJieCunExcel) << true;
        QTest::newRow("本月耗用 export") << int(PanelButton::BenYueHaoYongExcel) << true;
        QTest::newRow("生成Stockel") << int(PanelButton::ShengChengKuCunBiao) << false;
        QTest::newRow("产品明细") << int(PanelButton::SCBA) << false;
    }
    void entryPointsNotYetBuilt()
    {
        QFETCH(int, button);
        QFETCH(bool, panelStays);
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        const auto b = PanelButton(button);
        // The button's own panel has to be open beforehand, or the check that it stays or goes
        // would prove nothing.
        form->NiceMenuClick(Form1::PanelOf(b));
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        form->PanelButtonClick(b);
        QCOMPARE(shownBoxes(dialogs), QStringList{QStringLiteral("提示|") + NotAvailableText(Form1::CaptionOf(b))});
        QCOMPARE(OpenPanel(*form), panelStays ? Form1::PanelOf(b) : 0);
        // A run that could not take place does not use up its button.
        QVERIFY(form->Button(b)->Enabled());
    }

    void onceRunsDisableTheirButton()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        QStringList runs;
        bool completes = false;
        // The action's result says whether the run completed. completes is captured by reference,
        // so setting it later changes what the next run reports.
        form->Actions().BYHYJS = [&] {
            runs << QStringLiteral("run, panel %1").arg(OpenPanel(*form));
            return completes;
        };
        // This action returns nothing, and its button can be pressed again and again.
        form->Actions().ShengChengKuCunBiao = [&] { runs << QStringLiteral("table"); };
        form->NiceMenuClick(3);
        form->PanelButtonClick(PanelButton::BYHYJS);
        QVERIFY(form->Button(PanelButton::BYHYJS)->Enabled());  // not completed: may be tried again
        completes = true;
        form->PanelButtonClick(PanelButton::BYHYJS);
        QVERIFY(!form->Button(PanelButton::BYHYJS)->Enabled());
        form->PanelButtonClick(PanelButton::ShengChengKuCunBiao);
        form->PanelButtonClick(PanelButton::ShengChengKuCunBiao);
        QVERIFY(form->Button(PanelButton::ShengChengKuCunBiao)->Enabled());
        // The entries are made from inside the runs: panel 0 shows that panel 3 was already hidden
        // when the first run began, not just afterwards.
        QCOMPARE(runs, (QStringList{"run, panel 0", "run, panel 0", "table", "table"}));
    }

    void switchWithoutItsRunStaysUnticked()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        form->Check1()->click();
        // click() ticks the box before its handler runs, so the tick has to be taken back when
        // there is no run behind it. SYJC stays disabled with it.
        QVERIFY(!form->Check1()->isChecked());
        QVERIFY(!form->Button(PanelButton::SYJC)->Enabled());
        QCOMPARE(shownBoxes(dialogs), QStringList{QStringLiteral("提示|") + NotAvailableText(QStringLiteral("上月结存"))});

        int ran = 0;
        form->Actions().Check1 = [&] { ++ran; };
        form->Check1()->click();
        // One click makes one run, and with an action in place the tick is kept.
        QCOMPARE(ran, 1);
        QVERIFY(form->Check1()->isChecked());
    }

    // The exports below panel 2's foot are reached with Tab from the last button in sight and
    // pressed with Enter, and leave the panel open.
    void hiddenExportsTakeTheKeyboard()
    {
        Suite suite;
        auto form = suite.start();
        QVERIFY(form);
        // Keyboard focus belongs to the active window. Without this wait focusWidget() could be
        // null and the key presses below would have no target.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        int exported = 0;
        // Returning true counts as completed, which is why the button ends up disabled at the end
        // of the test.
        form->Actions().ShangYueJieCunExcel = [&] {
            ++exported;
            return true;
        };
        QTest::mouseClick(form->NiceMenu(2), Qt::LeftButton);
        QFrame* panel = form->YuanShiShuRuL(2);
        const int height = panel->height();
        // Out of sight below the panel's foot until one takes the focus: the panel then reaches
        // down to it, and back when the focus leaves.
        const auto shown = [&](PanelButton b) { return panel->rect().contains(form->Button(b)->geometry()); };
        QVERIFY(!shown(PanelButton::ShangYueJieCunExcel));
        // BYHYHZ is 本月耗用汇总, the lowest button still in sight, so the next Tab has to step below
        // the foot.
        form->Button(PanelButton::BYHYHZ)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Button(PanelButton::ShangYueJieCunExcel));
        QVERIFY(shown(PanelButton::ShangYueJieCunExcel));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(shown(PanelButton::BenYueGouRuExcel));
        // Two steps back, from the second export over the first to BYHYHZ. Focus is then on a
        // button in sight and the panel must have its old height again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(panel->height(), height);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(exported, 1);
        QCOMPARE(OpenPanel(*form), 2);
        QVERIFY(!form->Button(PanelButton::ShangYueJieCunExcel)->Enabled());
    }
};

// The window needs a QApplication, which QTEST_MAIN creates. Because the class with Q_OBJECT is
// defined in a .cpp, its moc output has to be included below it.
QTEST_MAIN(TestStockelWindow)
#include "test_stockel_window.moc"
