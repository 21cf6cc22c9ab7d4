// The receivable and payable ledgers at full size: a month of 3000 vouchers, each with a
// receivable and a payable row, over 300 companies a side. The whole receivable run (balances,
// voucher store, ledger, 3000 database insertions in one transaction, balance file, workbook)
// from an empty database each time; then its parts; then the year-to-date read of twelve such
// months (36000 rows) and its grouping; then the saves of the receivable ledger workbook and of a
// year-to-date workbook of about 380,000 cells, each beside the same cells written with
// libxlsxwriter alone, in interleaved rounds (min and median of each).
//   ./build/benchmarks/bench_ledgers -iterations 10
#include "accounting/ledgers/month_ledger.h"
#include "accounting/ledgers/receivable_payable.h"
#include "accounting/ledgers/year_to_date.h"
#include "accounting/statements/voucher_numbers.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/main_window.h"
#include "accounting/workbench/voucher_store.h"
#include "common/numbers.h"
#include "common/period.h"
#include "common/text_file.h"
#include "platform/workbook_file_name.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/program_folder.h"
#include "platform/workbook.h"
#include "platform/workbook_access.h"

#include "library_alone_xlsx.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kVouchers = 3000;
constexpr int kCompanies = 300;
constexpr int kYearRowsPerSide = 31400;  // with the year-to-date lines, about 380,000 cells
// An odd number, so that Median returns the true middle value.
constexpr int kRounds = 9;

// Takes its own copy because sorting reorders the values, and the caller still needs its list for
// the minimum. For nine values it returns index 4, the fifth smallest; for an even count it would
// be the upper of the two middle ones. The list must not be empty.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The starters as they ship.
QString shipped(const QString& name) { return QStringLiteral(QUILLET_SOURCE_DIR "/data/ledrin/代码/") + name; }

// Side letter and four digits padded with zeros: side R and 7 give "R0007". Ledger lines find
// their company by this text, so the balances, the company lists and the voucher rows all build it
// here.
QString code(QChar side, int i) { return QStringLiteral("%1%2").arg(side).arg(i, 4, 10, QLatin1Char('0')); }

}  // namespace

