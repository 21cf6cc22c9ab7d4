#include "accounting/ledgers/receivable_payable.h"

#include "accounting/ledgers/company_side.h"
#include "accounting/ledgers/ledger_run_record.h"
#include "accounting/ledgers/missing_balance_file.h"
#include "accounting/ledgers/month_ledger.h"
#include "accounting/ledgers/period_vouchers.h"
#include "accounting/ledgers/period_year.h"
#include "accounting/ledgers/year_to_date.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/main_window.h"
#include "accounting/workbench/voucher_save.h"
#include "common/append_file.h"
#include "common/file_io.h"
#include "common/file_lock.h"
#include "common/period.h"
#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/program_folder.h"
#include "platform/workbook.h"
#include "platform/workbook_file_name.h"
#include "platform/workbook_show.h"

#include <QDir>
#include <QFileInfo>

struct ReceivablePayable::Side {
    bool receivable;
    int account;
    const char16_t* file;
    const char16_t* templateName;
    const char16_t* workbookName;
    const char16_t* table;
    const char16_t* item;         // the ledger's menu item
    const char16_t* entryItem;    // the opening-balance window that appends to the previous file
    const char16_t* companyFile;  // the company table
};

// The two sides differ only in these.
const ReceivablePayable::Side ReceivablePayable::YingShouSide{
    true, 122, u"YSK", u"代码/分类账模板应收款.xls", u"三栏明细账应收款.xls", u"应收款", u"本月应收款明细",
    u"初始应收款数据输入", u"公司代码_应收款"};
const ReceivablePayable::Side ReceivablePayable::YingFuSide{
    false, 204, u"YFK", u"代码/分类账模板应付款.xls", u"三栏明细账应付款.xls", u"应付款", u"本月应付款明细",
    u"初始应付款数据输入", u"公司代码_应付款"};

namespace {

// The question that names the voucher rows of the account which no listed company takes.
QString leftOutText(int account, const QString& companyFile, const std::vector<LeftOutRow>& rows)
{
    constexpr size_t kShown = 20;  // the box stays on the screen; the count says the rest
    QStringList text;
    text << QStringLiteral("以下%1科目的凭证行，其公司代号不在“%2”中，不会记入明细账、余额和数据库：")
                .arg(account)
                .arg(companyFile);
    for (size_t k = 0; k < rows.size() && k < kShown; ++k) {
        const LeftOutRow& r = rows[k];
        const QString company = r.GongSiDaiHao.isEmpty()  ? QStringLiteral("没有公司代号")
                                : r.GongSiDaiHao == u"0" ? QStringLiteral("公司代号“0”（未选公司）")
                                                         : QStringLiteral("公司代号“%1”").arg(r.GongSiDaiHao);
        QStringList amounts;
        if (!r.JieFang.isEmpty())
            amounts << QStringLiteral("借方%1").arg(r.JieFang);
        if (!r.DaiFang.isEmpty())
            amounts << QStringLiteral("贷方%1").arg(r.DaiFang);
        text << QStringLiteral("凭证号%1（录入号%2）第%3行：%4 %5")
                    .arg(r.PingZhengHao)
                    .arg(r.LuRuHao)
                    .arg(r.hang)
                    .arg(company, amounts.join(QLatin1Char(' ')));
    }
    if (rows.size() > kShown)
        text << QStringLiteral("……另有%1行").arg(rows.size() - kShown);
    text << QStringLiteral("按“确定”：写入明细账，不含这些行。")
         << QStringLiteral("按“取消”：不写入任何文件；可以先改正凭证或公司代码，再运行本项目。");
    return text.join(QLatin1Char('\n'));
}

}  // namespace

ReceivablePayable::ReceivablePayable(Form1& form, LedrinState& state) : form_(form), state_(state) {}

ReceivablePayable::~ReceivablePayable() = default;

YingShouKuanMDB& ReceivablePayable::YingShouKuanDB()
{
    if (!yingShouKuanDB_)
        yingShouKuanDB_ = std::make_unique<YingShouKuanMDB>(db_, state_);
    return *yingShouKuanDB_;
}

