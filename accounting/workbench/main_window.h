#pragma once
#include "accounting/workbench/data_files.h"
#include "accounting/workbench/report_actions.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QTimer;
class VoucherGrid;
struct LedrinState;
namespace platform {
class MenuBar;
class NavList;
}  // namespace platform

// Ledrin's main window "Ledrin": the menu bar with its drop-down navigation list, the blinking
// banner, the cover over the voucher entry grid, and the actions behind the list's items.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(LedrinState& state, QWidget* parent = nullptr);
    ~Form1() override;

    // The load step, run once before the window is first shown: size and place, pictures, menu
    // bar, next entry number, cleared grid, code tables, print sizes. False when a code table
    // cannot be read; the message naming it has been shown and the program must end.
    bool Load();

    // The voucher grid lies under the cover until voucher entry uncovers it, and is built when
    // something first needs it, so that the window opens without waiting for it: until then
    // the main window keeps what the grid would show (the next entry number, the parked day).
    VoucherGrid* Grid();
    bool GridBuilt() const { return grid_ != nullptr; }
    // Runs setUp on the grid: at once when it is built, else when it is built.
    void OnGridBuilt(std::function<void(VoucherGrid&)> setUp);

    // Menu bar and navigation list.
    void CreateMenus();
    void CreateLists(int index);
    void MenuClick(int index, int x);
    void MenuHover(int index, int x);
    // x, y: the pointer as a mouse-move event reports it (window or control coordinates).
    void HideNavListOnLeave(int x, int y);
    void NavItemClick(int item);
    // Sets the control's text colour to colour2 when it is colour1, else to colour1 (VB colours).
    static void Chc(QWidget* cont, std::uint32_t colour1, std::uint32_t colour2, std::uint32_t colour3);

    // Report actions and print runs.
    void AskPrintPingZheng();
    void PrintKeMuMingXiOnce();
    void PrintHuiZongOnce();
    void AskBigFont();
    void AskSmallFont();
    void YingShouMingXiAction();
    void YingFuMingXiAction();
    void MingXiZhangAction();
    void KuaiJiBaoBiaoAction();
    void KuCunZhunBeiAction();
    void ShowYingShouKuan();
    void ShowYingShouKuanYFK();
    void ShowYingShouKuanMXZ();
    void ShowYingShouGongSiInput();
    void ShowYingFuGongSiInput();
    void ShowBeQiYuE();
    void ShowHelp();
    void ShowAbout();
    void BeginPrintRun();
    void EndPrintRun();

    // Data and code files, each opened in the text editor.
    void OpenSRFile() { OpenDataFile(DataFile::SR); }
    void OpenJXFile() { OpenDataFile(DataFile::JX); }
    void OpenDaiMaFile() { OpenDataFile(DataFile::DaiMa); }
    void OpenShangQiYSK() { OpenDataFile(DataFile::ShangQiYSK); }
    void OpenYingShouGongSiFile() { OpenDataFile(DataFile::YingShouGongSi); }
    void OpenShangQiYFK() { OpenDataFile(DataFile::ShangQiYFK); }
    void OpenYingFuGongSiFile() { OpenDataFile(DataFile::YingFuGongSi); }
    void OpenShangQiMXZ() { OpenDataFile(DataFile::ShangQiMXZ); }
    void OpenGongSiKeMuFile() { OpenDataFile(DataFile::GongSiKeMu); }
    void OpenShangQiPHB() { OpenDataFile(DataFile::ShangQiPHB); }
    void OpenShangQiSunYi() { OpenDataFile(DataFile::ShangQiSunYi); }
    void OpenSunYiDaiMa() { OpenDataFile(DataFile::SunYiDaiMa); }
    void OpenJieFangDaiMaFile() { OpenDataFile(DataFile::JieFangDaiMa); }
    void OpenDaiFangDaiMaFile() { OpenDataFile(DataFile::DaiFangDaiMa); }
    void OpenJieDaiDaiMaFile() { OpenDataFile(DataFile::JieDaiDaiMa); }
    void OpenHeBingFile() { OpenDataFile(DataFile::HeBing); }
    void OpenDataFile(DataFile file);
    void SortKeMu();

    // The close question; OK ends the program.
    void ExitProgram();

    // The runs and windows of the statements and ledgers, installed at start-up.
    ReportActions& Actions() { return actions_; }

    // The day the day box held when a print run began ("0": none).
    QString RiQiBianLiang;
    // Set by the year-to-date workbook around its two ledger runs.
    bool YingShouYingFuBenNianLeiJiBol = false;
    // Menu whose items the list holds (0: none yet); an item click runs that menu's item, however
    // the list was opened or moved.
    int CurrentMenu = 0;

    LedrinState& State() { return state_; }
    platform::MenuBar* MenuBar() const { return xpMenus1_; }
    platform::NavList* NavList() const { return xplist1_; }
    QWidget* Cover() const { return picture1_; }
    QLabel* CoverImage() const { return image3_; }
    QLineEdit* Banner() const { return text6_; }
    QLabel* AnimatedPicture() const { return gif89a1_; }
    QLabel* Image1() const { return image1_; }
    QLabel* Image2() const { return image2_; }
    QTimer* BlinkTimer() const { return timer2_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Form_Unload();  // true: the bookkeeper chose to end the program
    void SetCovered(bool covered);  // shows or hides the cover; a covered grid takes no key
    bool RunNavItem(int menu, int item);
    void SilentPass();
    void Restart();
    void RunParked(const ReportActions::Action& action);  // between BeginPrintRun and EndPrintRun
    void PlaceList(int index, int x);
    void WatchGridMoves();
    // The entry number the next saved voucher gets, found once, after undoing a save that a
    // crash cut off; a store that cannot be read through gives none, and the bookkeeper hears
    // why now rather than at the first save.
    void NumberNextVoucher();
    void SetEntryNumber(int luRuHao);
    bool Ready(int menu, int item, std::initializer_list<const ReportActions::Action*> needed);

    LedrinState& state_;
    ReportActions actions_;

    VoucherGrid* grid_ = nullptr;  // built by Grid()
    std::vector<std::function<void(VoucherGrid&)>> gridSetUps_;
    // What the grid shows while it is not built: the next entry number, the day box's text, the cover.
    int entryNumber_ = 0;
    bool numbered_ = false;
    QString dayText_;
    bool covered_ = true;
    platform::MenuBar* xpMenus1_ = nullptr;
    platform::NavList* xplist1_ = nullptr;
    QWidget* picture1_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* image2_ = nullptr;
    QLabel* image3_ = nullptr;
    QLineEdit* text6_ = nullptr;
    QTimer* timer2_ = nullptr;
    QLabel* gif89a1_ = nullptr;
};
