// The four opening-balance windows driven from the keyboard, offscreen: the trial balance
// (BeQiYuE), the receivable and payable companies (YingShouKuan, YingShouKuanYFK) and the detail
// ledger (YingShouKuanMXZ).
#include "accounting/ledgers/ying_shou_kuan.h"
#include "accounting/ledgers/ying_shou_kuan_mxz.h"
#include "accounting/statements/be_qi_yu_e.h"
#include "accounting/workbench/code_tables.h"
#include "accounting/workbench/ledrin_state.h"
#include "platform/dialogs.h"
#include "entry_test_support.h"
#include "test_support.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <memory>

using namespace entrytest;
using namespace ledrintest;
using platform::Answer;

namespace {

// One value for each window under test. YingShou and YingFu open the same class, YingShouKuan,
// with a different CompanySide.
enum class Kind { BeQiYuE, YingShou, YingFu, MingXi };

// The period before the one being worked on, which init sets to April. The opening balances are
// written to this period's folder.
const QString kShangQi = QStringLiteral("2027年3月");

// The codes overlap on purpose for the prefix look-up: 1 begins four of them, 101 also begins
// 10101, while 102 and 299 begin no other. Changing a code here changes which rows complete and
// where the focus goes.
const QString kChart = QStringLiteral(
    " 101      现金\r\n"
    " 102      银行存款\r\n"
    " 1001     库存商品\r\n"
    " 10101    现金分户\r\n"
    " 299      销项税额\r\n");
// A01 is the one code under A, so a single letter completes it. B1 also begins B10, and its name
// holds a blank, which the list click must keep. c05 is in lower case and is not found by typing.
const QString kYingShou = QStringLiteral(
    "A01       甲公司\r\n"
    "B1        丙 公司\r\n"
    "B10       丁公司\r\n"
    "c05       小写公司\r\n");
const QString kYingFu = QStringLiteral("P01       戊公司\r\n");
// 5001 and 5002 share three digits, so they complete at the fourth. 129 is the one code that
// begins with 1, so its first digit is enough.
const QString kKeMu = QStringLiteral(
    "5001      办公费\r\n"
    "5002      差旅费\r\n"
    "129       其他应收款\r\n");

// The records are fixed columns with the text at the right: sp(7) + "101" fills the ten bytes of a
// code, and sp(16) + "5.00" the twenty of an amount.
QByteArray sp(int n) { return QByteArray(n, ' '); }

// The name of the file in the period folder that the window reads when it opens and writes when it
// saves.
QString fileOf(Kind kind)
{
    switch (kind) {
    case Kind::BeQiYuE: return QStringLiteral("PHB");
    case Kind::YingShou: return QStringLiteral("YSK");
    case Kind::YingFu: return QStringLiteral("YFK");
    case Kind::MingXi: return QStringLiteral("MXZ");
    }
    // Reached just for a value outside the enum; the four cases above return.
    return QString();
}

// Column of a window's name box and of its i-th amount box.
int nameColumn(Kind kind) { return kind == Kind::BeQiYuE ? int(BeQiYuE::Name) : int(BalanceEntry::MingCheng); }
// In the trial balance the name stands between code and amounts, so i = 1 gives column 3, the
// credit. In the other windows the amounts are columns 1 to 3 and the name follows in column 4.
int amountColumn(Kind kind, int i)
{
    return (kind == Kind::BeQiYuE ? int(BeQiYuE::Debit) : int(BalanceEntry::JieFangLeiJi)) + i;
}

// Keys as the bookkeeper types them: "\n" Enter, "\t" Tab, "\b" Backspace, "\x7f" Delete, every
// other character itself.
void typeKeys(const QString& keys)
{
    // The characters go in one at a time because the windows look the code up after each: a
    // completion or a move of the focus caused by one character decides where the next one lands.
    for (QChar ch : keys) {
        if (ch == QLatin1Char('\n'))
            key(Qt::Key_Return);
        else if (ch == QLatin1Char('\b'))
            key(Qt::Key_Backspace);
        else if (ch == QChar(0x7f))
            key(Qt::Key_Delete);
        else if (ch == QLatin1Char('\t'))
            key(Qt::Key_Tab);
        else
            type(QString(ch));
    }
}

// A box by column first and then row, both from 0, so {0, 1} is the code box of the second row.
// The windows' messages count rows from 1 and call that row 2.
struct Cell {
    int column = 0;
    int row = 0;
};

}  // namespace

// Lets QTest::addColumn and QFETCH carry the two types. The macro has to stand at global scope,
// outside the unnamed namespace that holds them.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Cell)

class TestBalanceEntry : public QObject, WindowBench {
    Q_OBJECT

    std::unique_ptr<BalanceEntry> w_;
    // file() builds its path from this, so a test that writes the file before open() must set it
    // first.
    Kind kind_ = Kind::BeQiYuE;

    BalanceEntry& w() { return *w_; }
    QString file() const { return folder_->path(kShangQi + QLatin1Char('/') + fileOf(kind_)); }
    QLineEdit* box(int column, int row) { return w().Box(column, row); }
    QLineEdit* box(Cell c) { return box(c.column, c.row); }

    // The window reads its file as it opens, to fill the display row. A file that should be seen
    // there must be written before this call.
    void open(Kind kind)
    {
        kind_ = kind;
        switch (kind) {
        case Kind::BeQiYuE: w_ = std::make_unique<BeQiYuE>(*state_); break;
        case Kind::YingShou: w_ = std::make_unique<YingShouKuan>(*state_, CompanySide::YingShou); break;
        case Kind::YingFu: w_ = std::make_unique<YingShouKuan>(*state_, CompanySide::YingFu); break;
        case Kind::MingXi: w_ = std::make_unique<YingShouKuanMXZ>(*state_); break;
        }
        QVERIFY(showActive(w()));
    }