YingFuKuanMDB& ReceivablePayable::YingFuKuanDB()
{
    if (!yingFuKuanDB_)
        yingFuKuanDB_ = std::make_unique<YingFuKuanMDB>(db_, state_);
    return *yingFuKuanDB_;
}

void ReceivablePayable::tell(const QString& text, const QString& title)
{
    platform::MsgBox(text, platform::Buttons::Ok, title, platform::Icon::None, &form_);
}

void ReceivablePayable::MakeYingShouMingXiZhang() { runMonthLedger(YingShouSide); }
void ReceivablePayable::MakeYingFuMingXiZhang() { runMonthLedger(YingFuSide); }

bool ReceivablePayable::loadedOk(const Side& side)
{
    const common::FileStatus& s = side.receivable ? yingShouLoad_ : yingFuLoad_;
    if (s || s.notFound)  // no balances carried in: the month run asks, the year's workbook goes on
        return true;
    tell(s.error);
    return false;
}

// What a month's run has worked out and checked before it writes anything.
struct ReceivablePayable::MonthRun {
    MonthLedger ledger;
    platform::Workbook book;  // the template, filled
    QStringList records;      // the new YSK / YFK
    QString balanceFile;
    QString workbookFile;
    common::FileSnapshot oldBalances;  // the bytes before the run, to put back when a later step fails
    common::FileSnapshot oldWorkbook;
};

void ReceivablePayable::runMonthLedger(const Side& side)
{
    const bool loadOnly = form_.YingShouYingFuBenNianLeiJiBol;
    // A run that a crash cut off is settled before its files are read again. One that cannot
    // be settled now does not stop this run: the run replaces the month's rows and both files.
    if (!loadOnly)
        RecoverLedgerRuns();
    BalanceTable& balances = side.receivable ? YingShouYuEBiao : YingFuYuEBiao;
    if (side.receivable)
        yingShouLoad_ = LoadShangQiYingShou(state_, balances);
    else
        yingFuLoad_ = LoadShangQiYingFu(state_, balances);
    if (loadOnly)
        return;  // the year-to-date workbook wants the balances and nothing else
    MonthRun run;
    if (!loadedOk(side) || !prepareMonth(side, run) || !confirmMonth(side, run) || !writeMonth(side, run))
        return;
    const platform::WorkbookStatus shown = platform::OpenInSpreadsheet(run.workbookFile);
    if (!shown)
        tell(shown.error);
    platform::Processes::Restart();
}

bool ReceivablePayable::prepareMonth(const Side& side, MonthRun& run)
{
    DbStatus db = db_.ConnectDB();
    if (!db) {
        tell(db.error, QString());
        return false;
    }
    if (db = MdbConnection::CheckWritable(); !db) {
        tell(db.error);
        return false;
    }
    NumberedVouchers read;
    QString error;
    if (!ReadNumberedVouchers(state_, read, error)) {
        tell(error);
        return false;
    }
    const CompanyTable companies = Companies(state_, side.receivable ? CompanySide::YingShou : CompanySide::YingFu);
    run.ledger = BuildMonthLedger(state_, side.account, companies.codes, companies.names, companies.count,
                                  side.receivable ? YingShouYuEBiao : YingFuYuEBiao, read.vouchers);

    const QString templateFile = platform::WorkbookFileName(platform::ProgramPath(QString::fromUtf16(side.templateName)));
    platform::WorkbookStatus opened = platform::Workbook::Open(templateFile, run.book);
    platform::Sheet* sheet = opened ? run.book.requireSheet(u"sheet1", opened) : nullptr;
    if (!sheet) {
        tell(opened.error);
        return false;
    }
    const QString period = common::PeriodFolder(platform::ProgramFolder(), state_.BenQi);
    run.balanceFile = period + QLatin1Char('/') + QString::fromUtf16(side.file);
    const bool january = common::IsJanuaryPeriod(state_.BenQi);
    run.records.reserve(qsizetype(run.ledger.records.size()));
    for (const YuEJiLu& r : run.ledger.records) {
        const common::RecordLine line = YingShouYingFuRecordLine(r, january);
        if (!line.ok()) {
            tell(QStringLiteral("文件“%1”不能写入公司“%2”的余额：%3").arg(run.balanceFile, r.DaiHao, line.error()));
            return false;
        }
        run.records << line.text();
    }
    run.workbookFile = platform::WorkbookFileName(period + QLatin1Char('/') + QString::fromUtf16(side.workbookName));
    for (auto [old, file] : {std::pair{&run.oldBalances, run.balanceFile}, std::pair{&run.oldWorkbook, run.workbookFile}}) {
        common::FileStatus s = common::CheckWritable(file);
        if (s)
            s = common::TakeSnapshot(file, *old);
        if (!s) {
            tell(s.error);
            return false;
        }
    }

    WriteCells(*sheet, run.ledger.cells);
    if (side.receivable)
        for (int row : run.ledger.monthTotalRows)
            sheet->rows(row).select();
    return true;
}

