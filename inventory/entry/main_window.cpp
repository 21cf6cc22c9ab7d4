#include "inventory/entry/main_window.h"

#include "button/command.h"
#include "forms/about_box.h"
#include "forms/cut_off_runs.h"
#include "forms/help_file.h"
#include "forms/not_available.h"
#include "inventory/entry/item_table.h"
#include "inventory/entry/item_workbook_ahead.h"
#include "inventory/entry/startup.h"
#include "inventory/entry/stockel_state.h"
#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/program_folder.h"
#include "platform/winlook.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>

namespace stockel {

namespace {

// The client area, and the outer size the window is placed by (frame and title bar added).
constexpr int ClientWidthTwips = 11160;
constexpr int ClientHeightTwips = 6990;
constexpr int WindowWidthTwips = ClientWidthTwips + 120;
constexpr int WindowHeightTwips = ClientHeightTwips + 480;
constexpr int BelowCentreTwips = 100;

// Colours, &HBBGGRR.
constexpr std::uint32_t PanelGrey = 0xE0E0E0;
constexpr std::uint32_t HeadingsCyan = 0xFFFFC0;
constexpr std::uint32_t GridGreen = 0xC0FFC0;
constexpr std::uint32_t HeadingBlue = 0x800000;
constexpr std::uint32_t LockedYellow = 0xC0FFFF;
constexpr std::uint32_t WindowColour = 0x80000005;

struct TwipsRect {
    int left, top, width, height;
};

// Menu row: height 420; each menu button's left and width.
constexpr int MenuHeight = 420;
constexpr std::array<std::pair<int, int>, 6> MenuPlaces{{{0, 1380}, {1365, 1560}, {2910, 1260}, {4155, 1380},
                                                          {5505, 1560}, {7050, 1260}}};
const std::array<const char16_t*, 6> MenuCaptions{u"原始数据输入", u"汇总原始输入", u"计  算",
                                                  u"库存报表",     u"查看原始数据", u"帮  助"};
constexpr std::array<TwipsRect, 6> PanelPlaces{{{30, 330, 1710, 2370}, {1500, 315, 1980, 2370},
                                                 {3195, 315, 1710, 1065}, {4395, 300, 1710, 1065},
                                                 {5655, 300, 1710, 1935}, {7335, 300, 1710, 1500}}};

// A panel's buttons stand in one column, 450 high, the first 135 below the panel's top and each
// next one 435 lower. The last ones of panels 2 and 3 continue the column from the panel's foot:
// out of sight, but they still take the focus.
constexpr int ButtonTop = 135;
constexpr int ButtonStep = 435;
constexpr int ButtonHeight = 450;
constexpr int ButtonInset = 30;

struct ButtonSpec {
    const char* name;
    const char16_t* caption;
    int panel;
    bool hidesPanel;
    bool belowFoot;  // out of sight below the panel's foot
    StockelActions::Action StockelActions::*action;
    StockelActions::OnceAction StockelActions::*once;
};

using A = StockelActions;
// In PanelButton order. ExitX, GuanYu and helpp are the window's own; BYGRJS never runs.
const std::array<ButtonSpec, PanelButtonCount> Buttons{{
    {"SYJC", u"上月结存", 1, true, false, &A::SYJC, nullptr},
    {"BYGR", u"本月购入", 1, true, false, &A::BYGR, nullptr},
    {"BYHY", u"本月耗用", 1, true, false, &A::BYHY, nullptr},
    {"BenNianLeiJi", u"本年累积", 1, true, false, &A::BenNianLeiJi, nullptr},
    {"ExitX", u"退      出", 1, true, false, nullptr, nullptr},
    {"JieCunGouRuHaoYongExcel", u"结存购入耗用", 2, true, false, nullptr, &A::JieCunGouRuHaoYongExcel},
    {"ShengChengWenBen", u"生成结存购入耗用文本", 2, true, false, nullptr, &A::ShengChengWenBen},
    {"SYJCHZ", u"上月结存汇总", 2, true, false, nullptr, &A::SYJCHZ},
    {"BYGRHZ", u"本月购入汇总", 2, true, false, nullptr, &A::BYGRHZ},
    {"BYHYHZ", u"本月耗用汇总", 2, true, false, nullptr, &A::BYHYHZ},
    {"ShangYueJieCunExcel", u"上月结存", 2, false, true, nullptr, &A::ShangYueJieCunExcel},
    {"BenYueGouRuExcel", u"本月购入", 2, false, true, nullptr, &A::BenYueGouRuExcel},
    {"BenYueHaoYongExcel", u"本月耗用", 2, false, true, nullptr, &A::BenYueHaoYongExcel},
    {"BYHYJS", u"本月耗用计算", 3, true, false, nullptr, &A::BYHYJS},
    {"BYJCJS", u"本月结存计算", 3, true, false, nullptr, &A::BYJCJS},
    {"BYGRJS", u"本月购入计算", 3, true, true, nullptr, nullptr},
    {"ShengChengBaoBiao", u"生成报表", 4, true, false, &A::ShengChengBaoBiao, nullptr},
    {"ShengChengKuCunBiao", u"生成Stockel", 4, true, false, &A::ShengChengKuCunBiao, nullptr},
    {"CKSYJC", u"上月结存", 5, true, false, &A::CKSYJC, nullptr},
    {"CKBYGR", u"本月购入", 5, true, false, &A::CKBYGR, nullptr},
    {"CKBYHY", u"本月耗用", 5, true, false, &A::CKBYHY, nullptr},
    {"SCBA", u"产品明细", 5, true, false, &A::SCBA, nullptr},
    {"GuanYu", u"关  于", 6, true, false, nullptr, nullptr},
    {"helpp", u"帮助主题", 6, true, false, nullptr, nullptr},
}};

const ButtonSpec& SpecOf(PanelButton b) { return Buttons[static_cast<size_t>(b)]; }

// The grid: columns left to right with their widths and headings (Label1 index).
struct ColumnSpec {
    const char* name;
    int width;
    int heading;
    const char16_t* caption;
};
const std::array<ColumnSpec, GridColumnCount> Columns{{
    {"FaPiaoHao", 735, 8, u"凭证号"},
    {"XuHao", 855, 7, u"序号"},
    {"Daihao", 975, 0, u"代号"},
    {"MingCheng", 2055, 1, u"名称"},
    {"DanWei", 345, 2, u"单位"},
    {"ShuLiang", 795, 3, u"数量"},
    {"DanJia", 1965, 4, u"单价"},
    {"JinE", 1350, 5, u"金额"},
    {"ShuiE", 1470, 6, u"税额"},
}};
constexpr int GridLeft = 120;
constexpr int ColumnGap = 45;
constexpr int GridTop = 120;
constexpr int RowStep = 510;
constexpr int CellHeight = 375;

// The grid cells' and the suggestion list's face.
QFont CellFont() { return QFont(QStringLiteral("宋体"), 12); }

int ColumnLeft(int column)
{
    int left = GridLeft;
    for (int c = 0; c < column; ++c)
        left += Columns[static_cast<size_t>(c)].width + ColumnGap;
    return left;
}

void Tint(QWidget* w, QPalette::ColorRole role, std::uint32_t colour)
{
    QPalette pal = w->palette();
    pal.setColor(role, platform::VbColor(colour));  // every colour group: enabled or not
    w->setPalette(pal);
}

QFrame* MakeFrame(QWidget* parent, const char* name, const TwipsRect& r, std::uint32_t colour)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    platform::SetTwipsGeometry(frame, r.left, r.top, r.width, r.height);
    frame->setAutoFillBackground(true);
    Tint(frame, QPalette::Window, colour);
    return frame;
}

plinthex::command* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QFont& font)
{
    auto* button = new plinthex::command(parent);
    button->setObjectName(name);
    button->SetFont(font);
    button->SetCaption(caption);
    return button;
}

}  // namespace