    // The texts from left to right, so an expected list follows the window's own column order:
    // four texts for the trial balance and five for the others.
    QStringList rowTexts(int row)
    {
        QStringList out;
        for (int c = 0; c < w().ColumnCount(); ++c)
            out << box(c, row)->text();
        return out;
    }

    // Looks at the entry rows alone. The display row is not among them, so this can be true while
    // that row shows the record just saved.
    bool entryRowsEmpty()
    {
        for (int r = 0; r < EntrySheet::EntryRows; ++r)
            for (const QString& t : rowTexts(r))
                if (!t.isEmpty())
                    return false;
        return true;
    }

private slots:
    // The period folder and the four code tables must be on disk before LoadCodeTables reads them.
    // No balance file is made here, so a test starts without one unless it writes its own.
    void init()
    {
        openBench();
        QDir(folder_->path(QString())).mkpath(kShangQi);
        writeAll(folder_->code(QStringLiteral("DaiMa")), gbk(kChart));
        writeAll(folder_->code(QStringLiteral("公司代码_应收款")), gbk(kYingShou));
        writeAll(folder_->code(QStringLiteral("公司代码_应付款")), gbk(kYingFu));
        writeAll(folder_->code(QStringLiteral("公司代码_科目")), gbk(kKeMu));
        // This title heads the success box, while refusals and questions are headed 提示. The
        // expected texts in the tests tell the two apart by it.
        platform::SetProgramTitle(QStringLiteral("Fenmark"));
        state_->BenQi = QStringLiteral("2027年4月");
        state_->ShangQi = kShangQi;
        QVERIFY(LoadCodeTables(*state_));
    }

    void cleanup()
    {
        closeBench(w_);
    }

