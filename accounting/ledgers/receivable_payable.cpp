#include "accounting/ledgers/receivable_payable.h"

#include "accounting/ledgers/company_side.h"
#include "accounting/ledgers/month_ledger.h"
#include "accounting/ledgers/period_vouchers.h"
#include "accounting/ledgers/period_year.h"
#include "accounting/ledgers/year_to_date.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/main_window.h"
#include "common/period.h"
#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/program_folder.h"
#include "platform/workbook.h"
#include "platform/workbook_file_name.h"
#include "platform/workbook_show.h"

struct ReceivablePayable::Side {
    bool receivable;
    int account;
    const char16_t* file;
    const char16_t* templateName;
    const char16_t* workbookName;
};

// The two sides differ only in these.
const ReceivablePayable::Side ReceivablePayable::YingShouSide{true, 122, u"YSK", u"代码/分类账模板应收款.xls",
                                                              u"三栏明细账应收款.xls"};
const ReceivablePayable::Side ReceivablePayable::YingFuSide{false, 204, u"YFK", u"代码/分类账模板应付款.xls",
                                                            u"三栏明细账应付款.xls"};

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
    if (s || s.notFound)  // no balances carried in yet: every company starts from zero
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
    BalanceTable& balances = side.receivable ? YingShouYuEBiao : YingFuYuEBiao;
    if (side.receivable)
        yingShouLoad_ = LoadShangQiYingShou(state_, balances);
    else
        yingFuLoad_ = LoadShangQiYingFu(state_, balances);
    if (form_.YingShouYingFuBenNianLeiJiBol)
        return;  // load-only: the year-to-date workbook wants the balances and nothing else
    MonthRun run;
    if (!loadedOk(side) || !prepareMonth(side, run) || !writeMonth(side, run))
        return;
    const platform::WorkbookStatus shown = platform::OpenInSpreadsheet(run.book.path());
    if (!shown)
        tell(shown.error);
    platform::Processes::Restart();
}

bool ReceivablePayable::prepareMonth(const Side& side, MonthRun& run)
{
    const DbStatus db = db_.ConnectDB();
    if (!db) {
        tell(db.error, QString());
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
    const bool january = IsJanuaryPeriod(state_.BenQi);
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
        const common::FileStatus s = common::TakeSnapshot(file, *old);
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

bool ReceivablePayable::writeMonth(const Side& side, MonthRun& run)
{
    // The database rows, the balance file and the workbook: a failure undoes what went before.
    KuanMDB& rows = side.receivable ? static_cast<KuanMDB&>(YingShouKuanDB()) : YingFuKuanDB();
    const QString year = QString::number(AccountingYear(state_.BenQi));
    DbStatus db = db_.BeginTransaction();
    if (db)
        db = EnsureLookUpIndex(db_, rows.Table());
    if (db) {
        std::vector<MDBRow> lines;
        lines.reserve(run.ledger.lines.size());
        for (const FenLeiZhangHang& l : run.ledger.lines)
            lines.push_back({l.DaiHao, l.MingCheng, year, LedgerDateText(l.RiQi), QString::number(l.PingZhengHao),
                             l.JieFang, l.DaiFang});
        db = rows.InsertRows(lines);
    }
    QString failure;
    if (!db) {
        failure = db.error;
    } else if (const common::FileStatus written = common::WriteGbkLines(run.balanceFile, run.records); !written) {
        failure = written.error;
    } else if (const platform::WorkbookStatus saved = run.book.saveAs(run.workbookFile, platform::SaveFormat::Text);
               !saved) {
        failure = saved.error;
        common::RestoreSnapshot(run.oldBalances);
    } else if (db = db_.CommitTransaction(); !db) {
        failure = db.error;
        common::RestoreSnapshot(run.oldBalances);
        common::RestoreSnapshot(run.oldWorkbook);
    }
    if (failure.isEmpty())
        return true;
    db_.RollbackTransaction();
    tell(failure);
    return false;
}

void ReceivablePayable::MakeBenNianLeiJi()
{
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
        WriteCells(*sheet, BenNianLeiJiCells(shuJu, i, *balances));
    }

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
}
