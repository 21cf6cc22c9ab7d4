#include "accounting/workbench/main_window.h"

#include "forms/about_box.h"
#include "accounting/workbench/chart_sort.h"
#include "accounting/workbench/code_tables.h"
#include "accounting/workbench/font_prompt.h"
#include "forms/help_file.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/nav_menus.h"
#include "accounting/workbench/pass_read.h"
#include "accounting/workbench/print_run.h"
#include "forms/stored_pictures.h"
#include "accounting/workbench/voucher_grid.h"
#include "accounting/workbench/voucher_store.h"
#include "platform/dialogs.h"
#include "platform/editor.h"
#include "platform/menu_bar.h"
#include "platform/nav_list.h"
#include "platform/processes.h"
#include "platform/program_folder.h"
#include "platform/winlook.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMovie>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

namespace {
// The window's outer size; the client area is what remains inside the frame and title bar.
constexpr int WindowWidthTwips = 8172;
constexpr int WindowHeightTwips = 7065;
constexpr int ClientWidthTwips = 8052;
constexpr int ClientHeightTwips = 6585;

// VB colours of the banner's blinking.
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Blue = 0xFF0000;
constexpr std::uint32_t Red = 0x0000FF;

// The list overlaps the menu bar by 20 twips.
constexpr int ListOverlapTwips = 20;

// Controls of the grid whose pointer moves put the navigation list away: the day box, the
// five box arrays, Label1..Label4 and the Label5 array. The others (totals, captions, the pick
// list) let the pointer pass.
bool GridControlIgnoresMoves(const QWidget* w)
{
    static const QRegularExpression quiet(QStringLiteral("^(List1|Shape1|Label([6-9]|1[0-7]))(_\\d+)?$"));
    return qobject_cast<const QAbstractItemView*>(w) != nullptr || quiet.match(w->objectName()).hasMatch();
}

QPixmap LoadPicture(const QString& relative)
{
    // A missing or unreadable picture is decoration only: the control stays empty.
    return QPixmap(platform::ProgramPath(relative));
}
}  // namespace