// Times the receivable ledger run, its parts and the year-to-date work on one prepared program
// folder. initTestCase writes templates, balances and vouchers there and builds the window and the
// ledger object that the slots share. The database is the one shared thing that slots change, so
// each slot using it first calls freshDatabase. The slots up to the year's grouping are timed by
// QBENCHMARK; the two workbook saves are timed by compareWithLibraryAlone in a fixed number of
// rounds.
class BenchLedgers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // Must come before the first ProgramPath call, since the paths below are built from this
        // folder.
        platform::SetProgramFolder(dir_.path());
        // A fixed time inside the current period makes the runs independent of the day they are
        // started on.
        platform::Clock::setFixed(QDateTime(QDate(2027, 4, 20), QTime(9, 0)));
        state_.BenQi = QStringLiteral("2027年4月");
        state_.ShangQi = QStringLiteral("2027年3月");
        QDir(dir_.path()).mkpath(QStringLiteral("代码"));
        QDir(dir_.path()).mkpath(state_.BenQi);
        QDir(dir_.path()).mkpath(state_.ShangQi);
        for (const QString& name : {QStringLiteral("分类账模板应收款.xls"), QStringLiteral("应收应付本年累计模板.xls")})
            QVERIFY(QFile::copy(platform::WorkbookFileName(shipped(name)), platform::WorkbookFileName(platform::ProgramPath("代码/" + name))));

        QStringList ysk, yfk;
        // Code and name of a company share the index in their two lists, and its previous balance
        // goes out under the same code. The setup of the vouchers and of the year rows relies on
        // this pairing.
        for (int i = 0; i < kCompanies; ++i) {
            state_.YingShouGongSiDaiHao << code(u'R', i);
            state_.YingShouGongSiMingCheng << QStringLiteral("某某贸易有限公司%1").arg(i);
            state_.YingFuGongSiDaiHao << code(u'P', i);
            state_.YingFuGongSiMingCheng << QStringLiteral("某某供应有限公司%1").arg(i);
            ysk << YingShouYingFuRecordLine({code(u'R', i), "12345.5", "678", "-200.5", state_.YingShouGongSiMingCheng.last()}, false).text();
            yfk << YingShouYingFuRecordLine({code(u'P', i), "500", "12345.5", "-900", state_.YingFuGongSiMingCheng.last()}, false).text();
        }
        state_.YingShouGongSiShu = state_.YingFuGongSiShu = kCompanies;
        QVERIFY(common::WriteGbkLines(platform::ProgramPath(state_.ShangQi + "/YSK"), ysk).ok);
        QVERIFY(common::WriteGbkLines(platform::ProgramPath(state_.ShangQi + "/YFK"), yfk).ok);

        QStringList sr;
        for (int n = 1; n <= kVouchers; ++n) {
            PingZheng v;
            v.LuRuHao = n;
            // Days run from 1 to 31 out of order: vouchers 1, 2 and 3 get 315, 329 and 312.
            v.RiQi = 300 + (n * 7919) % 31 + 1;
            // The cents are padded to two digits: voucher 205 gives "305.05", where plain digits
            // would give "305.5", another amount.
            const QString amount = QStringLiteral("%1.%2").arg(100 + n % 9000).arg(n % 100, 2, 10, QLatin1Char('0'));
            // One receivable row (122) and one payable row (204) in each voucher, two debits
            // against two credits of the same amount. 37 and 53 share no factor with 300, so the
            // 3000 vouchers give each company exactly ten rows a side; voucher 1 goes to R0037 and
            // P0053.
            v.Hang = {{"122", "应收账款", amount, "", code(u'R', (n * 37) % kCompanies)},
                      {"501", "主营业务收入", "", amount, ""},
                      {"102", "银行存款", amount, "", ""},
                      {"204", "应付账款", "", amount, code(u'P', (n * 53) % kCompanies)}};
            // Two rows a side carry the amount, so voucher 1 with 101.01 has 202.02 as both
            // totals.
            v.JieFangZongJi = v.DaiFangZongJi = 2 * common::LeadingNumber(amount);
            QStringList lines;
            QVERIFY(VoucherStore::FormatVoucher(v, lines).isEmpty());
            sr << lines;
        }
        QVERIFY(common::WriteGbkLines(platform::ProgramPath(state_.BenQi + "/SR"), sr).ok);
        // The slots work on the vouchers as the store returns them, not on those built above. A
        // read stops at the first malformed voucher and returns the ones before it, so the count
        // shows that all got through.
        vouchers_ = VoucherStore::Current(state_).Read().vouchers;
        QCOMPARE(int(vouchers_.size()), kVouchers);
        FillPingZhengHaoBiao(state_, vouchers_);

        // The ledger object is built on the window, so the window comes first here and goes last
        // in cleanupTestCase.
        form_ = std::make_unique<Form1>(state_);
        ledgers_ = std::make_unique<ReceivablePayable>(*form_, state_);
    }

    void cleanupTestCase()
    {
        // The ledger object goes before the window it was built on, and both go before the program
        // folder is set back.
        ledgers_.reset();
        form_.reset();
        platform::SetProgramFolder(QString());
        platform::Clock::reset();
    }

    // The run as the menu item starts it after the silent pass, from an empty database each time.
    void wholeReceivableRun()
    {
        // These stand in for processes, desktop and dialogs while the run is timed. The checks
        // below expect a run without a single dialog that ended up asking for a restart.
        platform::CapturedProcesses processes;
        platform::CapturedDesktop desktop;
        platform::ScriptedDialogs dialogs;
        // The database is replaced inside the timing because every run inserts the same 3000 rows,
        // which would otherwise pile up from pass to pass. The time therefore includes copying the
        // file.
        QBENCHMARK {
            freshDatabase();
            ledgers_->MakeYingShouMingXiZhang();
        }
        QVERIFY(dialogs.records().isEmpty());
        QVERIFY(processes.restarts > 0);
    }

    void buildLedger()
    {
        // Loading the previous balances is part of this time, since receivableLedger does it on
        // each call. One 122 row per voucher makes one ledger line per voucher.
        QBENCHMARK {
            QCOMPARE(int(receivableLedger().lines.size()), kVouchers);
        }
    }

    void insertMonthInOneTransaction()
    {
        // The ledger is built before the timing, so only the file copy, the index and the
        // insertions count.
        const MonthLedger l = receivableLedger();
        QBENCHMARK {
            freshDatabase();
            insertMonth(l, QStringLiteral("2027"));
        }
    }

    void fillAndSaveWorkbook()
    {
        // Each pass opens the template again, so it starts from the template's own cells, and
        // saves over the same bench file.
        const MonthLedger l = receivableLedger();
        QBENCHMARK {
            platform::Workbook book;
            QVERIFY(platform::Workbook::Open(platform::WorkbookFileName(platform::ProgramPath("代码/分类账模板应收款.xls")), book).ok);
            WriteCells(*book.sheet(u"sheet1"), l.cells);
            QVERIFY(book.saveAs(platform::WorkbookFileName(platform::ProgramPath(state_.BenQi + "/bench.xls"))).ok);
        }
    }

    // Twelve months of receivable lines (36000 rows) read back and grouped by company.
    void seekAndGroupAYear()
    {
        const MonthLedger l = receivableLedger();
        BalanceTable balances;
        QVERIFY(LoadShangQiYingShou(state_, balances).ok);
        freshDatabase();
        // One transaction spans all twelve months, so insertMonth is told not to open its own; the
        // commit after the loop writes the year as a whole.
        QVERIFY(ledgers_->Database().BeginTransaction().ok);
        for (int month = 1; month <= 12; ++month) {
            MonthLedger m = l;
            // Moves the line to another month and keeps its day: 315 becomes 115 in month 1 and
            // 1215 in month 12.
            for (FenLeiZhangHang& line : m.lines)
                line.RiQi = month * 100 + line.RiQi % 100;
            insertMonth(m, QStringLiteral("2027"), false);
        }
        QVERIFY(ledgers_->Database().CommitTransaction().ok);
        std::vector<MDBRow> shuJu;
        qint32 n = 0;
        QBENCHMARK {
            QVERIFY(ledgers_->YingShouKuanDB().SeekMDB(shuJu, n).ok);
            const std::vector<SheetCell> cells = BenNianLeiJiCells(shuJu, n, balances);
            QVERIFY(!cells.empty());
        }
        // The count comes from the last read; each pass only reads, so it stays at twelve months
        // of 3000 rows.
        QCOMPARE(n, 12 * kVouchers);
    }

    void saveReceivableWorkbook()
    {
        // Filled once, because the comparison saves the same cells in every round.
        platform::Workbook book;
        QVERIFY(platform::Workbook::Open(platform::WorkbookFileName(platform::ProgramPath("代码/分类账模板应收款.xls")), book).ok);
        WriteCells(*book.sheet(u"sheet1"), receivableLedger().cells);
        compareWithLibraryAlone(book);
    }

    // Both sides of a year-to-date workbook as the year-end run fills it.
    void saveYearToDateWorkbook()
    {
        platform::Workbook book;
        QVERIFY(platform::Workbook::Open(platform::WorkbookFileName(platform::ProgramPath("代码/应收应付本年累计模板.xls")), book).ok);
        BalanceTable receivable, payable;
        QVERIFY(LoadShangQiYingShou(state_, receivable).ok);
        QVERIFY(LoadShangQiYingFu(state_, payable).ok);
        const auto side = [&](QChar letter, const QStringList& names, const BalanceTable& balances) {
            // The grouping takes its rows from index 1, as the database read delivers them, so an
            // empty row fills index 0. The count passed along is therefore kYearRowsPerSide and
            // not rows.size(), which is one more.
            std::vector<MDBRow> rows(1);  // rows 1..n
            for (int i = 0; i < kYearRowsPerSide; ++i) {
                const int company = (i * 37) % kCompanies;
                const QString amount = QStringLiteral("%1.%2").arg(100 + i % 9000).arg(i % 100, 2, 10, QLatin1Char('0'));
                // The fields stand in the order insertMonth uses: code, name, year, date, voucher
                // number, debit, credit. Row 13 is dated 214; days stop at 28, so they exist in
                // every month. Receivable amounts go to the debit, payable ones to the credit.
                rows.push_back({code(letter, company), names.at(company), QStringLiteral("2027"),
                                LedgerDateText(100 * (1 + i % 12) + 1 + i % 28), QString::number(1 + i % 3000),
                                letter == u'R' ? amount : QString(), letter == u'R' ? QString() : amount});
            }
            return BenNianLeiJiCells(rows, kYearRowsPerSide, balances);
        };
        WriteCells(*book.sheet(u"应收账款"), side(u'R', state_.YingShouGongSiMingCheng, receivable));
        WriteCells(*book.sheet(u"应付账款"), side(u'P', state_.YingFuGongSiMingCheng, payable));
        compareWithLibraryAlone(book);
    }