Form1::Form1(StockelState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Stockel"));
    setFixedSize(platform::Twips(ClientWidthTwips), platform::Twips(ClientHeightTwips));
    // The window's face, the one its controls start from before they take their own (a button's
    // first face is its host's): 宋体 9, the face of the window's small captions, so that no
    // control measures itself in a face the window never shows.
    setFont(QFont(QStringLiteral("宋体"), 9));

    // Back to front: the headings and the grid, the menu row, the panels over them.
    frame2_ = MakeFrame(this, "Frame2", {0, 360, 11100, 555}, HeadingsCyan);
    frame1_ = MakeFrame(this, "Frame1", {0, 795, 11100, 6180}, GridGreen);

    QFont headingFont(QStringLiteral("宋体"), 11);
    for (int c = 0; c < GridColumnCount; ++c) {
        const ColumnSpec& col = Columns[static_cast<size_t>(c)];
        auto* label = new QLabel(QString::fromUtf16(col.caption), frame2_);
        label->setObjectName(QStringLiteral("Label1_%1").arg(col.heading));
        platform::SetTwipsGeometry(label, ColumnLeft(c), 120, col.width, 270);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(headingFont);
        Tint(label, QPalette::WindowText, HeadingBlue);
        label1_[static_cast<size_t>(col.heading)] = label;
    }
    Label1(8)->setToolTip(QStringLiteral("手工Ledrin系统中，凭证输入的顺序号"));

    // Cells row by row, so that the tab order runs along a row and then to the next one.
    const QFont cellFont = CellFont();
    for (int r = 0; r < GridRowCount; ++r) {
        for (int c = 0; c < GridColumnCount; ++c) {
            const ColumnSpec& col = Columns[static_cast<size_t>(c)];
            auto* cell = new QLineEdit(frame1_);
            cell->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(col.name)).arg(r));
            platform::SetTwipsGeometry(cell, ColumnLeft(c), GridTop + r * RowStep, col.width, CellHeight);
            cell->setFont(cellFont);
            cells_[static_cast<size_t>(c)][static_cast<size_t>(r)] = cell;
        }
        FaPiaoHao(r)->setToolTip(QStringLiteral("与凭证输入时的顺序相对应，并且为数字"));
        FaPiaoHao(r)->setMaxLength(6);
    }

    constexpr int FootTop = GridTop + 9 * RowStep + CellHeight + 135;
    check1_ = new QCheckBox(frame1_);
    check1_->setObjectName(QStringLiteral("Check1"));
    platform::SetTwipsGeometry(check1_, GridLeft, FootTop, 255, 255);
    label2_ = new QLabel(QStringLiteral("如果选择表示可以输入、汇总、计算上月结存"), frame1_);
    label2_->setObjectName(QStringLiteral("Label2"));
    platform::SetTwipsGeometry(label2_, GridLeft + 300, FootTop, 5400, 255);
    label2_->setFont(QFont(QStringLiteral("宋体"), 9));
    text1_ = new QLineEdit(frame1_);
    text1_->setObjectName(QStringLiteral("Text1"));
    platform::SetTwipsGeometry(text1_, GridLeft, FootTop + 390, 11100 - 2 * GridLeft, CellHeight);
    text1_->setFont(QFont(QStringLiteral("宋体"), 9));
    text1_->setEnabled(false);

    // The menu row over its background bar, and the title at its right end.
    command2_ = MakeButton(this, QStringLiteral("command2"), QString(), QFont(QStringLiteral("宋体"), 9));
    platform::SetTwipsGeometry(command2_, 0, 0, 11130, MenuHeight);
    const QFont menuFont(QStringLiteral("宋体"), 10);
    for (int i = 0; i < 6; ++i) {
        auto* menu = MakeButton(this, QStringLiteral("NiceMenu_%1").arg(i + 1),
                                QString::fromUtf16(MenuCaptions[static_cast<size_t>(i)]), menuFont);
        const auto [left, width] = MenuPlaces[static_cast<size_t>(i)];
        platform::SetTwipsGeometry(menu, left, 0, width, MenuHeight);
        connect(menu, &plinthex::command::Click, this, [this, i] { NiceMenuClick(i + 1); });
        niceMenu_[static_cast<size_t>(i)] = menu;
    }
    QFont titleFont(QStringLiteral("华文行楷"), 18);
    titleFont.setBold(true);
    command1_ = MakeButton(this, QStringLiteral("command1"), QStringLiteral("Stockel统计系统"), titleFont);
    platform::SetTwipsGeometry(command1_, 8310, -15, 2835, 450);

    // The panels, hidden until their menu button is clicked, are built when first needed.
    connect(check1_, &QCheckBox::clicked, this, &Form1::Check1Click);

    // Pointer moves over the headings and the grid put the open panel away.
    for (QWidget* w : std::initializer_list<QWidget*>{frame1_, frame2_}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    for (QLabel* label : label1_) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }
    for (const auto& column : cells_)
        for (QLineEdit* cell : column) {
            cell->setMouseTracking(true);
            cell->installEventFilter(this);
        }
}

