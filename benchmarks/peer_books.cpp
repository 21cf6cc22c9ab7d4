// peer_books DIR: writes the books the whole-run comparisons with ledger and hledger use
// (peer_runs.sh), each also as a journal those programs read:
//   DIR/ledrin   Ledrin's program folder: the shipped code tables, 300 receivable and 300
//                payable companies, the previous period's PHB, YSK and YFK, and twelve months of
//                3000 vouchers each (2027年1月 to 2027年12月; each voucher: a receivable row, a
//                payable row and two rows over the chart)
//   DIR/statements.ledger   the vouchers of 2027年4月 (March's) over the opening balances
//   DIR/year.ledger         the year's vouchers
//   DIR/stockel  Stockel's program folder: 2000 items, and May's opening stock, purchases and
//                consumption of 2000 lines each
//   DIR/stockel.ledger      those lines as postings
#include "accounting/statements/phb_file.h"
#include "accounting/workbench/code_tables.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_store.h"
#include "accounting/ledgers/balance_files.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/item_table.h"
#include "inventory/entry/month_files.h"
#include "inventory/entry/stockel_state.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/workbook.h"
#include "tests/support/test_files.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// For each period folder: 3000 vouchers of four rows over twelve folders make 36000 vouchers and
// 144000 rows.
constexpr int kVouchers = 3000;
// For each side, receivable and payable. It is also the modulus that picks a voucher's company, so
// the numbers run from 0 to 299.
constexpr int kCompanies = 300;

// The result is false in every case, so a caller can report and give up in one return statement.
bool fail(const QString& why)
{
    std::fprintf(stderr, "peer_books: %s\n", qUtf8Printable(why));
    return false;
}

// The program's shipped tables, as the install lays them out.
bool copyTables(const QString& from, const QString& to)
{
    return testfiles::CopyTree(from, to) || fail(QStringLiteral("cannot copy %1").arg(from));
}

// The number is padded to four digits: side R and 7 give R0007.
QString company(QChar side, int i) { return QStringLiteral("%1%2").arg(side).arg(i, 4, 10, QLatin1Char('0')); }

