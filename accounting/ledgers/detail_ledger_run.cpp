/*
 * Runs the monthly detail ledger from input files to finished workbook. The previous balances, the
 * numbered vouchers and the template are loaded first, and the ledger is built in memory on the
 * template's sheet. The user then answers for doubtful input and is asked about a workbook that is
 * still open. Only after that are the balance file and the workbook written as one unit, which is
 * undone if either write fails. The last steps open the workbook and restart the program.
 */
#include "accounting/ledgers/detail_ledger_run.h"

#include "accounting/ledgers/balance_doubts.h"
#include "accounting/ledgers/balance_files.h"
#include "accounting/ledgers/detail_ledger.h"
#include "accounting/ledgers/period_vouchers.h"
#include "accounting/workbench/data_files.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/notice_box.h"
#include "common/period.h"
#include "common/text_file.h"
#include "common/whole_run.h"
#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/program_folder.h"
#include "platform/workbook.h"
#include "platform/workbook_file_name.h"
#include "platform/workbook_held.h"
#include "platform/workbook_show.h"

#include <QDir>

// Both names pass through WorkbookFileName, so other code should take them from these functions
// and not repeat the literal texts.
QString DetailLedgerTemplateName() { return platform::WorkbookFileName(QStringLiteral("分类账模板明细账.xls")); }
QString DetailLedgerWorkbookName() { return platform::WorkbookFileName(QStringLiteral("三栏明细账明细账.xls")); }

// Errors leave through TellNotice and a declined question leaves silently; in both cases the
// restart at the end is not reached.
void MakeMingXiZhang(LedrinState& state, QWidget* parent)
{
    const QString program = platform::ProgramFolder();

    // Everything is read and built first.
    BalanceTable previous;
    const QString previousPath = DataFilePath(DataFile::ShangQiMXZ, program, state.BenQi, state.ShangQi);
    const common::FileStatus loaded = LoadShangQiMingXi(state, previous);
    // A missing file is let through here and becomes a question further down; any other load
    // failure stops the run, since balances that exist but cannot be read must not count as zero.
    if (!loaded && !loaded.notFound)
        return TellNotice(
            QStringLiteral("上期明细账余额文件不能读取：\n%1\n%2").arg(QDir::toNativeSeparators(previousPath), loaded.error),
            parent);
    NumberedVouchers vouchers;
    QString error;
    if (!ReadNumberedVouchers(state, vouchers, error, MissingStore::NoVouchers))
        return TellNotice(error, parent);
    // The template is filled in memory and later saved under the ledger's own path.
    platform::Workbook book;
    platform::WorkbookStatus opened =
        platform::Workbook::Open(program + QStringLiteral("/代码/") + DetailLedgerTemplateName(), book);
    if (!opened)
        return TellNotice(opened.error, parent);
    // The status from opening is reused, so a missing "sheet1" reports its own cause through
    // opened.error.
    platform::Sheet* sheet = book.requireSheet(u"sheet1", opened);
    if (!sheet)
        return TellNotice(opened.error, parent);
    book.selectSheet(*sheet);
    const DetailLedger ledger = BuildMingXiZhang(state, previous, vouchers, *sheet);
    if (!ledger.error.isEmpty())
        return TellNotice(ledger.error, parent);
    // Asked first: a month without vouchers, rows that do not read whole, and what the new MXZ
    // would not carry of the previous one (all of it when it is missing and accounts are listed).
    std::vector<Doubt> doubts = std::move(vouchers.doubts);
    const BalanceFileNames names{previousPath, QStringLiteral("上期明细账余额文件"), QStringLiteral("每个明细账科目"),
                                 QStringLiteral("公司代码_科目"), QStringLiteral("初始明细账数据输入")};
    // With no accounts listed there is nothing to carry forward, so a missing previous file is
    // replaced by a default status and raises no question. With one or more accounts listed, the
    // notFound status goes on to BalanceFileDoubts.
    const common::FileStatus asked = loaded.notFound && state.GongSiKeMuShu == 0 ? common::FileStatus{} : loaded;
    for (Doubt& d : BalanceFileDoubts(names, asked, previous, state.GongSiKeMuDaiHao, state.GongSiKeMuShu))
        doubts.push_back(std::move(d));
    if (!AcceptDoubts(doubts, parent))
        return;

    // MXZ and the workbook, whole or told (common/whole_run.h): a failed write puts both back.
    // A file placed but not synced is written: the run goes on and says so at the end.
    const QString period = common::PeriodFolder(program, state.BenQi);
    const QString workbookFile = period + QLatin1Char('/') + DetailLedgerWorkbookName();
    // This comes before the first write, so declining leaves both the balance file and the
    // workbook as they were.
    if (!platform::AskToCloseHeldWorkbooks({workbookFile}, parent))
        return;
    const QString mxz = period + QStringLiteral("/MXZ");
    common::WholeRun whole(period, QStringLiteral("MXZ"), QStringLiteral("本月明细账"),
                           QStringLiteral("这个月的明细账余额（MXZ）是下一个月的上期余额：请在下一个月用“初始明细账数据输入”"
                                          "（或“编辑数据代码”里的“上月明细账数据”）把各科目的余额改正为这个月末的余额，"
                                          "再运行下一个月的“本月明细账”。"));
    // Both files are registered before Begin, so that a failure in the second write can also put
    // back the first.
    for (const QString& file : {mxz, workbookFile})
        if (const common::FileStatus s = whole.Add(file); !s)
            return TellNotice(s.error, parent);
    if (const common::FileStatus s = whole.Begin(); !s)
        return TellNotice(s.error + QLatin1Char('\n') + whole.Undo(), parent);
    // whole.Written decides whether the run goes on, not the status alone. When it refuses, Undo
    // runs while the message is being built, and its text tells the user how the files were left.
    if (const common::FileStatus s = common::WriteGbkLines(mxz, ledger.records); !whole.Written(s))
        return TellNotice(s.error + QLatin1Char('\n') + whole.Undo(), parent);
    if (const platform::WorkbookStatus s = book.saveAs(workbookFile, platform::SaveFormat::Text); !whole.Written(s))
        return TellNotice(s.error + QLatin1Char('\n') + whole.Undo(), parent);
    // Notes do not stop the run: they are shown and the workbook is still opened.
    if (const QString notes = whole.Finish(); !notes.isEmpty())
        TellNotice(notes, parent);

    const platform::WorkbookStatus shown = platform::OpenInSpreadsheet(book.path());
    // Both files are in place by now, so a workbook that cannot be opened only gives a notice and
    // the restart still follows.
    if (!shown)
        platform::MsgBox(shown.error, platform::Buttons::Ok, QStringLiteral("提示"), platform::Icon::Information, parent);
    platform::Processes::Restart();
}