Form1::~Form1() = default;

void Form1::BuildPanels()
{
    if (panels_[0])
        return;
    for (int i = 0; i < 6; ++i) {
        panels_[static_cast<size_t>(i)] =
            MakeFrame(this, QStringLiteral("YuanShiShuRuL_%1").arg(i + 1).toLatin1().constData(),
                      PanelPlaces[static_cast<size_t>(i)], PanelGrey);
        panels_[static_cast<size_t>(i)]->hide();
    }
    const QFont buttonFont(QStringLiteral("宋体"), 9);
    std::array<int, 6> nextTop{};
    nextTop.fill(ButtonTop);
    for (int b = 0; b < PanelButtonCount; ++b) {
        const ButtonSpec& spec = Buttons[static_cast<size_t>(b)];
        const TwipsRect& place = PanelPlaces[static_cast<size_t>(spec.panel - 1)];
        int& top = nextTop[static_cast<size_t>(spec.panel - 1)];
        if (spec.belowFoot)
            top = std::max(top, place.height);
        auto* button = MakeButton(panels_[static_cast<size_t>(spec.panel - 1)], QString::fromLatin1(spec.name),
                                  QString::fromUtf16(spec.caption), buttonFont);
        platform::SetTwipsGeometry(button, ButtonInset, top, place.width - 2 * ButtonInset, ButtonHeight);
        top += ButtonStep;
        connect(button, &plinthex::command::Click, this, [this, b] { PanelButtonClick(static_cast<PanelButton>(b)); });
        button->SetEnabled(!disabledBeforeBuilt_[static_cast<size_t>(b)]);
        // The buttons below a panel's foot are reached with Tab only: the one that has the focus
        // is shown, its panel reaching down to it for as long as it keeps the focus.
        if (spec.belowFoot)
            button->installEventFilter(this);
        buttons_[static_cast<size_t>(b)] = button;
    }
}