// A journal posting: the account named by its code, the amount in cents.
QString posting(const QString& account, qint64 cents)
{
    // The sign is taken off before the division, because -5 / 100 is 0 and would lose it; -5 cents
    // comes out as -0.05. The two spaces after the account matter too, since the journal format
    // ends an account name there.
    const qint64 magnitude = std::abs(cents);
    return QStringLiteral("    %1  %2%3.%4\n")
        .arg(account, cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

bool writeText(const QString& path, const QString& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0;
}

// Builds the program's files and the two journals from the same figures in one pass, so that both
// sides of a comparison hold equal amounts. The code tables are copied first, then the program
// folder is set, and LoadDaiMa then fills the chart that the balances and vouchers below draw on.
bool ledrinBooks(const QString& dir)
{
    const QString folder = dir + QStringLiteral("/ledrin");
    if (!copyTables(QStringLiteral(QUILLET_SOURCE_DIR "/data/ledrin/代码"), folder + QStringLiteral("/代码")))
        return false;
    platform::SetProgramFolder(folder);
    LedrinState state;
    if (!LoadDaiMa(state))
        return fail(QStringLiteral("no chart"));

    // Companies, and their balances carried into January.
    QStringList receivable, payable, ysk, yfk;
    // Each receivable company starts with 1000 and each payable one with -800. The code is padded
    // to ten columns before the name, so R0000 is followed by five spaces, and the same code and
    // name go into both the company table and the balance line.
    for (int i = 0; i < kCompanies; ++i) {
        const QString r = company(u'R', i);
        const QString p = company(u'P', i);
        receivable << r.leftJustified(10) + QStringLiteral("某某贸易有限公司%1").arg(i);
        payable << p.leftJustified(10) + QStringLiteral("某某供应有限公司%1").arg(i);
        ysk << YingShouYingFuRecordLine({r, "", "", "1000", QStringLiteral("某某贸易有限公司%1").arg(i)}, false).text();
        yfk << YingShouYingFuRecordLine({p, "", "", "-800", QStringLiteral("某某供应有限公司%1").arg(i)}, false).text();
    }
    const QString codes = folder + QStringLiteral("/代码/");
    const QString december = folder + QStringLiteral("/2026年12月");
    QDir().mkpath(december);
    if (!common::WriteGbkLines(codes + QStringLiteral("公司代码_应收款"), receivable)
        || !common::WriteGbkLines(codes + QStringLiteral("公司代码_应付款"), payable)
        || !common::WriteGbkLines(december + QStringLiteral("/YSK"), ysk)
        || !common::WriteGbkLines(december + QStringLiteral("/YFK"), yfk))
        return fail(QStringLiteral("cannot write the company tables"));

    // April's opening balances: every account a debit, one credit balancing them.
    QStringList phb;
    QString opening = QStringLiteral("2027/03/01 期初\n");
    // Sums the debits in whole cents, so that the balancing credit is exact.
    qint64 total = 0;
    for (int i = 1; i <= state.KeMuShu; ++i) {
        // Gives each account a different balance: the first gets 101357 cents, or 1013.57, and the
        // second 1027.14.
        const qint64 cents = 100000 + i * 1357;
        total += cents;
        phb << PHBLine(QString::number(state.KeMuDaiHao[size_t(i)]), state.KeMuMingCheng[i], cents / 100.0, 0).text();
        opening += posting(QString::number(state.KeMuDaiHao[size_t(i)]), cents);
    }
    // The credit equals the sum of all the debits above. In PHB it stands as a positive figure in
    // the last column, in the journal as a negative posting, which brings the opening entry to
    // zero.
    phb << PHBLine(QStringLiteral("301"), QStringLiteral("实收资本"), 0, total / 100.0).text();
    opening += posting(QStringLiteral("301"), -total) + QLatin1Char('\n');
    const QString march = folder + QStringLiteral("/2027年3月");
    QDir().mkpath(march);
    if (!common::WriteGbkLines(march + QStringLiteral("/PHB"), phb))
        return fail(QStringLiteral("cannot write PHB"));

    // Each period folder holds the vouchers of the month before it (of December in 2027年1月).
    QString year, statementsMonth;
    // Runs on through all the months without being reset, so the vouchers keep moving along the
    // chart.
    int account = 0;
    for (int month = 1; month <= 12; ++month) {
        QStringList sr;
        const int voucherMonth = month == 1 ? 12 : month - 1;
        for (int n = 1; n <= kVouchers; ++n) {
            PingZheng v;
            v.LuRuHao = n;
            // Month times 100 plus a day from 1 to 28, which exists in every month. For n = 1,
            // 7919 % 28 is 23, so a March voucher gets 324. As 7919 and 28 share no factor, 28
            // vouchers in a row fall on 28 different days.
            v.RiQi = voucherMonth * 100 + 1 + (n * 7919) % 28;
            // Amounts in cents that vary with voucher and month: n = 1 in the folder of month 4
            // gives a = 10041 and b = 5057, that is 100.41 and 50.57.
            const qint64 a = 10000 + (n * 37 + month) % 900000;
            const qint64 b = 5000 + (n * 53 + month) % 700000;
            // Takes the next two accounts of the chart, counted from 1, and starts again at the
            // first after the last.
            const int k1 = 1 + (account++ % state.KeMuShu);
            const int k2 = 1 + (account++ % state.KeMuShu);
            const auto amount = [](qint64 cents) { return common::FormatMask(cents / 100.0, u".00"); };
            // Two balanced pairs: a is debited to 122 and credited to the first account, b is
            // debited to the second and credited to 204. The multipliers 37 and 53 share no factor
            // with 300, so in a month each company is used ten times on its side; voucher 1 takes
            // R0037 and P0053.
            v.Hang = {{"122", "应收账款", amount(a), "", company(u'R', (n * 37) % kCompanies)},
                      {QString::number(state.KeMuDaiHao[size_t(k1)]), state.KeMuMingCheng[k1], "", amount(a), ""},
                      {QString::number(state.KeMuDaiHao[size_t(k2)]), state.KeMuMingCheng[k2], amount(b), "", ""},
                      {"204", "应付账款", "", amount(b), company(u'P', (n * 53) % kCompanies)}};
            // Both totals are a + b because each pair balances; for the amounts 100.41 and 50.57
            // they are 150.98.
            v.JieFangZongJi = v.DaiFangZongJi = (a + b) / 100.0;
            QStringList lines;
            // An empty string means success; otherwise it holds the reason, which is passed on to
            // fail.
            if (const QString why = VoucherStore::FormatVoucher(v, lines); !why.isEmpty())
                return fail(why);
            sr << lines;
            // The same four rows as journal postings, debits positive and credits negative,
            // summing to zero. The company becomes a sub-account, such as 122:R0037. Month 12
            // occurs just in the first folder, hence its year 2026.
            const QString entry = QStringLiteral("%1/%2/%3 V%4\n")
                                      .arg(voucherMonth == 12 ? 2026 : 2027)
                                      .arg(voucherMonth, 2, 10, QLatin1Char('0'))
                                      .arg(v.Day(), 2, 10, QLatin1Char('0'))
                                      .arg(n)
                                  + posting(QStringLiteral("122:") + v.Hang[0].GongSiDaiHao, a)
                                  + posting(v.Hang[1].DaiHao, -a) + posting(v.Hang[2].DaiHao, b)
                                  + posting(QStringLiteral("204:") + v.Hang[3].GongSiDaiHao, -b) + QLatin1Char('\n');
            year += entry;
            // The folder of month 4 holds March's vouchers, which belong with the opening entry
            // dated 2027/03/01.
            if (month == 4)
                statementsMonth += entry;
        }
        const QString period = folder + QStringLiteral("/2027年%1月").arg(month);
        QDir().mkpath(period);
        if (!common::WriteGbkLines(period + QStringLiteral("/SR"), sr))
            return fail(QStringLiteral("cannot write SR"));
    }
    // The opening entry goes ahead of the month's vouchers; the year's journal has no opening
    // balances.
    return writeText(dir + QStringLiteral("/statements.ledger"), opening + statementsMonth)
           && writeText(dir + QStringLiteral("/year.ledger"), year);
}

// Fills the item table, then three detail files with their journal. It points the program folder
// at its own directory, replacing the one ledrinBooks set, so the two must not be interleaved.
bool stockelBooks(const QString& dir)
{
    const QString folder = dir + QStringLiteral("/stockel");
    if (!copyTables(QStringLiteral(QUILLET_SOURCE_DIR "/data/stockel/代码"), folder + QStringLiteral("/代码")))
        return false;
    platform::SetProgramFolder(folder);
    stockel::StockelState state;
    state.BenQi = QStringLiteral("2024年5月");
    state.ShangQi = QStringLiteral("2024年4月");
    state.XiaQi = QStringLiteral("2024年6月");
    for (const QString& month : {state.BenQi, state.ShangQi, state.XiaQi})
        for (const char* sub : {"明细", "结果", "报表"})
            QDir(folder).mkpath(month + QLatin1Char('/') + QString::fromUtf8(sub));
    platform::Workbook items = stockel::EmptyItemWorkbook();
    platform::Sheet& sheet = *items.sheetAt(0);
    // Items count from 1 both in the state and in their codes, P00001 onwards. On the sheet item i
    // goes to row i + 1, which leaves the first row as EmptyItemWorkbook made it.
    for (int i = 1; i <= stockel::kMaxRows; ++i) {
        const QString code = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
        state.BaoJiaRows[size_t(i)] = {QString::number(i), code, QStringLiteral("不锈钢螺丝"), QStringLiteral("个")};
        sheet.cell(i + 1, 1).setNumber(i);
        sheet.cell(i + 1, 2).setText(code);
        sheet.cell(i + 1, 3).setText(QStringLiteral("不锈钢螺丝"));
        sheet.cell(i + 1, 4).setText(QStringLiteral("个"));
    }
    state.BaoJiaCount = stockel::kMaxRows;
    if (!items.saveAs(stockel::BaoJiaWorkbookPath()))
        return fail(QStringLiteral("cannot write the item workbook"));

    // For each file, the base quantity of its lines and the account its journal postings are set
    // against.
    const struct {
        stockel::MonthFile file;
        double quantity;
        const char* account;
    } details[] = {{stockel::MonthFile::MingXiSYJC, 7.5, "opening"},
                   {stockel::MonthFile::MingXiBYGR, 12.25, "purchases"},
                   {stockel::MonthFile::MingXiBYHY, 9.125, "consumption"}};
    platform::ScriptedDialogs dialogs;
    QString journal;
    for (const auto& d : details) {
        // One element more than there are rows, since lines are numbered from 1 and element 0
        // stays unfilled.
        stockel::KuCunTable lines(stockel::kMaxRows + 1);
        for (int j = 1; j <= stockel::kMaxRows; ++j) {
            const stockel::BaoJiaHang& item = state.BaoJiaRows[size_t((j * 7) % (stockel::kMaxRows / 2) + 1)];
            const double quantity = d.quantity + j % 5;
            const qint64 cents = qRound64(quantity * 330);
            lines[size_t(j)] = {QString::number(j), item.Daihao, item.MingCheng, item.DanWei, QString::number(quantity),
                                QStringLiteral("3.3"), QString::number(cents / 100.0, 'f', 2), QStringLiteral("0.56"),
                                QString::number(j)};
            journal += QStringLiteral("2024/05/%1 %2\n").arg(1 + j % 28, 2, 10, QLatin1Char('0')).arg(d.account)
                       + posting(QStringLiteral("stock:") + item.Daihao, cents)
                       + posting(QString::fromLatin1(d.account), -cents) + QLatin1Char('\n');
        }
        // Given anew before each of the three writes, so that a message shown by the write finds
        // an answer with nobody at the screen.
        dialogs.answer(platform::Answer::Ok);
        if (!stockel::ShuChuMingXi(state, lines, stockel::MonthFilePath(state.BenQi, d.file), stockel::kMaxRows))
            return fail(QStringLiteral("cannot write the detail files"));
    }
    return writeText(dir + QStringLiteral("/stockel.ledger"), journal);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: peer_books DIR\n");
        return 1;
    }
    // Made absolute once, so every path built from it below is absolute too.
    const QString dir = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    // A directory with anything in it is refused, so new books are not mixed with older ones; a
    // missing or empty one is accepted. As fail returns false, this exits with 1.
    if (QDir(dir).exists() && !QDir(dir).isEmpty())
        return fail(QStringLiteral("%1 is not empty").arg(dir)) ? 0 : 1;
    QDir().mkpath(dir);
    // Stockel's books are begun only after Ledrin's have succeeded, and the exit code is 0 when
    // both did.
    return ledrinBooks(dir) && stockelBooks(dir) ? 0 : 1;
}