bool ReceivablePayable::confirmMonth(const Side& side, const MonthRun& run)
{
    const common::FileStatus& loaded = side.receivable ? yingShouLoad_ : yingFuLoad_;
    if (loaded.notFound) {
        const QString previous = common::PeriodFolder(platform::ProgramFolder(), state_.ShangQi) + QLatin1Char('/')
                                 + QString::fromUtf16(side.file);
        const QString file = side.receivable ? QStringLiteral("上期应收款余额文件") : QStringLiteral("上期应付款余额文件");
        if (!AcceptMissingBalanceFile(previous, file, QStringLiteral("每个公司"), QString::fromUtf16(side.entryItem), &form_))
            return false;
    }
    if (run.ledger.leftOut.empty())
        return true;
    return platform::MsgBox(leftOutText(side.account, QString::fromUtf16(side.companyFile), run.ledger.leftOut),
                            platform::Buttons::OkCancel, QStringLiteral("提示"), platform::Icon::Exclamation, &form_)
           == platform::Answer::Ok;
}

bool ReceivablePayable::writeMonth(const Side& side, MonthRun& run)
{
    // A second Ledrin neither runs the same ledger nor settles this run's record meanwhile.
    common::FileStatus locked;
    const common::FileLock lock = common::FileLock::Acquire(run.balanceFile, common::FileLock::Mode::Exclusive, locked);
    if (!locked) {
        tell(locked.error);
        return false;
    }
    KuanMDB& rows = side.receivable ? static_cast<KuanMDB&>(YingShouKuanDB()) : YingFuKuanDB();
    LedgerRunRecord record{rows.Table(), QString::number(AccountingYear(state_.BenQi)), VoucherMonth(state_.BenQi),
                           {}, {}, {run.oldBalances, run.oldWorkbook}};
    const QString recordPath = LedgerRunRecordPath(run.balanceFile);
    std::vector<MDBRow> lines;
    lines.reserve(run.ledger.lines.size());
    for (const FenLeiZhangHang& l : run.ledger.lines)
        lines.push_back({l.DaiHao, l.MingCheng, record.year, LedgerDateText(l.RiQi), QString::number(l.PingZhengHao),
                         l.JieFang, l.DaiFang});

    // The month's rows, the record, the balance file, the workbook, the commit: a failure undoes
    // what went before; a crash leaves the record, which the next start settles.
    // A rewrite counts when its new bytes are in place, also when only the folder's sync failed;
    // that error is told once the run is through.
    common::UnsyncedFiles unsynced;
    QString failure;
    bool recorded = false;
    DbStatus db = db_.BeginTransaction();
    if (db)
        db = EnsureLookUpIndex(db_, rows.Table());
    if (db)
        db = rows.ReplaceMonth(record.year, record.month, lines, record.oldRows, record.newRows);
    common::FileStatus file;
    if (!db) {
        failure = db.error;
    } else if (file = WriteLedgerRunRecord(recordPath, record); !unsynced.Written(file)) {
        failure = file.error;
    } else if (recorded = true, file = common::WriteGbkLines(run.balanceFile, run.records); !unsynced.Written(file)) {
        failure = file.error;
    } else if (const platform::WorkbookStatus saved = run.book.saveAs(run.workbookFile, platform::SaveFormat::Text);
               !saved) {
        failure = saved.error;
    } else if (db = db_.CommitTransaction(); !db) {
        failure = db.error;
    }

    if (failure.isEmpty()) {
        // Committed. A record that cannot be removed is settled by the next start, which finds
        // the new rows (or rows the run did not change) beside whole files.
        QStringList notes;
        if (unsynced.Any())
            notes << unsynced.Text();
        if (const common::FileStatus cleared = RemoveLedgerRunRecord(recordPath); !cleared)
            notes << cleared.error;
        if (!notes.isEmpty())
            tell(notes.join(QLatin1Char('\n')));
        return true;
    }
    db_.RollbackTransaction();
    if (recorded) {
        // The workbook too: its save may have failed only after its new bytes were in place.
        common::FileStatus undone = RestoreRecordedFiles(record);
        if (unsynced.Written(undone))
            undone = RemoveLedgerRunRecord(recordPath);
        if (!undone && !undone.placed)
            failure += QStringLiteral("\n%1\n下次启动本程序时将再恢复原来的文件。").arg(undone.error);
    }
    tell(unsynced.Any() ? failure + QLatin1Char('\n') + unsynced.Text() : failure);
    return false;
}