Form1::Form1(LedrinState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setWindowTitle(QStringLiteral("Ledrin"));
    setFixedSize(platform::Twips(ClientWidthTwips), platform::Twips(ClientHeightTwips));
    setMouseTracking(true);

    // Back to front: the entry grid (built when first needed), the corner pictures, the cover,
    // the menu row, the list.
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    platform::SetTwipsGeometry(image1_, 120, 5880, 540, 540);
    image1_->installEventFilter(this);  // its picture is drawn when first painted
    image2_ = new QLabel(this);
    image2_->setObjectName(QStringLiteral("Image2"));
    platform::SetTwipsGeometry(image2_, 7380, 5880, 540, 540);
    image2_->setScaledContents(true);
    image2_->setMouseTracking(true);
    image2_->installEventFilter(this);

    picture1_ = new QWidget(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    platform::SetTwipsGeometry(picture1_, 15, 390, 8160, 6795);
    picture1_->setAutoFillBackground(true);
    QPalette coverPalette = picture1_->palette();
    coverPalette.setColor(QPalette::Window, platform::VbColor(0x8000000F));
    picture1_->setPalette(coverPalette);
    image3_ = new QLabel(picture1_);
    image3_->setObjectName(QStringLiteral("Image3"));
    const QRect client = rect();
    const QRect visibleCover = picture1_->geometry().intersected(client).translated(-picture1_->pos());
    image3_->setGeometry(visibleCover.adjusted(30, 24, -30, -24));
    image3_->setMouseTracking(true);
    image3_->installEventFilter(this);
    SetCovered(true);

    xpMenus1_ = new platform::MenuBar(this);
    xpMenus1_->setObjectName(QStringLiteral("xpMenus1"));
    platform::SetTwipsGeometry(xpMenus1_, -210, 0, 8415, 375);

    gif89a1_ = new QLabel(this);
    gif89a1_->setObjectName(QStringLiteral("Gif89a1"));
    platform::SetTwipsGeometry(gif89a1_, 4530, -30, 405, 405);
    gif89a1_->setScaledContents(true);

    // The banner's text is laid out once, in its own face: set before the face, the text would
    // first be laid out in the application's face, which holds no Chinese and looks for another.
    text6_ = new QLineEdit(this);
    text6_->setObjectName(QStringLiteral("Text6"));
    platform::SetTwipsGeometry(text6_, 4875, 0, 3540, 375);
    text6_->setReadOnly(true);
    text6_->setFocusPolicy(Qt::NoFocus);
    text6_->setFrame(false);
    text6_->setFont(QFont(QStringLiteral("宋体"), 11, QFont::Bold));
    text6_->setText(QStringLiteral("手工帐Ledrin系统"));
    QPalette bannerPalette = text6_->palette();
    bannerPalette.setColor(QPalette::Base, platform::VbColor(0xFFC0C0));
    bannerPalette.setColor(text6_->foregroundRole(), platform::VbColor(Blue));
    text6_->setPalette(bannerPalette);

    xplist1_ = new platform::NavList(this);
    xplist1_->setObjectName(QStringLiteral("xplist1"));
    xplist1_->hide();

    timer2_ = new QTimer(this);
    timer2_->setInterval(555);
    connect(timer2_, &QTimer::timeout, this, [this] { Chc(text6_, White, Blue, Red); });
    timer2_->start();

    connect(xpMenus1_, &platform::MenuBar::MenuClicked, this, &Form1::MenuClick);
    connect(xpMenus1_, &platform::MenuBar::MenuHovered, this, &Form1::MenuHover);
    connect(xplist1_, &platform::NavList::ItemClicked, this, &Form1::NavItemClick);
}

Form1::~Form1() = default;

VoucherGrid* Form1::Grid()
{
    if (grid_)
        return grid_;
    NumberNextVoucher();
    grid_ = new VoucherGrid(state_, this);
    grid_->setGeometry(rect());
    grid_->lower();
    grid_->SetEntryNumber(entryNumber_);
    if (!dayText_.isEmpty())
        grid_->RiQi()->setText(dayText_);
    grid_->show();
    grid_->SetCovered(covered_);
    WatchGridMoves();
    for (const auto& setUp : gridSetUps_)
        setUp(*grid_);
    return grid_;
}

void Form1::OnGridBuilt(std::function<void(VoucherGrid&)> setUp)
{
    if (grid_)
        setUp(*grid_);
    else
        gridSetUps_.push_back(std::move(setUp));
}

void Form1::NumberNextVoucher()
{
    if (numbered_)
        return;
    numbered_ = true;
    QString why;
    const int next = VoucherStore::Current(state_).NextLuRuHao(&why);
    SetEntryNumber(next);
    if (next == 0)
        platform::MsgBox(why + QStringLiteral("\n在改正凭证文件之前不能保存新凭证。"), platform::Buttons::Ok,
                         QStringLiteral("提示"), platform::Icon::Exclamation, this);
}

void Form1::SetEntryNumber(int luRuHao)
{
    entryNumber_ = luRuHao;
    if (grid_)
        grid_->SetEntryNumber(luRuHao);
}

void Form1::WatchGridMoves()
{
    grid_->setMouseTracking(true);
    grid_->installEventFilter(this);
    const QList<QWidget*> children = grid_->findChildren<QWidget*>();
    for (QWidget* w : children) {
        bool quiet = false;
        for (QWidget* up = w; up && up != grid_; up = up->parentWidget())
            quiet = quiet || GridControlIgnoresMoves(up);
        if (quiet)
            continue;
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

bool Form1::Load()
{
    // 1. Size and place: centred on the screen by the window's outer size.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - platform::Twips(WindowWidthTwips)) / 2,
             s.y() + (s.height() - platform::Twips(WindowHeightTwips)) / 2);
    }
    // 2. The animated picture beside the banner.
    auto* movie = new QMovie(platform::ProgramPath(QStringLiteral("ico/pic.gif")), QByteArray(), gif89a1_);
    if (movie->isValid()) {
        gif89a1_->setMovie(movie);
        movie->start();
    } else {
        delete movie;
    }
    // 3. Menu bar.
    CreateMenus();
    // 4. and 5. Window icon and the picture of the entry area.
    const QPixmap icon = LoadPicture(QStringLiteral("ico/china.ico"));
    if (!icon.isNull())
        setWindowIcon(QIcon(icon));
    image2_->setPixmap(LoadPicture(QStringLiteral("ico/006q2.gif")));
    // 6. A save that a crash cut off is undone first; the entry number the next saved voucher
    // gets follows (NumberNextVoucher).
    const VoucherStore::Recovered recovered = VoucherStore::Current(state_).Recover();
    if (recovered.undone)
        platform::MsgBox(kSaveUndoneMessage, platform::Buttons::Ok, kSaveUndoneTitle, platform::Icon::None, this);
    else if (!recovered.status)
        platform::MsgBox(recovered.status.error, platform::Buttons::Ok, QStringLiteral("提示"), platform::Icon::Exclamation, this);
    // A run that a crash cut off is finished or undone, and the bookkeeper hears whether to run
    // it again.
    if (actions_.RecoverCutOffRuns)
        actions_.RecoverCutOffRuns();
    // Numbered as soon as the window shows: the number lies in the grid under the cover, and a
    // month's store is read through for it, which the window need not wait for. Whatever needs
    // the number before then numbers at once.
    QTimer::singleShot(0, this, [this] { NumberNextVoucher(); });
    // 7. A cleared grid (a grid not yet built starts cleared).
    if (grid_) {
        grid_->InitGrid();
        grid_->ResetEntryState();
    }
    // 8. The code tables; nothing works without them.
    const common::FileStatus tables = LoadCodeTables(state_);
    if (!tables) {
        platform::MsgBox(tables.error + QStringLiteral("\n程序无法运行，即将退出。"), platform::Buttons::Ok,
                         QStringLiteral("错误"), platform::Icon::Critical, this);
        return false;
    }
    // 9. Print sizes for this run.
    state_.DaZiTi = 8;
    state_.XiaoZiTi = 6;
    return true;
}

// ---- Menu bar and navigation list -------------------------------------------------------

void Form1::CreateMenus()
{
    for (const NavMenuSpec& menu : NavMenus())
        xpMenus1_->AddMenu(menu.caption);
}

void Form1::CreateLists(int index)
{
    // The menu whose list is shown is the menu whose item a click runs: set here, where the list
    // gets its items, rather than by the pointer passing over the bar (a click opens a menu
    // without any such pass when the pointer came onto it while a dialog was open).
    CurrentMenu = index;
    xplist1_->Clear();
    const QList<NavMenuSpec>& menus = NavMenus();
    if (index >= 1 && index <= menus.size()) {
        for (const NavItemSpec& item : menus.at(index - 1).items) {
            xplist1_->AddItem(item.caption, LoadPicture(QStringLiteral("ico/") + item.picture), false);
            if (item.separatorAfter)
                xplist1_->AddItem(QString(), QPixmap(), false);
        }
    }
    xplist1_->raise();
    xplist1_->show();
}

void Form1::PlaceList(int, int x)
{
    const QRect bar = xpMenus1_->geometry();
    xplist1_->move(bar.left() + x, bar.top() + bar.height() - platform::Twips(ListOverlapTwips));
}

void Form1::MenuClick(int index, int x)
{
    CreateLists(index);
    PlaceList(index, x);
}

void Form1::MenuHover(int index, int x)
{
    if (xplist1_->isVisible()) {
        const int p = xpMenus1_->geometry().left() + x;
        if (p != xplist1_->x())
            CreateLists(index);
        PlaceList(index, x);
    }
}

void Form1::HideNavListOnLeave(int x, int y)
{
    if (!xplist1_->isVisible()) {
        xpMenus1_->ResetHighlight();
        return;
    }
    const int left = xplist1_->x();
    const int right = left + xplist1_->width();
    const int bottom = xplist1_->y() + xplist1_->height();
    if (x < left || x > right) {
        xplist1_->hide();
        xplist1_->CloseNotify();
    }
    if (y < bottom) {
        xplist1_->hide();
        xplist1_->CloseNotify();
    }
}

void Form1::Chc(QWidget* cont, std::uint32_t colour1, std::uint32_t colour2, std::uint32_t)
{
    QPalette pal = cont->palette();
    const QColor now = pal.color(cont->foregroundRole());
    pal.setColor(cont->foregroundRole(), platform::VbColor(now == platform::VbColor(colour1) ? colour2 : colour1));
    cont->setPalette(pal);
}

void Form1::NavItemClick(int item)
{
    xplist1_->hide();
    xpMenus1_->ResetHighlight();
    const int menu = CurrentMenu;
    if (menu == 1 && item == 1) {
        // Voucher entry: uncover the grid; it stays uncovered until another item returns.
        SetCovered(false);
        xplist1_->hide();
        return;
    }
    const bool ran = RunNavItem(menu, item);
    DropPassRead(state_);  // what the item did not take of the silent pass's read
    if (!ran)
        return;
    xplist1_->hide();
    SetCovered(true);
}

void Form1::SetCovered(bool covered)
{
    covered_ = covered;
    picture1_->setVisible(covered);
    if (grid_)
        grid_->SetCovered(covered);
    else if (!covered)
        Grid();  // uncovered, it is needed now
}

bool Form1::Ready(int menu, int item, std::initializer_list<const ReportActions::Action*> needed)
{
    return EntryPointsReady(NavItemCaption(menu, item), needed, this);
}

bool Form1::RunNavItem(int menu, int item)
{
    const ReportActions& a = actions_;
    switch (menu * 100 + item) {
    case 102:
        if (Ready(menu, item, {&a.PrintPingZheng}))
            AskPrintPingZheng();
        return true;
    case 103:
        if (Ready(menu, item, {&a.PrintPingZheng, &a.PrintKeMuMingXi})) {
            SilentPass();
            PrintKeMuMingXiOnce();
            Restart();
        }
        return true;
    case 104:
        if (Ready(menu, item, {&a.PrintPingZheng, &a.PrintKeMuMingXi, &a.ClearForm4, &a.PrintHuiZong})) {
            SilentPass();
            state_.HuiZongBol = true;
            PrintKeMuMingXiOnce();
            PrintHuiZongOnce();
            Restart();
        }
        return true;
    case 105: AskBigFont(); return true;
    case 106: AskSmallFont(); return true;
    case 107: ExitProgram(); return true;

    case 201:
        if (Ready(menu, item, {&a.PrintPingZheng, &a.MakeYingShouMingXiZhang})) {
            SilentPass();
            YingShouMingXiAction();
        }
        return true;
    case 202:
        if (Ready(menu, item, {&a.ShowYingShouKuan}))
            ShowYingShouKuan();
        return true;
    case 203:
        if (Ready(menu, item, {&a.ShowForm5}))
            ShowYingShouGongSiInput();
        return true;
    case 204:
        if (Ready(menu, item, {&a.PrintPingZheng, &a.MakeYingFuMingXiZhang})) {
            SilentPass();
            YingFuMingXiAction();
        }
        return true;
    case 205:
        if (Ready(menu, item, {&a.ShowYingShouKuanYFK}))
            ShowYingShouKuanYFK();
        return true;
    case 206:
        if (Ready(menu, item, {&a.ShowForm6}))
            ShowYingFuGongSiInput();
        return true;
    case 207:
        if (Ready(menu, item, {&a.PrintPingZheng, &a.MakeMingXiZhang})) {
            SilentPass();
            MingXiZhangAction();
        }
        return true;
    case 208:
        if (Ready(menu, item, {&a.ShowYingShouKuanMXZ}))
            ShowYingShouKuanMXZ();
        return true;
    case 209:
        if (Ready(menu, item, {&a.PrintPingZheng, &a.MakeKuaiJiBaoBiao})) {
            SilentPass();
            KuaiJiBaoBiaoAction();
        }
        return true;
    case 210:
        if (Ready(menu, item, {&a.ShowBeQiYuE}))
            ShowBeQiYuE();
        return true;
    case 211:
        if (Ready(menu, item, {&a.PrintPingZheng, &a.KuCunZhunBei})) {
            SilentPass();
            KuCunZhunBeiAction();
        }
        return true;
    case 212:
        if (Ready(menu, item, {&a.MakeBenNianLeiJi}))
            RunParked(a.MakeBenNianLeiJi);
        return true;

    case 301: OpenSRFile(); return true;
    case 302: OpenJXFile(); return true;
    case 303: OpenDaiMaFile(); return true;
    case 304: SortKeMu(); return true;
    case 305: OpenShangQiYSK(); return true;
    case 306: OpenYingShouGongSiFile(); return true;
    case 307: OpenShangQiYFK(); return true;
    case 308: OpenYingFuGongSiFile(); return true;
    case 309: OpenShangQiMXZ(); return true;
    case 310: OpenGongSiKeMuFile(); return true;
    case 311: OpenShangQiPHB(); return true;
    case 312: OpenShangQiSunYi(); return true;
    case 313: OpenSunYiDaiMa(); return true;
    case 314: OpenJieFangDaiMaFile(); return true;
    case 315: OpenDaiFangDaiMaFile(); return true;
    case 316: OpenJieDaiDaiMaFile(); return true;
    case 317: OpenHeBingFile(); return true;

    case 401: ShowAbout(); return true;
    case 402: ShowHelp(); return true;
    default: return false;
    }
}

void Form1::SilentPass()
{
    state_.BuDaYinBol = true;
    AskPrintPingZheng();
    // A pass that ended early must not silence the next voucher print.
    state_.BuDaYinBol = false;
}

void Form1::Restart()
{
    xplist1_->hide();
    SetCovered(true);
    platform::Processes::Restart();
}

// ---- Report actions and print runs --------------------------------------------------------

namespace {
void Run(const ReportActions::Action& action)
{
    if (action)
        action();
}
}  // namespace

// The day box of a grid not yet built is parked as the box would be.
void Form1::BeginPrintRun()
{
    if (grid_)
        ::BeginPrintRun(grid_->RiQi(), RiQiBianLiang);
    else
        dayText_ = ParkDay(dayText_, RiQiBianLiang);
}

void Form1::EndPrintRun()
{
    if (grid_)
        ::EndPrintRun(grid_->RiQi(), RiQiBianLiang);
    else
        dayText_ = UnparkDay(RiQiBianLiang);
}

void Form1::AskPrintPingZheng()
{
    if (!state_.BuDaYinBol &&
        platform::MsgBox(QStringLiteral("要打印输入内容表格吗?"), platform::Buttons::OkCancel, QStringLiteral("表输出"),
                         platform::Icon::None, this) != platform::Answer::Ok)
        return;
    BeginPrintRun();
    Run(actions_.PrintPingZheng);
    EndPrintRun();
}

void Form1::PrintKeMuMingXiOnce() { RunParked(actions_.PrintKeMuMingXi); }

void Form1::PrintHuiZongOnce()
{
    BeginPrintRun();
    Run(actions_.ClearForm4);
    Run(actions_.PrintHuiZong);
    EndPrintRun();
}

void Form1::AskBigFont() { AskFontSize(state_.DaZiTi, QStringLiteral("8"), this); }

void Form1::AskSmallFont() { AskFontSize(state_.XiaoZiTi, QStringLiteral("6"), this); }

void Form1::RunParked(const ReportActions::Action& action)
{
    BeginPrintRun();
    Run(action);
    EndPrintRun();
}

void Form1::YingShouMingXiAction() { RunParked(actions_.MakeYingShouMingXiZhang); }
void Form1::YingFuMingXiAction() { RunParked(actions_.MakeYingFuMingXiZhang); }
void Form1::MingXiZhangAction() { RunParked(actions_.MakeMingXiZhang); }
void Form1::KuaiJiBaoBiaoAction() { RunParked(actions_.MakeKuaiJiBaoBiao); }
void Form1::ShowYingShouKuan() { RunParked(actions_.ShowYingShouKuan); }
void Form1::ShowYingShouKuanYFK() { RunParked(actions_.ShowYingShouKuanYFK); }
void Form1::ShowYingShouKuanMXZ() { RunParked(actions_.ShowYingShouKuanMXZ); }
void Form1::ShowYingShouGongSiInput() { RunParked(actions_.ShowForm5); }
void Form1::ShowYingFuGongSiInput() { RunParked(actions_.ShowForm6); }
void Form1::ShowBeQiYuE() { RunParked(actions_.ShowBeQiYuE); }

// The stock export leaves the day box alone.
void Form1::KuCunZhunBeiAction() { Run(actions_.KuCunZhunBei); }

void Form1::ShowHelp() { OpenSuiteHelp(QStringLiteral("手工帐Ledrin"), this); }

void Form1::ShowAbout()
{
    BeginPrintRun();
    frmAbout about(QStringLiteral("手工帐Ledrin系统"), [this] { EndPrintRun(); }, this);
    about.exec();
}

// ---- Data and code files --------------------------------------------------------------------

void Form1::OpenDataFile(DataFile file)
{
    // The editor runs beside the program; when it cannot be started the editor service says so.
    platform::OpenInEditor(DataFilePath(file, platform::ProgramFolder(), state_.BenQi, state_.ShangQi));
}

void Form1::SortKeMu()
{
    const SortResult result = SortDaiMa(state_);
    if (!result.status)
        platform::MsgBox(result.status.error, platform::Buttons::Ok, QStringLiteral("错误"), platform::Icon::Critical, this);
    else
        platform::MsgBox(result.message, platform::Buttons::Ok, QStringLiteral("提示"), platform::Icon::None, this);
}

// ---- Closing ---------------------------------------------------------------------------------

bool Form1::Form_Unload()
{
    if (platform::MsgBox(QStringLiteral("是否退出程序,是按确定,否按取消!"), platform::Buttons::OkCancel,
                         QStringLiteral("Ledrin"), platform::Icon::None, this) != platform::Answer::Ok)
        return false;
    platform::Processes::End(0);
    return true;
}

void Form1::ExitProgram() { Form_Unload(); }

void Form1::closeEvent(QCloseEvent* event)
{
    // A restart or an end already under way closes without asking.
    if (platform::Processes::Terminating() || Form_Unload())
        event->accept();
    else
        event->ignore();
}

// ---- Pointer movements that put the list away ------------------------------------------

void Form1::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    HideNavListOnLeave(p.x(), p.y());
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    // The drawn pictures are made when first painted, so that the window opens without
    // waiting for them.
    if (event->type() == QEvent::Paint) {
        if (watched == image1_ && image1_->pixmap().isNull())
            image1_->setPixmap(EmblemPicture(image1_->size()));
        else if (watched == image3_ && image3_->pixmap().isNull())
            image3_->setPixmap(CoverPicture(image3_->size()));
    }
    if (event->type() != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    auto* move = static_cast<QMouseEvent*>(event);
    if (watched == image3_) {
        xplist1_->hide();
        return false;
    }
    const QPoint p = move->position().toPoint();
    HideNavListOnLeave(p.x(), p.y());
    // Each movement counts once: without a button held, the control has no use for it, so it is
    // not passed on to the grid behind it.
    return watched != grid_ && move->buttons() == Qt::NoButton;
}
