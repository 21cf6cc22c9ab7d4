#include "accounting/ledgers/receivable_payable.h"

#include "accounting/ledgers/balance_doubts.h"
#include "accounting/ledgers/company_side.h"
#include "accounting/ledgers/month_ledger.h"
#include "accounting/ledgers/period_vouchers.h"
#include "accounting/ledgers/period_year.h"
#include "accounting/ledgers/year_to_date.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/main_window.h"
#include "accounting/workbench/voucher_save.h"
#include "common/append_file.h"
#include "common/file_io.h"
#include "common/period.h"
#include "common/whole_run.h"
#include "forms/cut_off_runs.h"
#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/program_folder.h"
#include "platform/workbook.h"
#include "platform/workbook_file_name.h"
#include "platform/workbook_held.h"
#include "platform/workbook_show.h"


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
    const char16_t* editItem;     // the item that opens the previous file in the text editor
};

// The two sides differ only in these.
const ReceivablePayable::Side ReceivablePayable::YingShouSide{
    true, 122, u"YSK", u"代码/分类账模板应收款.xls", u"三栏明细账应收款.xls", u"应收款", u"本月应收款明细",
    u"初始应收款数据输入", u"公司代码_应收款", u"上月应收款数据"};
const ReceivablePayable::Side ReceivablePayable::YingFuSide{
    false, 204, u"YFK", u"代码/分类账模板应付款.xls", u"三栏明细账应付款.xls", u"应付款", u"本月应付款明细",
    u"初始应付款数据输入", u"公司代码_应付款", u"上月应付款数据"};

namespace {

// The voucher rows of the account which no listed company takes, for the run's question.
Doubt leftOutDoubt(int account, const QString& companyFile, const std::vector<LeftOutRow>& rows)
{
    Doubt d{QStringLiteral("以下%1科目的凭证行，其公司代号不在“%2”中，不会记入明细账、余额和数据库。"
                           "要记入，请点击取消，改正凭证或把公司补回“%2”后再做：")
                .arg(account)
                .arg(companyFile),
            {}};
    for (const LeftOutRow& r : rows) {
        const QString company = r.GongSiDaiHao.isEmpty()  ? QStringLiteral("没有公司代号")
                                : r.GongSiDaiHao == u"0" ? QStringLiteral("公司代号“0”（未选公司）")
                                                         : QStringLiteral("公司代号“%1”").arg(r.GongSiDaiHao);
        QStringList amounts;
        if (!r.JieFang.isEmpty())
            amounts << QStringLiteral("借方%1").arg(r.JieFang);
        if (!r.DaiFang.isEmpty())
            amounts << QStringLiteral("贷方%1").arg(r.DaiFang);
        d.items << QStringLiteral("凭证号%1（录入号%2）第%3行：%4 %5")
                       .arg(r.PingZhengHao)
                       .arg(r.LuRuHao)
                       .arg(r.hang)
                       .arg(company, amounts.join(QLatin1Char(' ')));
    }
    return d;
}

}  // namespace

// The run's intent record beside its balance file; for a month that is past it says how that
// month's balances, next month's opening ones, are corrected.
common::WholeRun ReceivablePayable::wholeRun(const Side& side, const QString& periodFolder)
{
    const QString file = QString::fromUtf16(side.file);
    const QString balances = side.receivable ? QStringLiteral("应收款") : QStringLiteral("应付款");
    return common::WholeRun(
        periodFolder, file, QString::fromUtf16(side.item),
        QStringLiteral("这个月的%1余额（%2）是下一个月的上期余额：请在下一个月用“编辑数据代码”里的“%3”"
                       "把各公司的余额改正为这个月末的余额，再运行下一个月的“%4”。")
            .arg(balances, file, QString::fromUtf16(side.editItem), QString::fromUtf16(side.item)));
}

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
    std::vector<Doubt> storeDoubts;    // the store's part of the question
};

void ReceivablePayable::runMonthLedger(const Side& side)
{
    const bool loadOnly = form_.YingShouYingFuBenNianLeiJiBol;
    // A run that a crash cut off is settled before its files are read again. One that cannot
    // be settled now does not stop this run: the run replaces the month's rows and both files.
    if (!loadOnly)
        RecoverCutOffRuns({QString::fromUtf16(YingShouSide.file), QString::fromUtf16(YingFuSide.file)});
    BalanceTable& balances = side.receivable ? YingShouYuEBiao : YingFuYuEBiao;
    if (side.receivable)
        yingShouLoad_ = LoadShangQiYingShou(state_, balances);
    else
        yingFuLoad_ = LoadShangQiYingFu(state_, balances);
    if (loadOnly)
        return;  // the year-to-date workbook wants the balances and nothing else
    MonthRun run;
    if (!loadedOk(side) || !prepareMonth(side, run) || !confirmMonth(side, run)
        || !platform::AskToCloseHeldWorkbooks({run.workbookFile}, &form_) || !writeMonth(side, run))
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
    if (!ReadNumberedVouchers(state_, read, error, MissingStore::NoVouchers)) {
        tell(error);
        return false;
    }
    run.storeDoubts = std::move(read.doubts);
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
    const QString file = side.receivable ? QStringLiteral("上期应收款余额文件") : QStringLiteral("上期应付款余额文件");
    const BalanceFileNames names{
        common::PeriodFolder(platform::ProgramFolder(), state_.ShangQi) + QLatin1Char('/') + QString::fromUtf16(side.file),
        file, QStringLiteral("每个公司"), QString::fromUtf16(side.companyFile), QString::fromUtf16(side.entryItem)};
    const CompanyTable companies = Companies(state_, side.receivable ? CompanySide::YingShou : CompanySide::YingFu);
    std::vector<Doubt> doubts = run.storeDoubts;
    for (Doubt& d : BalanceFileDoubts(names, side.receivable ? yingShouLoad_ : yingFuLoad_,
                                      side.receivable ? YingShouYuEBiao : YingFuYuEBiao, companies.codes, companies.count))
        doubts.push_back(std::move(d));
    if (!run.ledger.leftOut.empty())
        doubts.push_back(leftOutDoubt(side.account, QString::fromUtf16(side.companyFile), run.ledger.leftOut));
    return AcceptDoubts(doubts, &form_);
}