void Form1::SetButtonEnabled(PanelButton button, bool on)
{
    if (plinthex::command* built = buttons_[static_cast<size_t>(button)])
        built->SetEnabled(on);
    else
        disabledBeforeBuilt_[static_cast<size_t>(button)] = !on;
}

bool Form1::Load(ItemWorkbookAhead* ahead)
{
    // 1. On screen while the rest of the load runs.
    show();
    // 2. The window icon; a missing picture leaves the default one.
    const QPixmap icon(platform::ProgramPath(QStringLiteral("ico/JPEG.ico")));
    if (!icon.isNull())
        setWindowIcon(QIcon(icon));
    // 3. Centred across, 100 twips below the middle, by the window's outer size.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        const int screenWidth = s.width() * platform::TwipsPerPixel;
        const int screenHeight = s.height() * platform::TwipsPerPixel;
        move(s.x() + platform::Twips((screenWidth - WindowWidthTwips) / 2),
             s.y() + platform::Twips((screenHeight - WindowHeightTwips) / 2 + BelowCentreTwips));
    }
    // 4. 本月购入计算 has no run; no mode yet.
    SetButtonEnabled(PanelButton::BYGRJS, false);
    state_.LuRuMoShi.clear();
    // 5. Opening stock only once the switch is ticked.
    if (!check1_->isChecked())
        SetButtonEnabled(PanelButton::SYJC, false);
    // 6. An empty, locked grid.
    ChuShiHuaBiaoGe();
    // A run that a kill cut off half way is undone, and the bookkeeper hears what to run again.
    SettleAndTellCutOffRuns(platform::ProgramFolder(), state_.BenQi, this);
    // 7. The item table; without it nothing can be summed.
    if (!LoadBaoJia(state_, ahead ? ahead->take() : ReadItemWorkbook(), this))
        return false;
    // 8. The suggestion list stays hidden (it is not built yet).
    // 9. The working subfolders of the three months.
    MakeWorkFolders(state_);
    return true;
}