void ReceivablePayable::RecoverLedgerRuns()
{
    const QDir program(platform::ProgramFolder());
    const QStringList folders = program.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& folder : folders)
        for (const Side* side : {&YingShouSide, &YingFuSide}) {
            const QString balanceFile = program.filePath(folder) + QLatin1Char('/') + QString::fromUtf16(side->file);
            if (QFileInfo::exists(LedgerRunRecordPath(balanceFile)))
                recoverRun(*side, folder, balanceFile);
        }
}

void ReceivablePayable::recoverRun(const Side& side, const QString& folder, const QString& balanceFile)
{
    const QString recordPath = LedgerRunRecordPath(balanceFile);
    const QString item = QString::fromUtf16(side.item);
    const QString cutOff = QStringLiteral("上次在“%1”运行“%2”时程序中断").arg(folder, item);
    const QString again = folder == state_.BenQi ? QStringLiteral("\n请重新运行“%1”。").arg(item) : QString();
    common::FileStatus s;
    const common::FileLock lock = common::FileLock::Acquire(balanceFile, common::FileLock::Mode::Exclusive, s);
    if (!s) {
        tell(QStringLiteral("%1。\n%2").arg(cutOff, s.error));
        return;
    }
    LedgerRunRecord record;
    s = ReadLedgerRunRecord(recordPath, record);
    if (s.notFound)
        return;  // settled meanwhile by another Ledrin
    if (s && record.table != QStringView(side.table))
        s = common::Failed(QStringLiteral("记录文件“%1”不完整，不能据它恢复").arg(recordPath));
    if (!s) {
        // Nothing can be put back from it; a rerun of the month writes all three anew.
        QString text = QStringLiteral("%1。\n%2\n余额文件、工作簿和数据库可能不一致。%3").arg(cutOff, s.error, again);
        if (const common::FileStatus removed = RemoveLedgerRunRecord(recordPath); !removed)
            text += QLatin1Char('\n') + removed.error;
        tell(text);
        return;
    }

    KuanMDB& rows = side.receivable ? static_cast<KuanMDB&>(YingShouKuanDB()) : YingFuKuanDB();
    QByteArray now;
    DbStatus db = db_.ConnectDB();
    if (db)
        db = rows.MonthDigest(record.year, record.month, now);
    if (!db) {
        tell(QStringLiteral("%1，现在不能检查数据库：\n%2\n下次启动本程序时再检查。").arg(cutOff, db.error));
        return;
    }
    QStringList names;
    for (const common::FileSnapshot& f : record.files)
        names << common::io::NameOf(f.path);
    const QString files = names.join(QStringLiteral("、"));
    QStringList text;
    // The commit came after both files were written: the new rows mean that all is new.
    if (now == record.newRows && record.newRows != record.oldRows) {
        text << QStringLiteral("%1，但这次运行已经写完：%2和数据库都是新的。").arg(cutOff, files);
    } else {
        common::UnsyncedFiles unsynced;
        s = RestoreRecordedFiles(record);
        if (!unsynced.Written(s)) {
            tell(QStringLiteral("%1，%2不能恢复：\n%3\n下次启动本程序时再恢复。").arg(cutOff, files, s.error));
            return;
        }
        text << (now == record.oldRows
                     ? QStringLiteral("%1，这次运行没有完成：%2已恢复为运行之前的样子，数据库也没有改变。").arg(cutOff, files)
                     : QStringLiteral("%1，这次运行没有完成：%2已恢复为运行之前的样子，但数据库中%3年%4月的行已与运行之前不同。")
                           .arg(cutOff, files, record.year)
                           .arg(record.month));
        text.last() += again;
        if (unsynced.Any())
            text << unsynced.Text();
    }
    if (s = RemoveLedgerRunRecord(recordPath); !s) {
        tell(QStringLiteral("%1。\n%2").arg(cutOff, s.error));
        return;
    }
    tell(text.join(QLatin1Char('\n')), QStringLiteral("提示"));
}

