// Screenshots of the suite's main windows for the help pages. Usage:
//   QT_QPA_PLATFORM=offscreen help_shots <folder>
// writes ledrin-menu1.png .. ledrin-menu4.png (Ledrin with each menu's list dropped),
// ledrin-voucher.png (a voucher typed into the entry grid), stockel-main.png (Stockel with its
// first panel open), stockel-entry.png (two purchase lines typed) and launcher.png into
// <folder>. The suite is laid out in a temporary folder from what data/ ships, on a fixed date,
// so the pictures come out the same on every run.
#include "accounting/ledgers/program_actions.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/main_window.h"
#include "accounting/workbench/startup.h"
#include "accounting/workbench/voucher_grid.h"
#include "inventory/costing/program_actions.h"
#include "inventory/entry/item_table.h"
#include "inventory/entry/main_window.h"
#include "inventory/entry/startup.h"
#include "inventory/entry/stockel_state.h"
#include "launcher/launcher_window.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/menu_bar.h"
#include "platform/program_folder.h"
#include "platform/workbook.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

bool CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

bool Save(QWidget& window, const QString& folder, const QString& name)
{
    QTest::qWait(50);  // let queued focus moves and repaints land
    const QString path = folder + QLatin1Char('/') + name;
    if (!window.grab().save(path, "PNG")) {
        std::fprintf(stderr, "help_shots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Types into the focused box, as the bookkeeper does.
void Type(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::qWait(20);
}

void Key(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
    QTest::qWait(20);
}

bool LedrinShots(const QString& root, const QString& out)
{
    platform::SetProgramFolder(root + QStringLiteral("/手工帐Ledrin"));
    platform::SetProgramTitle(QStringLiteral("Fenmark"));
    LedrinState state;
    PreparePeriods(state);
    Form1 form(state);
    InstallLedrinActions(form, state);
    if (!form.Load())
        return false;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return false;
    bool ok = true;
    for (int menu = 1; menu <= 4; ++menu) {
        platform::MenuBar* bar = form.MenuBar();
        form.MenuHover(menu, bar->MenuOffset(menu));
        form.MenuClick(menu, bar->MenuOffset(menu));
        ok = Save(form, out, QStringLiteral("ledrin-menu%1.png").arg(menu)) && ok;
    }
    // 凭证输入, then a voucher: cash paid into the bank, typed as the help describes it.
    form.MenuHover(1, form.MenuBar()->MenuOffset(1));
    form.NavItemClick(1);
    VoucherGrid* grid = form.Grid();
    grid->RiQi()->setFocus();
    Type(QStringLiteral("12"));
    Key(Qt::Key_Return);          // to the code box of row 1
    Type(QStringLiteral("102"));  // the only code beginning 102: completed, on to the debit
    Type(QStringLiteral("5000"));
    Key(Qt::Key_Return);          // 5,000.00, on to the credit
    Key(Qt::Key_Return);          // empty credit: on to row 2, whose credit took the 5000
    Type(QStringLiteral("101"));
    Key(Qt::Key_Return);          // empty debit: on to the credit
    Key(Qt::Key_Return);          // 5,000.00, on to row 3
    return Save(form, out, QStringLiteral("ledrin-voucher.png")) && ok;
}

// A small item table for the pictures: number, code, name, unit.
bool WriteItems()
{
    platform::Workbook workbook = stockel::EmptyItemWorkbook();
    platform::Sheet& sheet = *workbook.sheetAt(0);
    const char16_t* items[][3] = {{u"A-10A", u"棉棒", u"个"}, {u"A-11", u"纱布", u"卷"}, {u"YL-001", u"机油", u"桶"}};
    for (int r = 0; r < 3; ++r) {
        sheet.cell(r + 2, 1).setValue(platform::CellValue::Number(r + 1));
        for (int c = 0; c < 3; ++c)
            sheet.cell(r + 2, c + 2).setValue(platform::CellValue::Text(QString::fromUtf16(items[r][c])));
    }
    return bool(workbook.saveAs(stockel::BaoJiaWorkbookPath()));
}

bool StockelShots(const QString& root, const QString& out)
{
    platform::SetProgramFolder(root + QStringLiteral("/Stockel"));
    platform::SetProgramTitle(QStringLiteral("Stockel"));
    if (!WriteItems())
        return false;
    stockel::StockelState state;
    stockel::PrepareMonths(state);
    stockel::Form1 form(state);
    stockel::InstallStockelActions(form, state);
    if (!form.Load() || !QTest::qWaitForWindowExposed(&form))
        return false;
    form.NiceMenuClick(1);
    bool ok = Save(form, out, QStringLiteral("stockel-main.png"));
    // 本月购入: two purchase lines of the voucher typed in Ledrin under entry number 12.
    form.PanelButtonClick(stockel::PanelButton::BYGR);
    Type(QStringLiteral("12"));
    Key(Qt::Key_Return);            // on to the code
    Type(QStringLiteral("a-10"));   // completed to A-10A, on to the quantity
    Type(QStringLiteral("200"));
    Key(Qt::Key_Return);            // on to the amount
    Type(QStringLiteral("77"));
    Key(Qt::Key_Return);            // unit price 0.385000000; row 2 takes the voucher number
    Key(Qt::Key_Return);
    Type(QStringLiteral("a-11"));
    Type(QStringLiteral("50"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("100"));
    Key(Qt::Key_Return);
    return Save(form, out, QStringLiteral("stockel-entry.png")) && ok;
}

bool LauncherShot(const QString& root, const QString& out)
{
    platform::SetProgramFolder(root);
    LauncherWindow window;
    window.ShowCentred();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    return Save(window, out, QStringLiteral("launcher.png"));
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: help_shots <folder for the pictures>\n");
        return 2;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    platform::InstallFontSubstitutions();
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/Quillet");
    const QString data = QStringLiteral(QUILLET_DATA_DIR);
    if (!dir.isValid() || !CopyTree(data + QStringLiteral("/root"), root) ||
        !CopyTree(data + QStringLiteral("/ledrin"), root + QStringLiteral("/手工帐Ledrin")) ||
        !CopyTree(data + QStringLiteral("/stockel"), root + QStringLiteral("/Stockel"))) {
        std::fprintf(stderr, "help_shots: cannot lay the suite out in %s\n", qPrintable(dir.path()));
        return 1;
    }
    // A fixed day in the month, and the windows' own machine root, so nothing of the user's is read.
    qputenv("QUILLET_MACHINE_ROOT", (dir.path() + QStringLiteral("/machine")).toLocal8Bit());
    platform::Clock::setFixed(QDateTime(QDate(2027, 4, 20), QTime(9, 0)));
    // Any box a window would show is answered OK and leaves the picture as it is.
    platform::ScriptedDialogs dialogs;
    dialogs.setUnanswered(platform::ScriptedDialogs::Unanswered::Ok);
    const bool ok = LedrinShots(root, out) && StockelShots(root, out) && LauncherShot(root, out);
    return ok ? 0 : 1;
}