bool ReceivablePayable::writeMonth(const Side& side, MonthRun& run)
{
    KuanMDB& rows = side.receivable ? static_cast<KuanMDB&>(YingShouKuanDB()) : YingFuKuanDB();
    const QString year = QString::number(AccountingYear(state_.BenQi));
    const int month = VoucherMonth(state_.BenQi);
    common::WholeRun whole = wholeRun(side, common::io::FolderOf(run.balanceFile));
    whole.Add(run.oldBalances);
    whole.Add(run.oldWorkbook);
    // A second Ledrin neither runs the same ledger nor settles this run's record meanwhile.
    if (const common::FileStatus locked = whole.Lock(); !locked) {
        tell(locked.error);
        return false;
    }
    std::vector<MDBRow> lines;
    lines.reserve(run.ledger.lines.size());
    for (const FenLeiZhangHang& l : run.ledger.lines)
        lines.push_back({l.DaiHao, l.MingCheng, year, LedgerDateText(l.RiQi), QString::number(l.PingZhengHao),
                         l.JieFang, l.DaiFang});

    // The month's rows, the record, the balance file, the workbook, the commit: a failure undoes
    // what went before; a crash leaves the record, which the next start settles by the digests
    // of the month's stored rows before and after (inside the transaction) that it holds.
    // The balance file counts when its new bytes are in place, also when only the folder's sync
    // failed; that error is told once the run is through.
    QString failure;
    bool recorded = false;
    QByteArray oldRows, newRows;
    DbStatus db = db_.BeginTransaction();
    if (db)
        db = EnsureLookUpIndex(db_, rows.Table());
    if (db)
        db = rows.ReplaceMonth(year, month, lines, oldRows, newRows);
    for (const auto& [name, value] : {std::pair<QByteArray, QByteArray>{"table", rows.Table().toUtf8()},
                                      {"year", year.toUtf8()}, {"month", QByteArray::number(month)},
                                      {"old", oldRows}, {"new", newRows}})
        whole.SetFact(name, value);
    common::FileStatus file;
    if (!db) {
        failure = db.error;
    } else if (recorded = true, file = whole.Begin(); !file) {
        failure = file.error;
    } else if (file = common::WriteGbkLines(run.balanceFile, run.records); !whole.Written(file)) {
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
        if (const QString notes = whole.Finish(); !notes.isEmpty())
            tell(notes);
        return true;
    }
    db_.RollbackTransaction();
    // The workbook too goes back: its save may have failed only after its new bytes were in place.
    if (recorded)
        failure += QLatin1Char('\n') + whole.Undo(QStringLiteral("数据库"));
    tell(failure);
    return false;
}

void ReceivablePayable::RecoverCutOffRuns(const QStringList& keys)
{
    SettleAndTellCutOffRuns(platform::ProgramFolder(), state_.BenQi, &form_,
                            [this](const QString& key, const common::RunRecord& record) { return judgeRun(key, record); },
                            keys);
}

common::RunVerdict ReceivablePayable::judgeRun(const QString& key, const common::RunRecord& record)
{
    using Kind = common::RunVerdict::Kind;
    const Side* side = key == QStringView(YingShouSide.file) ? &YingShouSide
                       : key == QStringView(YingFuSide.file) ? &YingFuSide
                                                             : nullptr;
    if (!side)
        return {};  // a run without a database: its files go back
    bool monthOk = false;
    const QString year = QString::fromUtf8(record.fact("year"));
    const int month = record.fact("month").toInt(&monthOk);
    if (record.fact("table") != QStringView(side->table).toUtf8() || !monthOk || month < 1 || month > 12)
        return {Kind::Restore, QString(), QStringLiteral("，但记录里没有数据库的月份，数据库没有检查")};
    KuanMDB& rows = side->receivable ? static_cast<KuanMDB&>(YingShouKuanDB()) : YingFuKuanDB();
    QByteArray now;
    DbStatus db = db_.ConnectDB();
    if (db)
        db = rows.MonthDigest(year, month, now);
    if (!db)
        return {Kind::Later, QString(), QStringLiteral("现在不能检查数据库：\n%1").arg(db.error)};
    const QByteArray before = record.fact("old");
    const QByteArray after = record.fact("new");
    // The commit came after both files were written: the new rows mean that all is new.
    if (now == after && after != before)
        return {Kind::Complete, QStringLiteral("数据库"), QString()};
    return {Kind::Restore, QString(),
            now == before ? QStringLiteral("，数据库也没有改变")
                          : QStringLiteral("，但数据库中%1年%2月的行已与运行之前不同").arg(year).arg(month)};
}

void ReceivablePayable::MakeBenNianLeiJi()
{
    RecoverCutOffRuns({QString::fromUtf16(YingShouSide.file), QString::fromUtf16(YingFuSide.file)});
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
    if (!platform::AskToCloseHeldWorkbooks({file}, &form_))
        return;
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
    a.RecoverCutOffRuns = [ledgers] { ledgers->RecoverCutOffRuns(); };
}