// ---- Menu buttons and panels --------------------------------------------------------------

void Form1::HideAllPanels()
{
    for (QFrame* panel : panels_)
        if (panel)
            panel->hide();
}

void Form1::NiceMenuClick(int index)
{
    HideAllPanels();
    if (QFrame* panel = YuanShiShuRuL(index)) {
        panel->raise();
        panel->show();
    }
}

void Form1::HidePanelOnLeave(float x, float y)
{
    int open = 0;
    for (int i = 1; i <= 6 && open == 0; ++i)
        if (panels_[static_cast<size_t>(i - 1)] && !panels_[static_cast<size_t>(i - 1)]->isHidden())
            open = i;
    if (open == 0)
        return;
    // The event's position is the raising control's own, the panel's the window's; the two are
    // compared as they stand, so over a heading or a cell the panel always closes.
    const TwipsRect& r = PanelPlaces[static_cast<size_t>(open - 1)];
    QFrame* panel = panels_[static_cast<size_t>(open - 1)];
    if (x < r.left || x > r.left + r.width)
        panel->hide();
    if (y < r.top + r.height)
        panel->hide();
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (int b = 0; b < PanelButtonCount; ++b) {
            if (watched != buttons_[static_cast<size_t>(b)])
                continue;
            const ButtonSpec& spec = Buttons[static_cast<size_t>(b)];
            QFrame* panel = panels_[static_cast<size_t>(spec.panel - 1)];
            const int height = platform::Twips(PanelPlaces[static_cast<size_t>(spec.panel - 1)].height);
            const QRect place = buttons_[static_cast<size_t>(b)]->geometry();
            panel->resize(panel->width(), event->type() == QEvent::FocusIn
                                              ? std::max(height, place.bottom() + 1 + platform::Twips(ButtonInset))
                                              : height);
        }
    }
    if (event->type() == QEvent::MouseMove) {
        const QPointF p = static_cast<QMouseEvent*>(event)->position();
        HidePanelOnLeave(static_cast<float>(p.x() * platform::TwipsPerPixel),
                         static_cast<float>(p.y() * platform::TwipsPerPixel));
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Panel buttons ------------------------------------------------------------------------

void Form1::PanelButtonClick(PanelButton button)
{
    const ButtonSpec& spec = SpecOf(button);
    if (spec.hidesPanel)
        YuanShiShuRuL(spec.panel)->hide();
    switch (button) {
    case PanelButton::ExitX: ConfirmExit(); return;
    case PanelButton::GuanYu: ShowAbout(); return;
    case PanelButton::helpp: ShowHelp(); return;
    case PanelButton::BYGRJS: return;
    default: break;
    }
    const bool installed = spec.action ? bool(actions_.*spec.action) : bool(actions_.*spec.once);
    if (!installed) {
        platform::MsgBox(NotAvailableText(CaptionOf(button)), platform::Buttons::Ok, QStringLiteral("提示"),
                         platform::Icon::Information, this);
        return;
    }
    if (spec.action) {
        (actions_.*spec.action)();
        return;
    }
    // A completed once-per-run action keeps its button disabled until the next start.
    plinthex::command* own = Button(button);
    if ((actions_.*spec.once)())
        own->SetEnabled(false);
}

void Form1::Check1Click()
{
    if (!actions_.Check1) {
        // The switch does nothing yet, so it does not stay ticked either.
        check1_->setChecked(false);
        platform::MsgBox(NotAvailableText(QStringLiteral("上月结存")), platform::Buttons::Ok, QStringLiteral("提示"),
                         platform::Icon::Information, this);
        return;
    }
    actions_.Check1();
}

void Form1::ShowAbout()
{
    frmAbout about(QStringLiteral("Stockel统计系统"), nullptr, this);
    about.exec();
}

void Form1::ShowHelp() { OpenSuiteHelp(QStringLiteral("Stockel"), this); }

// ---- Grid ---------------------------------------------------------------------------------

void Form1::ChuShiHuaBiaoGe()
{
    for (const auto& column : cells_)
        for (QLineEdit* cell : column) {
            cell->clear();
            cell->setEnabled(false);
            Tint(cell, QPalette::Base, LockedYellow);
        }
}

void Form1::QingKongBiaoGe()
{
    for (const auto& column : cells_)
        for (QLineEdit* cell : column) {
            cell->clear();
            Tint(cell, QPalette::Base, WindowColour);
        }
}

bool Form1::GridHoldsInput() const
{
    for (GridColumn c : {GridColumn::Daihao, GridColumn::ShuLiang, GridColumn::DanJia, GridColumn::JinE, GridColumn::ShuiE})
        for (int r = 0; r < GridRowCount; ++r)
            if (!Cell(c, r)->text().isEmpty())
                return true;
    return false;
}

// ---- Closing ------------------------------------------------------------------------------

void Form1::ConfirmExit()
{
    // Nothing is saved on the way out: grid rows not saved with the page are dropped.
    if (platform::MsgBox(QStringLiteral("是否关闭该程序"), platform::Buttons::OkCancel, QString(), platform::Icon::None,
                         this) == platform::Answer::Ok)
        platform::Processes::End(0);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // An end or a restart already under way closes without asking again.
    if (!platform::Processes::Terminating())
        ConfirmExit();
    if (platform::Processes::Terminating())
        event->accept();
    else
        event->ignore();
}

// ---- Controls -----------------------------------------------------------------------------

plinthex::command* Form1::NiceMenu(int index) const
{
    return index >= 1 && index <= 6 ? niceMenu_[static_cast<size_t>(index - 1)] : nullptr;
}

QFrame* Form1::YuanShiShuRuL(int index)
{
    if (index < 1 || index > 6)
        return nullptr;
    BuildPanels();
    return panels_[static_cast<size_t>(index - 1)];
}

plinthex::command* Form1::Button(PanelButton button)
{
    BuildPanels();
    return buttons_[static_cast<size_t>(button)];
}

QListWidget* Form1::List1()
{
    if (!list1_) {
        list1_ = new QListWidget(frame1_);
        list1_->setObjectName(QStringLiteral("List1"));
        platform::SetTwipsGeometry(list1_, ColumnLeft(3), GridTop + CellHeight + 60, 3600, 2400);
        list1_->setFont(CellFont());
        // A click on a suggestion leaves the focus in the code cell it serves.
        list1_->setFocusPolicy(Qt::NoFocus);
        list1_->hide();
        connect(list1_, &QListWidget::itemClicked, this, &Form1::List1ItemClicked);
    }
    return list1_;
}

QLabel* Form1::Label1(int index) const
{
    return index >= 0 && index < GridColumnCount ? label1_[static_cast<size_t>(index)] : nullptr;
}

QLineEdit* Form1::Cell(GridColumn column, int row) const
{
    if (row < 0 || row >= GridRowCount)
        return nullptr;
    return cells_[static_cast<size_t>(column)][static_cast<size_t>(row)];
}

int Form1::PanelOf(PanelButton button) { return SpecOf(button).panel; }
QString Form1::NameOf(PanelButton button) { return QString::fromLatin1(SpecOf(button).name); }
QString Form1::CaptionOf(PanelButton button) { return QString::fromUtf16(SpecOf(button).caption); }

}  // namespace stockel