void ReceivablePayable::MakeBenNianLeiJi()
{
    RecoverLedgerRuns();
    form_.YingShouYingFuBenNianLeiJiBol = true;
    form_.YingShouMingXiAction();
    form_.YingFuMingXiAction();
    form_.YingShouYingFuBenNianLeiJiBol = false;
    if (!loadedOk(YingShouSide) || !loadedOk(YingFuSide))
        return;

    const DbStatus db = db_.ConnectDB();
    if (!db) {
        tell(db.error, QString());
        return;
    }
    platform::Workbook book;
    platform::WorkbookStatus opened = platform::Workbook::Open(
        platform::WorkbookFileName(platform::ProgramPath(QStringLiteral("代码/应收应付本年累计模板.xls"))), book);
    platform::Sheet* yingShouSheet = opened ? book.requireSheet(u"应收账款", opened) : nullptr;
    platform::Sheet* yingFuSheet = yingShouSheet ? book.requireSheet(u"应付账款", opened) : nullptr;
    if (!yingFuSheet) {
        tell(opened.error);
        return;
    }

    std::vector<MDBRow> shuJu;
    qint32 i = 0;
    for (auto [rows, sheet, balances] :
         {std::tuple<KuanMDB*, platform::Sheet*, const BalanceTable*>{&YingShouKuanDB(), yingShouSheet, &YingShouYuEBiao},
          std::tuple<KuanMDB*, platform::Sheet*, const BalanceTable*>{&YingFuKuanDB(), yingFuSheet, &YingFuYuEBiao}}) {
        const DbStatus read = rows->SeekMDB(shuJu, i);
        if (!read) {
            tell(read.error);
            return;
        }
        book.selectSheet(*sheet);
        BenNianLeiJiCells(shuJu, i, *balances, [sheet](const SheetCell& cell) { WriteCell(*sheet, cell); });
    }
    std::vector<MDBRow>().swap(shuJu);  // the sheets hold what the save needs

    const QString file = platform::WorkbookFileName(common::PeriodFolder(platform::ProgramFolder(), state_.BenQi)
                                                    + QStringLiteral("/应收应付本年累计.xls"));
    const platform::WorkbookStatus saved = book.saveAs(file, platform::SaveFormat::Text);
    if (!saved.inPlace()) {
        tell(saved.error);
        return;
    }
    if (!saved)
        tell(saved.error);  // saved; only its folder's sync failed: said, and shown
    const platform::WorkbookStatus shown = platform::OpenInSpreadsheet(book.path());
    if (!shown)
        tell(shown.error);
}

void InstallReceivablePayable(Form1& form, LedrinState& state)
{
    auto ledgers = std::make_shared<ReceivablePayable>(form, state);
    ReportActions& a = form.Actions();
    a.MakeYingShouMingXiZhang = [ledgers] { ledgers->MakeYingShouMingXiZhang(); };
    a.MakeYingFuMingXiZhang = [ledgers] { ledgers->MakeYingFuMingXiZhang(); };
    a.MakeBenNianLeiJi = [ledgers] { ledgers->MakeBenNianLeiJi(); };
    a.RecoverLedgerRuns = [ledgers] { ledgers->RecoverLedgerRuns(); };
}