    // The payable window differs from the receivable one in object name, caption and size but has
    // the same headings, though one class makes both.
    void design_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("headings");
        QTest::newRow("trial balance") << Kind::BeQiYuE << "BeQiYuE" << "上期余额" << QSize(472, 337)
                                       << QStringList{"代号", "科目", "借方", "贷方"};
        QTest::newRow("receivable") << Kind::YingShou << "YingShouKuan" << "应收款" << QSize(603, 341)
                                    << QStringList{"公司代号", "借方累计", "贷方累计", "上月余额", "公司名称"};
        QTest::newRow("payable") << Kind::YingFu << "YingShouKuanYFK" << "Form6" << QSize(605, 343)
                                 << QStringList{"公司代号", "借方累计", "贷方累计", "上月余额", "公司名称"};
        QTest::newRow("detail ledger") << Kind::MingXi << "YingShouKuanMXZ" << "Form7" << QSize(603, 341)
                                       << QStringList{"代号", "借方累计", "贷方累计", "上月余额", "科  目"};
    }
    // Names, captions, sizes, headings; the name and display boxes never take the focus.
    void design()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(QStringList, headings);
        open(kind);
        QCOMPARE(w().objectName(), name);
        QCOMPARE(w().windowTitle(), caption);
        QCOMPARE(w().size(), size);
        QCOMPARE(w().Label1()->text(), QStringLiteral("最后输入项目"));
        QVERIFY(!w().List1()->isVisible());
        QCOMPARE(w().List1()->focusPolicy(), Qt::NoFocus);
        // The display boxes are disabled in every column. In the entry rows it is the name box
        // alone, since the window fills the name from the code.
        for (int c = 0; c < w().ColumnCount(); ++c) {
            QVERIFY(!w().DisplayBox(c)->isEnabled());
            QCOMPARE(box(c, 0)->isEnabled(), c != nameColumn(kind));
        }
        // The headings are looked for among all the labels, so their order and position are not
        // tested. QVERIFY2 names the one that is missing.
        QStringList shown;
        for (QLabel* l : w().findChildren<QLabel*>())
            shown << l->text();
        for (const QString& h : headings)
            QVERIFY2(shown.contains(h), qPrintable(h));
        QCOMPARE(focus(), box(0, 0));
    }

    // Each row types into the first code box and then checks the list, the code, the name and the
    // focus. With several candidates the text stays as typed; with a single one the code and the
    // name are filled in and the list is hidden.
    void lookUp_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("focusColumn");
        // Stands for a list that is not visible. An empty QStringList means something else: the
        // list is open but offers nothing.
        const QStringList hidden{"<hidden>"};
        QTest::newRow("account prefix") << Kind::BeQiYuE << "1"
                                        << QStringList{"101  现金", "102  银行存款", "1001  库存商品", "10101  现金分户"}
                                        << "1" << "" << 0;
        // The completion of an account moves the focus from the code to the debit. In the company
        // and detail windows the focus stays in the code box, hence the 0 in their rows.
        QTest::newRow("account, one candidate: on to the debit")
            << Kind::BeQiYuE << "102" << hidden << "102" << "银行存款" << amountColumn(Kind::BeQiYuE, 0);
        // A whole code is still a prefix: 101 also begins 10101, so two candidates remain and
        // nothing is filled in. Enter settles it, as enter_data shows.
        QTest::newRow("account that begins another") << Kind::BeQiYuE << "101"
                                                     << QStringList{"101  现金", "10101  现金分户"} << "101" << "" << 0;
        // The letter is matched as upper case, but the box keeps the typed b1 while two codes are
        // possible.
        QTest::newRow("company, two candidates") << Kind::YingShou << "b1" << QStringList{"B1  丙 公司", "B10  丁公司"}
                                                 << "b1" << "" << 0;
        QTest::newRow("company, one letter completes") << Kind::YingShou << "a" << hidden << "A01" << "甲公司" << 0;
        // B and B1 each leave two candidates; the 0 rules out B1 and completes B10.
        QTest::newRow("company, one more character completes")
            << Kind::YingShou << "B10" << hidden << "B10" << "丁公司" << 0;
        QTest::newRow("company, none") << Kind::YingShou << "z" << QStringList{} << "z" << "" << 0;
        // The typed c is looked up as C, which does not match the table's c05. The list is shown
        // with nothing in it.
        QTest::newRow("lower-case table code never offered") << Kind::YingShou << "c" << QStringList{} << "c" << "" << 0;
        QTest::newRow("payable table") << Kind::YingFu << "p" << hidden << "P01" << "戊公司" << 0;
        QTest::newRow("detail accounts") << Kind::MingXi << "50" << QStringList{"5001  办公费", "5002  差旅费"} << "50"
                                         << "" << 0;
        QTest::newRow("detail account completes") << Kind::MingXi << "5002" << hidden << "5002" << "差旅费" << 0;
        // The first character completes; the rest of the code, typed as it stands, replaces the
        // completed tail instead of following it (not A0101 or 12929).
        QTest::newRow("company typed whole") << Kind::YingShou << "A01" << hidden << "A01" << "甲公司" << 0;
        QTest::newRow("company typed whole in lower case") << Kind::YingShou << "a01" << hidden << "A01" << "甲公司" << 0;
        QTest::newRow("detail account typed whole") << Kind::MingXi << "129" << hidden << "129" << "其他应收款" << 0;
        // Backspace or Delete on a completed code shortens it: the matches are listed but the
        // tail is not put back (the name box keeps the name until the code is known again).
        const QStringList a01{QStringLiteral("A01  甲公司")};
        const QStringList k129{QStringLiteral("129  其他应收款")};
        // The a completes to A01, with 01 as the completed tail. Backspace takes that tail away
        // and leaves A; if the look-up completed again at once, the code could not be shortened.
        QTest::newRow("Backspace on the completed tail") << Kind::YingShou << "a\b" << a01 << "A" << "甲公司" << 0;
        // The Delete escape has to end its literal: a hexadecimal digit after \x7f would be read
        // as part of the same escape.
        QTest::newRow("Delete on the completed tail") << Kind::YingShou << QStringLiteral("a\x7f") << a01 << "A"
                                                      << "甲公司" << 0;
        // 129 is shortened to 12 and then to 1. A single account matches both times, yet it is
        // listed and not completed.
        QTest::newRow("Backspace twice on a whole code") << Kind::MingXi << "129\b\b" << k129 << "1" << "其他应收款" << 0;
        // After the two Backspaces the box holds 1. The typed 2 makes it 12, and because this is
        // typing and not deleting, it completes to 129 again.
        QTest::newRow("typing on after Backspace completes again")
            << Kind::MingXi << "129\b\b2" << hidden << "129" << "其他应收款" << 0;
    }
    void lookUp()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, keys);
        QFETCH(QStringList, items);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(int, focusColumn);
        open(kind);
        typeKeys(keys);
        // The marker stays unless the list is visible, so a hidden list and an empty one compare
        // as different.
        QStringList shown{QStringLiteral("<hidden>")};
        if (w().List1()->isVisible()) {
            shown.clear();
            for (int i = 0; i < w().List1()->count(); ++i)
                shown << w().List1()->item(i)->text();
        }
        QCOMPARE(shown, items);
        QCOMPARE(box(0, 0)->text(), code);
        QCOMPARE(box(nameColumn(kind), 0)->text(), name);
        QCOMPARE(focus(), box(focusColumn, 0));
    }

    // Shows what Enter adds to the look-up while typing: an exact match counts even when the code
    // begins longer ones, and an unknown code is removed.
    void enter_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("focusColumn");
        // The trial balance window moves two boxes on, past the debit to the credit.
        const int credit = amountColumn(Kind::BeQiYuE, 1);
        // While typing, 101 stays open because of 10101. Enter takes the exact code and brings its
        // name.
        QTest::newRow("account found among longer ones") << Kind::BeQiYuE << "101" << "101" << "现金" << credit;
        // Accounts are compared as numbers, so 0299 finds 299, and the box is rewritten in the
        // chart's form.
        QTest::newRow("account by value") << Kind::BeQiYuE << "0299" << "299" << "销项税额" << credit;
        QTest::newRow("account unknown") << Kind::BeQiYuE << "103" << "" << "旧名" << credit;
        QTest::newRow("empty account box") << Kind::BeQiYuE << "" << "" << "旧名" << credit;
        // The exact B1 wins over B10, and the typed b1 is replaced by the table's spelling.
        QTest::newRow("company in upper case") << Kind::YingShou << "b1" << "B1" << "丙 公司" << 1;
        QTest::newRow("company unknown") << Kind::YingShou << "zz" << "" << "旧名" << 1;
        QTest::newRow("lower-case table code not found") << Kind::YingShou << "c05" << "" << "旧名" << 1;
        QTest::newRow("detail account unknown") << Kind::MingXi << "9" << "" << "旧名" << 1;
    }
    // Enter looks the code up exactly; an unknown one is emptied, the name box keeps its text.
    void enter()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, keys);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(int, focusColumn);
        open(kind);
        // The old name is set before typing, so the check can tell a name that was replaced from
        // one that was left alone.
        box(nameColumn(kind), 0)->setText(QStringLiteral("旧名"));
        typeKeys(keys + QLatin1Char('\n'));
        QCOMPARE(box(0, 0)->text(), code);
        QCOMPARE(box(nameColumn(kind), 0)->text(), name);
        QCOMPARE(focus(), box(focusColumn, 0));
    }

    // Two things are traced here: how the amount text is regrouped while typing and completed by
    // Enter, and where Enter goes. Digits alone get their commas; the two decimals come with
    // Enter.
    void amounts_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Cell>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Cell>("end");
        const Cell debitB{amountColumn(Kind::BeQiYuE, 0), 0};
        const Cell creditB{amountColumn(Kind::BeQiYuE, 1), 0};
        QTest::newRow("typed digits") << Kind::BeQiYuE << debitB << "1234" << "1,234" << debitB;
        // A filled debit skips the credit of its row and goes to column 0 of the next one, ready
        // for another code.
        QTest::newRow("filled debit, Enter: next row's code") << Kind::BeQiYuE << debitB << "1234\n" << "1,234.00"
                                                             << Cell{0, 1};
        // From the credit, Enter goes to the next row's debit, not to its code box.
        QTest::newRow("filled credit, Enter: next row's debit") << Kind::BeQiYuE << creditB << "5\n" << "5.00"
                                                               << Cell{debitB.column, 1};
        // With no debit typed, the credit is still open for this row, so Enter goes there.
        QTest::newRow("empty debit, Enter: the credit") << Kind::BeQiYuE << debitB << "\n" << "" << creditB;
        QTest::newRow("letters dropped") << Kind::BeQiYuE << debitB << "1a2" << "12" << debitB;
        // The comma moves with the fifth digit: 1,234 becomes 12,345.
        QTest::newRow("fifth digit") << Kind::YingShou << Cell{1, 0} << "12345" << "12,345" << Cell{1, 0};
        // A typed 0 leaves no text, so a zero amount looks the same as one not entered.
        QTest::newRow("zero leaves it empty") << Kind::YingShou << Cell{1, 0} << "0" << "" << Cell{1, 0};
        // An amount below one has no leading zero, either in the box or in the saved line.
        QTest::newRow("half, Enter: one box on") << Kind::YingShou << Cell{1, 0} << ".5\n" << ".50" << Cell{2, 0};
        QTest::newRow("four digits, Enter") << Kind::YingFu << Cell{2, 0} << "1234\n" << "1,234.00" << Cell{3, 0};
        // A minus without digits is not turned into a figure, and Enter moves on all the same.
        QTest::newRow("lone minus stays") << Kind::YingShou << Cell{1, 0} << "-\n" << "-" << Cell{2, 0};
        QTest::newRow("negative") << Kind::MingXi << Cell{3, 0} << "-5" << "-5" << Cell{3, 0};
        QTest::newRow("balance, Enter: next row") << Kind::MingXi << Cell{3, 0} << "7\n" << "7.00" << Cell{0, 1};
        // Row 7 is the last entry row and column 3 its last amount, so Enter returns to the first
        // code box.
        QTest::newRow("last box wraps to the first") << Kind::YingShou << Cell{3, 7} << "\n" << "" << Cell{0, 0};
        QTest::newRow("empty box, Enter") << Kind::MingXi << Cell{1, 0} << "\n" << "" << Cell{2, 0};
    }
    void amounts()
    {
        QFETCH(Kind, kind);
        QFETCH(Cell, start);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(Cell, end);
        open(kind);
        // The amount box is entered directly and the code box stays empty: formatting and moving
        // do not depend on a code.
        box(start)->setFocus();
        settle();
        typeKeys(keys);
        QCOMPARE(box(start)->text(), text);
        QCOMPARE(focus(), box(end));
    }

    // A trial balance line is the code in 10 bytes, then the name, debit and credit in 20 each.
    // The other files have the code in 10, three amounts in 20 each and the name in 100. Widths
    // count GBK bytes, two for a Chinese character, and file amounts have no commas. The Space at
    // the end of the keys saves.
    void save_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("shown");
        // 101 begins 10101: nothing completes and the name box stays empty; the chart names it.
        QTest::newRow("trial balance") << Kind::BeQiYuE << "101\t1234 "
                                       << sp(7) + "101" + sp(16) + gbk("现金") + sp(13) + "1234.00" + sp(20) + "\r\n"
                                       << QStringList{"101", "现金", "1,234.00", ""};
        // 102 is the only account it begins: the display row completes it without moving the focus.
        QTest::newRow("trial balance, one candidate") << Kind::BeQiYuE << "1025\t6\n "
                                                      << sp(7) + "102" + sp(12) + gbk("银行存款") + sp(16) + "5.00"
                                                             + sp(16) + "6.00" + "\r\n"
                                                      << QStringList{"102", "银行存款", "5.00", "6.00"};
        // The a completes to A01 and Enter goes to the debit, where 12.5 becomes 12.50. Enter on
        // the empty credit leads to the balance, .5 becomes .50, and Enter lands in the next row's
        // code box, from where Space saves. The name is sp(94) plus six bytes, which makes 100.
        QTest::newRow("receivable") << Kind::YingShou << "a\n12.5\n\n.5\n "
                                    << sp(7) + "A01" + sp(15) + "12.50" + sp(20) + sp(17) + ".50" + sp(94) + gbk("甲公司")
                                           + "\r\n"
                                    << QStringList{"A01", "12.50", "", ".50", "甲公司"};
        // The same bytes as the row above: typing all of A01 must not leave a doubled tail such as
        // A0101 in the record.
        QTest::newRow("receivable, code typed whole") << Kind::YingShou << "A01\n12.5\n\n.5\n "
                                                      << sp(7) + "A01" + sp(15) + "12.50" + sp(20) + sp(17) + ".50" + sp(94)
                                                             + gbk("甲公司") + "\r\n"
                                                      << QStringList{"A01", "12.50", "", ".50", "甲公司"};
        // The focus is in the empty credit box when Space is pressed. It saves from there too, and
        // sp(40) is the blank credit and balance.
        QTest::newRow("payable, Space in the credit box")
            << Kind::YingFu << "p\n5\n " << sp(7) + "P01" + sp(16) + "5.00" + sp(40) + sp(94) + gbk("戊公司") + "\r\n"
            << QStringList{"P01", "5.00", "", "", "戊公司"};
        // The last amount is saved without an Enter, so 1234.5 has not been formatted in its box.
        // The file still gets 1234.50 and the display row 1,234.50.
        QTest::newRow("detail ledger") << Kind::MingXi << "5001\n.5\n\n1234.5 "
                                       << sp(6) + "5001" + sp(15) + ".50" + sp(20) + sp(12) + "1234.50" + sp(94)
                                              + gbk("办公费") + "\r\n"
                                       << QStringList{"5001", ".50", "", "1,234.50", "办公费"};
    }
    // The line appended, the success box, the display row, emptied rows and the focus on row 0.
    void save()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, keys);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, shown);
        open(kind);
        // For the success box, which opens while the last key of the row is being handled.
        d().answer(Answer::Ok);
        typeKeys(keys);
        QCOMPARE(shownBoxes(d()), QStringList{QStringLiteral("Fenmark|恭喜你存盘成功")});
        QCOMPARE(readAll(file()), bytes);
        QCOMPARE(rowTexts(EntrySheet::DisplayRow), shown);
        QVERIFY(entryRowsEmpty());
        QVERIFY(!w().List1()->isVisible());
        QCOMPARE(focus(), box(0, 0));
    }

    // A code typed over an older one keeps the older name in the name box until a completion or
    // Enter; the line takes the chart's name of the code written.
    void staleNameNotWritten()
    {
        open(Kind::BeQiYuE);
        typeKeys(QStringLiteral("102"));
        QCOMPARE(focus(), box(BeQiYuE::Debit, 0));
        box(BeQiYuE::Code, 0)->setFocus();  // the whole code is selected, so typing replaces it
        settle();
        // 1, 10 and 101 each leave several candidates, so nothing completes and the name box keeps
        // the name of 102.
        typeKeys(QStringLiteral("101"));
        QCOMPARE(box(BeQiYuE::Name, 0)->text(), QStringLiteral("银行存款"));
        d().answer(Answer::Ok);
        // Tab passes the disabled name box to the debit. The line written has 现金, the chart's name
        // for 101, not the text in the name box.
        typeKeys(QStringLiteral("\t5 "));
        QCOMPARE(readAll(file()), sp(7) + "101" + sp(16) + gbk("现金") + sp(16) + "5.00" + sp(20) + "\r\n");
    }

    // Two saves in one opening append both; the same company twice gives two records.
    void savesAppend()
    {
        kind_ = Kind::YingShou;
        // Not a record at all, so finding it unchanged at the top shows that saving appends and
        // leaves earlier bytes alone.
        writeAll(file(), "old\r\n");
        open(Kind::YingShou);
        d().answer(Answer::Ok);
        d().answer(Answer::Ok);
        // The first Space saves A01 with 1 and puts the focus back on the first code box, so b10
        // starts the second record without another step.
        typeKeys(QStringLiteral("a\n1 b10\n2 "));
        // A template of one record: %%% is the code, # the digit of the debit and @ the name. Code
        // and names have the same length in both records, so the blanks fit both.
        const QByteArray line = sp(7) + "%%%" + sp(16) + "#.00" + sp(40) + sp(94) + gbk("@") + "\r\n";
        QCOMPARE(readAll(file()), "old\r\n" + QByteArray(line).replace("%%%", "A01").replace('#', '1').replace("@", gbk("甲公司"))
                                      + QByteArray(line).replace("%%%", "B10").replace('#', '2').replace("@", gbk("丁公司")));
    }

    // A code that has a record already (a corrected balance typed again): the question shows the
    // code's records and the new figures. OK replaces the first record where it stands and drops
    // the later one, so the runs, which take the first, count the correction; Cancel changes no
    // byte and keeps the typed row.
    void retypedCode_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("replaced") << true;
        QTest::newRow("kept") << false;
    }
    void retypedCode()
    {
        QFETCH(bool, replace);
        kind_ = Kind::YingShou;
        // Builds a record with just a balance: the debit and credit are the sp(40). The blanks are
        // worked out from the lengths, so 50.00 gets 15 before it and 1000.00 gets 13.
        const auto record = [](const char* balance, const QString& code, const QString& name) {
            const QByteArray b(balance);
            return sp(10 - int(code.size())) + code.toLatin1() + sp(40) + sp(20 - int(b.size())) + b + sp(94) + gbk(name)
                   + "\r\n";
        };
        const QByteArray before = record("1000.00", "A01", "甲公司") + record("50.00", "B10", "丁公司")
                                  + record("900.00", "A01", "甲公司");
        writeAll(file(), before);
        open(Kind::YingShou);
        // The first answer goes to the question. The success box follows just after OK, so Cancel
        // needs a single answer.
        d().answer(replace ? Answer::Ok : Answer::Cancel);
        if (replace)
            d().answer(Answer::Ok);  // 恭喜你存盘成功
        // After the a and Enter the focus is on the debit; two Tabs pass the credit and reach the
        // balance for 1200.
        typeKeys(QStringLiteral("a\n\t\t1200 "));
        const QStringList boxes = shownBoxes(d());
        QCOMPARE(boxes.first(),
                 QStringLiteral("提示|文件“%1”中已有下列代号的记录（做账时只用每个代号的第一条）：\n"
                                "A01 甲公司：第1行 借方累计0.00，贷方累计0.00，余额1,000.00；第3行 借方累计0.00，贷方累计0.00，余额900.00\n"
                                "　　改为（输入的第1行）：借方累计0.00，贷方累计0.00，余额1,200.00\n"
                                "点击确定，用这次输入的数替换原有的记录；点击取消，保留原有的记录，这次什么也不存。")
                     .arg(file()));
        QCOMPARE(d().records().first().buttons, platform::Buttons::OkCancel);
        if (replace) {
            QCOMPARE(boxes.size(), 2);
            QCOMPARE(readAll(file()), record("1200.00", "A01", "甲公司") + record("50.00", "B10", "丁公司"));
            QCOMPARE(rowTexts(EntrySheet::DisplayRow), (QStringList{"A01", "", "", "1,200.00", "甲公司"}));
        } else {
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(readAll(file()), before);
            // The typed row is still there after Cancel, and the focus is back on its code box, so
            // it can be changed or saved again.
            QCOMPARE(box(0, 0)->text(), QStringLiteral("A01"));
            QCOMPARE(focus(), box(0, 0));
        }
    }

    // The trial balance adds an account's lines, so a corrected opening typed again on both sides
    // would double both. The question names every line of each account typed again, a
    // hand-typed 0101 among them (the statements count it as 101); OK replaces them where the
    // first stands. Cancel changes no byte and keeps the rows, so Space again, answered OK,
    // replaces them then.
    void retypedAccount_data()
    {
        QTest::addColumn<bool>("cancelFirst");
        QTest::newRow("replaced") << false;
        QTest::newRow("cancelled, then saved again") << true;
    }
    void retypedAccount()
    {
        QFETCH(bool, cancelFirst);
        kind_ = Kind::BeQiYuE;
        // Builds one line of the trial balance. The name is turned into GBK before it is measured,
        // because the column is 20 bytes wide, not 20 characters.
        const auto line = [](const char* code, const QString& name, const char* debit, const char* credit) {
            const QByteArray c(code), n = gbk(name), de(debit), cr(credit);
            return sp(10 - int(c.size())) + c + sp(20 - int(n.size())) + n + sp(20 - int(de.size())) + de
                   + sp(20 - int(cr.size())) + cr + "\r\n";
        };
        const QByteArray before = line("101", "现金", "9500.00", "") + line("299", "销项税额", "", "9500.00")
                                  + line("0101", "现金", "100.00", "");
        writeAll(file(), before);
        open(Kind::BeQiYuE);
        QCOMPARE(focus(), box(0, 0));  // 0101 begins no code: the display row moves nothing
        // Answers are taken in order, so on this road Cancel meets the first question and the two
        // OKs wait for the second save.
        if (cancelFirst)
            d().answer(Answer::Cancel);
        d().answer(Answer::Ok);
        d().answer(Answer::Ok);  // 恭喜你存盘成功
        // Enter after the filled debit leads to the second row's code. There the 2 completes 299
        // and moves to the debit, Tab goes to the credit, and Space saves both rows.
        typeKeys(QStringLiteral("101\t10500\n2\t10500 "));  // 2 completes as 299 and moves on
        const QString question =
            QStringLiteral("提示|文件“%1”中已有下列科目的期初数（做报表时把一个科目的各行相加）：\n"
                           "101 现金：第1行 借方9,500.00，贷方0.00；第3行 借方100.00，贷方0.00\n"
                           "　　改为（输入的第1行）：借方10,500.00，贷方0.00\n"
                           "299 销项税额：第2行 借方0.00，贷方9,500.00\n"
                           "　　改为（输入的第2行）：借方0.00，贷方10,500.00\n"
                           "点击确定，用这次输入的数替换原有的记录；点击取消，保留原有的记录，这次什么也不存。")
                .arg(file());
        if (cancelFirst) {
            QCOMPARE(shownBoxes(d()), QStringList{question});
            QCOMPARE(readAll(file()), before);
            // The name is empty because 101 has two candidates and no Enter was pressed in the
            // code box. The amount is as Enter had formatted it.
            QCOMPARE(rowTexts(0), (QStringList{"101", "", "10,500.00", ""}));
            QCOMPARE(focus(), box(0, 0));
            // The focus is on the kept row, so Space alone repeats the save and brings the
            // question up again.
            type(QStringLiteral(" "));
        }
        QStringList boxes{question, QStringLiteral("Fenmark|恭喜你存盘成功")};
        // shownBoxes still holds the box from the cancelled save, so the question is expected
        // twice.
        if (cancelFirst)
            boxes.prepend(question);
        QCOMPARE(shownBoxes(d()), boxes);
        // Both lines of account 101 become one at the place of the first, and 299 is replaced
        // where it stood.
        QCOMPARE(readAll(file()), line("101", "现金", "10500.00", "") + line("299", "销项税额", "", "10500.00"));
        // Two rows were saved; the display row shows the second, which is now the last line of the
        // file.
        QCOMPARE(rowTexts(EntrySheet::DisplayRow), (QStringList{"299", "销项税额", "", "10,500.00"}));
        QVERIFY(entryRowsEmpty());
    }

    void emptySave_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("fileBefore");
        QTest::newRow("trial balance, no file") << Kind::BeQiYuE << false;
        QTest::newRow("receivable, a file") << Kind::YingShou << true;
        QTest::newRow("detail ledger, no file") << Kind::MingXi << false;
    }
    // Space on empty rows: the file is created when missing, nothing is appended, the success box
    // shows and the display row is emptied.
    void emptySave()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, fileBefore);
        const QByteArray before = sp(7) + "A01" + sp(16) + "1.00" + sp(40) + sp(94) + gbk("甲公司") + "\r\n";
        kind_ = kind;
        if (fileBefore)
            writeAll(file(), before);
        open(kind);
        // The display row starts filled here, so finding it empty at the end is the work of the
        // save and not of the opening.
        if (fileBefore)
            QCOMPARE(w().DisplayBox(0)->text(), QStringLiteral("A01"));
        d().answer(Answer::Ok);
        type(QStringLiteral(" "));
        QCOMPARE(shownBoxes(d()), QStringList{QStringLiteral("Fenmark|恭喜你存盘成功")});
        QCOMPARE(readAll(file()), fileBefore ? before : QByteArray());
        // As many empty texts as the window has columns, which fits the four of the trial balance
        // and the five of the others.
        QCOMPARE(rowTexts(EntrySheet::DisplayRow), QStringList(w().ColumnCount(), QString()));
    }

    // The whole save is refused if one row is wrong. The message counts rows from 1, while
    // focusAfter counts from 0, so 第2行 goes with a Cell whose row is 1.
    void refused_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Cell>("focusAfter");
        // Three Tabs pass the debit and the credit of the empty first row to the second row's
        // code. The empty row is no reason to refuse; 103 is, because the chart lacks it.
        QTest::newRow("trial balance, code not in the chart")
            << Kind::BeQiYuE << "\t\t\t103\t5 " << "提示|第2行的代号不在列表中，没有存盘!" << Cell{0, 1};
        // The amount stands in the balance, the third amount column. It counts as input for the
        // code check just as a debit would.
        QTest::newRow("receivable, balance only with an unknown code")
            << Kind::YingShou << "zz\t\t\t2000 " << "提示|第1行的代号不在列表中，没有存盘!" << Cell{0, 0};
        // An amount without a code is refused and not skipped like an empty row, since skipping
        // would lose the figure.
        QTest::newRow("payable, year-to-date with an empty code")
            << Kind::YingFu << "\t5 " << "提示|第1行的代号不在列表中，没有存盘!" << Cell{0, 0};
        // The code is good here, so the focus goes to the malformed amount in column 1 and not to
        // the code box.
        QTest::newRow("detail ledger, malformed amount")
            << Kind::MingXi << "5001\n1.2.3 " << "提示|第1行输入错误，没有存盘!" << Cell{1, 0};
        // Both rows complete to A01. The file is not the reason, as it holds a record of another
        // code; the clash is between the typed rows, and the focus goes to the later one.
        QTest::newRow("receivable, one code in two rows")
            << Kind::YingShou << "a\n1\t\t\ta\n2 " << "提示|第2行的代号与第1行相同，没有存盘!" << Cell{0, 1};
        // 0101 is account 101 in the trial balance: the two lines would be added.
        QTest::newRow("trial balance, one account in two rows")
            << Kind::BeQiYuE << "101\t1\n0101\t\t2 " << "提示|第2行的代号与第1行相同，没有存盘!" << Cell{0, 1};
    }
    // A refused save changes no byte, keeps the rows and the display row, and puts the focus on
    // the box to correct.
    void refused()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, keys);
        QFETCH(QString, message);
        QFETCH(Cell, focusAfter);
        kind_ = kind;
        // The trial balance gets 101, which also begins 10101, so the display row completes
        // nothing at opening and the keys start in the first code box. With 102 or 299 the focus
        // would have moved to the debit.
        const QByteArray before = kind == Kind::BeQiYuE
            ? sp(7) + "101" + sp(16) + gbk("现金") + sp(13) + "1234.00" + sp(20) + "\r\n"
            : sp(6) + "5001" + sp(16) + "9.00" + sp(40) + sp(100) + "\r\n";
        writeAll(file(), before);
        open(kind);
        const QStringList displayBefore = rowTexts(EntrySheet::DisplayRow);
        // If the display row were empty from the start, finding it unchanged after the refusal
        // would prove little.
        QVERIFY(!displayBefore.first().isEmpty());
        d().answer(Answer::Ok);
        typeKeys(keys);
        QCOMPARE(shownBoxes(d()), QStringList{message});
        QCOMPARE(readAll(file()), before);
        QCOMPARE(rowTexts(EntrySheet::DisplayRow), displayBefore);
        QVERIFY(!entryRowsEmpty());
        QCOMPARE(focus(), box(focusAfter));
    }

    // The previous period's folder cannot take the file: the box names it, no success box, rows
    // kept.
    void failedAppend()
    {
        // A plain file takes the place of the period folder, so no file can be opened below it.
        // This does not depend on file permissions.
        QDir(folder_->path(kShangQi)).removeRecursively();
        writeAll(folder_->path(kShangQi), "a file where the period folder belongs");
        open(Kind::YingShou);
        d().answer(Answer::Ok);
        typeKeys(QStringLiteral("a\n5 "));
        QCOMPARE(d().records().size(), 1);
        QCOMPARE(d().records().first().title, QStringLiteral("错误"));
        QVERIFY(d().records().first().text.contains(QStringLiteral("YSK")));
        QCOMPARE(box(0, 0)->text(), QStringLiteral("A01"));
        // The amount is as typed, without the .00 that Enter would have added: a failed save
        // leaves the row's text alone.
        QCOMPARE(box(1, 0)->text(), QStringLiteral("5"));
    }

    void activation_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("focusColumn");
        // 101 begins 10101 too: nothing is completed and the focus stays in row 0's code box.
        QTest::newRow("trial balance, last line") << Kind::BeQiYuE
                                                  << sp(7) + "102" + sp(12) + gbk("银行存款") + sp(20) + sp(13)
                                                         + "1500.00\r\n" + sp(7) + "101" + sp(16) + gbk("现金") + sp(20)
                                                         + sp(13) + "1500.00\r\n\r\n"
                                                  << QStringList{"101", "现金", "", "1,500.00"} << 0;
        // 299 begins no other account: the display row's completion moves the focus on.
        QTest::newRow("trial balance, one candidate") << Kind::BeQiYuE
                                                      << sp(7) + "299" + sp(12) + gbk("销项税额") + sp(17) + ".50"
                                                             + sp(20) + "\r\n"
                                                      << QStringList{"299", "销项税额", ".50", ""}
                                                      << amountColumn(Kind::BeQiYuE, 0);
        // The amounts have no commas in the file and get them in the display row: 1500.00 is shown
        // as 1,500.00. The blank credit stays an empty text.
        QTest::newRow("receivable") << Kind::YingShou
                                    << sp(7) + "B10" + sp(16) + "1.00" + sp(20) + sp(13) + "1500.00" + sp(94)
                                           + gbk("丁公司") + "\r\n"
                                    << QStringList{"B10", "1.00", "", "1,500.00", "丁公司"} << 0;
        // A marker for no file at all, kept apart from an empty QByteArray, which would write an
        // empty file.
        QTest::newRow("detail ledger, no file") << Kind::MingXi << QByteArray("<none>")
                                                << QStringList{"", "", "", "", ""} << 0;
    }
    // The display row shows the file's last line; row 0 ends empty with the list hidden.
    void activation()
    {
        QFETCH(Kind, kind);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, shown);
        QFETCH(int, focusColumn);
        kind_ = kind;
        if (content != "<none>")
            writeAll(file(), content);
        open(kind);
        QCOMPARE(rowTexts(EntrySheet::DisplayRow), shown);
        QCOMPARE(box(0, 0)->text(), QString());
        QVERIFY(!w().List1()->isVisible());
        // The expected column is 0 except where the display row's code completes to a single
        // account: that moves the focus to the debit, as typing the code would.
        QCOMPARE(focus(), box(focusColumn, 0));
    }

    // The window becoming active again (after another window had the activation) is no new
    // opening: what is typed stays.
    void activationOncePerOpening()
    {
        open(Kind::YingShou);
        typeKeys(QStringLiteral("a\n12"));
        // A second top-level window takes the activation away, so that w() is activated again
        // without being opened again.
        QWidget other;
        QVERIFY(showActive(other));
        QVERIFY(showActive(w()));
        // Opening leaves the first row empty, as activation() checks, so running it again would
        // show here as lost text.
        QCOMPARE(box(0, 0)->text(), QStringLiteral("A01"));
        QCOMPARE(box(1, 0)->text(), QStringLiteral("12"));
    }

    // backToColumn is where the focus goes after Cancel, with -1 for a window that closes. After
    // Cancel the trial balance returns to the code box of the row, the receivable window to the
    // box that was being filled.
    void escape_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("backToColumn");
        QTest::newRow("trial balance, Cancel: the row's code box") << Kind::BeQiYuE << Answer::Cancel << 0;
        QTest::newRow("receivable, Cancel: the same box") << Kind::YingShou << Answer::Cancel << 1;
        QTest::newRow("detail ledger, OK closes") << Kind::MingXi << Answer::Ok << -1;
    }
    void escape()
    {
        QFETCH(Kind, kind);
        QFETCH(Answer, answer);
        QFETCH(int, backToColumn);
        open(kind);
        // The second row is used so that going back to the same row can be told from going back to
        // the top.
        box(0, 1)->setFocus();
        settle();
        // Neither 101 nor zz completes, so the focus is still in the code box and the Tab leads to
        // the first amount.
        typeKeys(kind == Kind::BeQiYuE ? QStringLiteral("101\t7") : QStringLiteral("zz\t7"));
        d().answer(answer);
        key(Qt::Key_Escape);
        QCOMPARE(shownBoxes(d()), QStringList{QStringLiteral("提示|继续输入点击取消，否则点击确定")});
        if (backToColumn < 0) {
            QVERIFY(!w().isVisible());
            return;
        }
        QVERIFY(w().isVisible());
        // The amount is still the bare 7: Esc and Cancel neither format nor remove what was typed.
        QCOMPARE(box(amountColumn(kind, 0), 1)->text(), QStringLiteral("7"));
        QCOMPARE(focus(), box(backToColumn, 1));
        // The Esc that cancels the question goes down in the question box; its release comes back
        // to the window and asks nothing.
        QTest::sendKeyEvent(QTest::Release, focus(), Qt::Key_Escape, QString(), Qt::NoModifier);
        settle();
        // Still the one question from the key press. A second record would mean that the release
        // had asked again.
        QCOMPARE(d().records().size(), 1);
    }

    void listClick_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("focusColumn");
        // The whole code of five digits; it names one account, so the focus moves on.
        QTest::newRow("account of five digits") << Kind::BeQiYuE << "1" << "10101  现金分户" << "10101" << "现金分户"
                                                << amountColumn(Kind::BeQiYuE, 0);
        // The name may hold a blank itself, so the item has to be split after the code and not at
        // its last blank. B1 fills in, and the focus stays in the code box.
        QTest::newRow("name with a blank") << Kind::YingShou << "b" << "B1  丙 公司" << "B1" << "丙 公司" << 0;
    }
    // A click fills the row whose code box last had the focus; the list never takes the focus.
    void listClick()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, keys);
        QFETCH(QString, item);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(int, focusColumn);
        open(kind);
        // The third row, so that a click that filled the first row by mistake would be noticed.
        box(0, 2)->setFocus();
        settle();
        typeKeys(keys);
        QListWidget* list = w().List1();
        // The whole text of the item must match, which also checks how code and name are joined:
        // by two blanks.
        const QList<QListWidgetItem*> found = list->findItems(item, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        // The items are drawn on the viewport and visualItemRect gives its coordinates, so the
        // click has to be sent there and not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        settle();
        QCOMPARE(box(0, 2)->text(), code);
        QCOMPARE(box(nameColumn(kind), 2)->text(), name);
        QCOMPARE(focus(), box(focusColumn, 2));
    }
};

QTEST_MAIN(TestBalanceEntry)
#include "test_balance_entry.moc"