private:
    // Saves the workbook with our writer and with libxlsxwriter alone, in turn, and prints the
    // times of each.
    void compareWithLibraryAlone(platform::Workbook& book)
    {
        // Counts the cells the sheets actually hold, over all sheets, not the area they span.
        qsizetype cells = 0;
        for (int i = 0; i < book.sheetCount(); ++i)
            for (const auto& [r, row] : platform::SheetAccess::rows(*book.sheetAt(i)))
                cells += qsizetype(row.cells.size());
        const QString ours = platform::ProgramPath(state_.BenQi + "/ours.xlsx");
        const QString alone = platform::ProgramPath(state_.BenQi + "/alone.xlsx");
        std::vector<double> oursMs, aloneMs;
        // The two writers take turns within a round, so a slow spell of the machine falls on both
        // rather than on one. Each writer saves over its own file from the round before.
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer t;
            t.start();
            QVERIFY(book.saveAs(ours).ok);
            oursMs.push_back(double(t.nsecsElapsed()) / 1e6);
            // Restarted after the first time has been stored, so the storing counts for neither
            // writer.
            t.restart();
            QVERIFY(bench::SaveWithLibraryAlone(book, alone));
            aloneMs.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        // The times are only printed; no limit is checked. A ratio above 1 means that our save
        // took longer: medians of 30 ms and 20 ms give 1.50.
        qInfo("%lld cells: our save min %.1f ms median %.1f ms; libxlsxwriter alone min %.1f ms median %.1f ms; "
              "ratio of medians %.2f",
              qlonglong(cells), *std::min_element(oursMs.begin(), oursMs.end()), Median(oursMs),
              *std::min_element(aloneMs.begin(), aloneMs.end()), Median(aloneMs), Median(oursMs) / Median(aloneMs));
    }

    // The month's receivable ledger over the previous period's balances.
    MonthLedger receivableLedger()
    {
        // The balances are loaded again on every call, so callers that do not want this in their
        // time call it before QBENCHMARK.
        BalanceTable balances;
        LoadShangQiYingShou(state_, balances);
        return BuildMonthLedger(state_, 122, state_.YingShouGongSiDaiHao, state_.YingShouGongSiMingCheng, kCompanies,
                                balances, vouchers_);
    }

    void freshDatabase()
    {
        // The connection is closed before its file is replaced, so that nothing goes on using the
        // old database. QFile::copy does not overwrite, hence the removal first; its result is not
        // checked because the first call finds no file.
        ledgers_->Database().CloseDB();
        const QString db = platform::ProgramPath(MdbConnection::kRelativePath);
        QFile::remove(db);
        QVERIFY(QFile::copy(shipped(QStringLiteral("应收应付汇总.mdb")), db));
        // The copy takes over the permissions of the shipped file, which may be read-only, while
        // the insertions need to write.
        QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // Inserts all lines of one month in a single InsertRows call. With ownTransaction false the
    // caller must already have begun a transaction and commits it itself.
    void insertMonth(const MonthLedger& l, const QString& year, bool ownTransaction = true)
    {
        MdbConnection& db = ledgers_->Database();
        if (ownTransaction)
            QVERIFY(db.BeginTransaction().ok);
        // Makes sure of the index before the rows go in, inside the same transaction.
        QVERIFY(EnsureLookUpIndex(db, QStringLiteral("应收款")).ok);
        std::vector<MDBRow> rows;
        for (const FenLeiZhangHang& line : l.lines)
            rows.push_back({line.DaiHao, line.MingCheng, year, LedgerDateText(line.RiQi),
                            QString::number(line.PingZhengHao), line.JieFang, line.DaiFang});
        QVERIFY(ledgers_->YingShouKuanDB().InsertRows(rows).ok);
        if (ownTransaction)
            QVERIFY(db.CommitTransaction().ok);
    }

    QTemporaryDir dir_;
    LedrinState state_;
    std::vector<PingZheng> vouchers_;
    std::unique_ptr<Form1> form_;
    std::unique_ptr<ReceivablePayable> ledgers_;
};

QTEST_MAIN(BenchLedgers)
#include "bench_ledgers.moc"
