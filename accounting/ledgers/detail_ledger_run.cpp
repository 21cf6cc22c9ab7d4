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
#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/program_folder.h"
#include "platform/workbook.h"
#include "platform/workbook_file_name.h"
#include "platform/workbook_held.h"
#include "platform/workbook_show.h"

#include <QDir>

QString DetailLedgerTemplateName() { return platform::WorkbookFileName(QStringLiteral("分类账模板明细账.xls")); }
QString DetailLedgerWorkbookName() { return platform::WorkbookFileName(QStringLiteral("三栏明细账明细账.xls")); }

void MakeMingXiZhang(LedrinState& state, QWidget* parent)
{
    const QString program = platform::ProgramFolder();

    // Everything is read and built first.
    BalanceTable previous;
    const QString previousPath = DataFilePath(DataFile::ShangQiMXZ, program, state.BenQi, state.ShangQi);
    const common::FileStatus loaded = LoadShangQiMingXi(state, previous);
    if (!loaded && !loaded.notFound)
        return TellNotice(
            QStringLiteral("上期明细账余额文件不能读取：\n%1\n%2").arg(QDir::toNativeSeparators(previousPath), loaded.error),
            parent);
    NumberedVouchers vouchers;
    QString error;
    if (!ReadNumberedVouchers(state, vouchers, error, MissingStore::NoVouchers))
        return TellNotice(error, parent);
    platform::Workbook book;
    platform::WorkbookStatus opened =
        platform::Workbook::Open(program + QStringLiteral("/代码/") + DetailLedgerTemplateName(), book);
    if (!opened)
        return TellNotice(opened.error, parent);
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
    const common::FileStatus asked = loaded.notFound && state.GongSiKeMuShu == 0 ? common::FileStatus{} : loaded;
    for (Doubt& d : BalanceFileDoubts(names, asked, previous, state.GongSiKeMuDaiHao, state.GongSiKeMuShu))
        doubts.push_back(std::move(d));
    if (!AcceptDoubts(doubts, parent))
        return;

    const QString period = common::PeriodFolder(program, state.BenQi);
    const QString workbookFile = period + QLatin1Char('/') + DetailLedgerWorkbookName();
    if (!platform::AskToCloseHeldWorkbooks({workbookFile}, parent))
        return;

    // The old MXZ is kept until the workbook is saved, so that a refused save leaves both files
    // as they were.
    const QString mxz = period + QStringLiteral("/MXZ");
    common::FileSnapshot oldMxz;
    if (const common::FileStatus kept = common::TakeSnapshot(mxz, oldMxz); !kept)
        return TellNotice(kept.error, parent);
    // A file placed but not synced is written: the run goes on and says so at the end.
    common::UnsyncedFiles unsynced;
    const common::FileStatus written = common::WriteGbkLines(mxz, ledger.records);
    if (!unsynced.Written(written))
        return TellNotice(written.error, parent);
    const platform::WorkbookStatus saved =
        book.saveAs(workbookFile, platform::SaveFormat::Text);
    if (!unsynced.Written(saved)) {
        QString text = saved.error;
        if (!common::RestoreSnapshot(oldMxz).inPlace())
            text += QStringLiteral("\n本期的MXZ已经改写，未能恢复原样：%1").arg(mxz);
        return TellNotice(text, parent);
    }
    if (unsynced.Any())
        TellNotice(unsynced.Text(), parent);

    const platform::WorkbookStatus shown = platform::OpenInSpreadsheet(book.path());
    if (!shown)
        platform::MsgBox(shown.error, platform::Buttons::Ok, QStringLiteral("提示"), platform::Icon::Information, parent);
    platform::Processes::Restart();
}
