// The opening-balance and company-code rules without windows: amount forms, the lines of PHB,
// YSK/YFK, MXZ and the company tables, the save's checks and the code look-ups.
#include "accounting/ledgers/balance_files.h"
#include "accounting/ledgers/code_lookup.h"
#include "accounting/ledgers/company_side.h"
#include "accounting/ledgers/opening_rows.h"

#include <QTest>

using opening::EntryRow;
using opening::LineKind;
using opening::SavePlan;

namespace {

// Expected lines are put together from these blanks field by field, so sp(7) + "101" is a ten-byte
// code field with its text at the right.
QString sp(int n) { return QString(n, QLatin1Char(' ')); }

// Fills the rows from index 0 in the order given and leaves the rest as RowSet makes them. The
// list must not be longer than RowSet, as the index is not checked here.
opening::RowSet rowsOf(std::initializer_list<EntryRow> filled)
{
    opening::RowSet rows;
    int r = 0;
    for (const EntryRow& row : filled)
        rows[static_cast<size_t>(r++)] = row;
    return rows;
}

// Accepts whatever code it is given, so that a test reaches the check of the code's width instead
// of stopping at an unknown code.
bool anyCode(const QString&) { return true; }
// The code list handed to PlanSave. It trims before comparing, so "A01 " is found, while an empty
// code gives false.
bool listed(const QString& code)
{
    return QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("A01")}.contains(code.trimmed());
}

}  // namespace

// The data tables below have columns of these types, so Qt's meta-type system must know them. The
// macros have to stand outside any namespace and before the first addColumn that uses the type.
Q_DECLARE_METATYPE(opening::LineKind)
Q_DECLARE_METATYPE(opening::EntryRow)
Q_DECLARE_METATYPE(opening::SavePlan::Fault)

class TestOpeningRows : public QObject {
    Q_OBJECT
private slots:
    // Each row follows one typed text through three functions: the form shown while typing, the
    // form after Enter and the test for a number.
    void amountForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("whileTyped");
        QTest::addColumn<QString>("afterEnter");
        QTest::addColumn<bool>("isNumber");
        QTest::newRow("four digits") << "1234" << "1,234" << "1,234.00" << true;
        // The old separator does not count: the digits 12345 are grouped afresh from the right,
        // which gives 12,345.
        QTest::newRow("fifth digit after a separator") << "1,2345" << "12,345" << "12,345.00" << true;
        // Zero is a number, but it shows as nothing while typed and as a bare 0, without decimals,
        // after Enter.
        QTest::newRow("zero") << "0" << "" << "0" << true;
        QTest::newRow("half") << ".5" << ".5" << ".50" << true;
        // The leading zero stays while typing and goes at Enter, so both ways of typing a half end
        // as .50.
        QTest::newRow("half with zero") << "0.5" << "0.5" << ".50" << true;
        QTest::newRow("negative") << "-5" << "-5" << "-5.00" << true;
        // The point has to stay while typing, or no decimals could be typed after it.
        QTest::newRow("point last") << "12." << "12." << "12.00" << true;
        QTest::newRow("lone minus") << "-" << "-" << "-" << false;
        QTest::newRow("minus inside") << "1-2" << "1-2" << "1-2" << false;
        QTest::newRow("two points") << "1.2.3" << "1.2.3" << "1.2.3" << false;
        QTest::newRow("lone point") << "." << "." << "." << false;
        // Empty is no number, unlike 0, although both show nothing while typed.
        QTest::newRow("empty") << "" << "" << "" << false;
    }
    // A text that is no number stays as typed on the screen, so the save can name its row.
    void amountForms()
    {
        QFETCH(QString, typed);
        QFETCH(QString, whileTyped);
        QFETCH(QString, afterEnter);
        QFETCH(bool, isNumber);
        QCOMPARE(opening::AmountWhileTyped(typed), whileTyped);
        QCOMPARE(opening::AmountAfterEnter(typed), afterEnter);
        QCOMPARE(opening::IsAmountText(typed), isNumber);
    }

    // Texts stand at the right of their fields, counted in GBK bytes. A PHB line is code 10, name
    // 20, debit 20 and credit 20, in all 70; a YSK line is code 10, three amounts of 20 and name
    // 100, in all 170.
    void lines_data()
    {
        QTest::addColumn<LineKind>("kind");
        QTest::addColumn<EntryRow>("row");
        QTest::addColumn<QString>("line");
        QTest::newRow("PHB debit") << LineKind::PHB
                                   << EntryRow{"101", "现金", {"1,234.00", ""}}
                                   << sp(7) + "101" + sp(16) + "现金" + sp(13) + "1234.00" + sp(20);
        // OpeningLine brings the amounts to their file form by itself: the separator goes from
        // 1,234 and the zero from -0.5, without a call of AmountAfterEnter first.
        QTest::newRow("PHB typed without Enter") << LineKind::PHB << EntryRow{"101", "现金", {"1,234", "-0.5"}}
                                                 << sp(7) + "101" + sp(16) + "现金" + sp(13) + "1234.00" + sp(16) + "-.50";
        // The name has 25 bytes: one for the letter and two for each of 12 characters. Nine
        // characters make 19 bytes and a tenth would make 21, so one blank is left in front.
        QTest::newRow("PHB long name cut at a character")
            << LineKind::PHB << EntryRow{"501", "a管理费用管理费用管理费用", {"", "3"}}
            << sp(7) + "501" + sp(1) + "a管理费用管理费用管" + sp(20) + sp(16) + "3.00";
        QTest::newRow("YSK") << LineKind::YingShouYingFu << EntryRow{"A01", "甲公司", {"12.50", "", ".50"}}
                             << sp(7) + "A01" + sp(15) + "12.50" + sp(20) + sp(17) + ".50" + sp(94) + "甲公司";
        // The typed blank counts as part of the code: six blanks and four characters fill the ten
        // bytes.
        QTest::newRow("YSK code as typed, blank after it")
            << LineKind::YingShouYingFu << EntryRow{"A01 ", "", {"", "", "2,000.00"}}
            << sp(6) + "A01 " + sp(40) + sp(13) + "2000.00" + sp(100);
        // 0.004 rounds to zero and leaves its field blank. 1.005 must give 1.01, although as a
        // double it lies just below the half cent.
        QTest::newRow("YSK cent rounding") << LineKind::YingShouYingFu << EntryRow{"A01", "甲", {"0.004", "1.005", ""}}
                                           << sp(7) + "A01" + sp(20) + sp(16) + "1.01" + sp(20) + sp(98) + "甲";
        // An MXZ line has 167 bytes: the code ends at byte 10 and the amounts at 28, 47 and 67.
        // Here 15 + 3 bytes reach 28, then 20 blanks and 12 + 7 bytes reach 67.
        QTest::newRow("MXZ") << LineKind::MingXi << EntryRow{"5001", "办公费", {".5", "", "1234.5"}}
                             << sp(6) + "5001" + sp(15) + ".50" + sp(20) + sp(12) + "1234.50" + sp(94) + "办公费";
        // The second amount ends at byte 47, which is 28 + 13 + 6.
        QTest::newRow("MXZ negative below one") << LineKind::MingXi << EntryRow{"5001", "", {"-.5", "-12", ""}}
                                                << sp(6) + "5001" + sp(14) + "-.50" + sp(13) + "-12.00" + sp(20) + sp(100);
    }
    void lines()
    {
        QFETCH(LineKind, kind);
        QFETCH(EntryRow, row);
        QFETCH(QString, line);
        const common::RecordLine l = opening::OpeningLine(row, kind);
        // A refused line reports its own error here, before its text is compared.
        QVERIFY2(l.ok(), qPrintable(l.error()));
        QCOMPARE(l.text(), line);
    }

    // The ledger runs read the records back by character positions: the detail-ledger amounts,
    // one byte short of their fields, still come back whole.
    void balanceLinesReadBack_data()
    {
        QTest::addColumn<LineKind>("kind");
        QTest::newRow("YSK") << LineKind::YingShouYingFu;
        QTest::newRow("MXZ") << LineKind::MingXi;
    }
    void balanceLinesReadBack()
    {
        QFETCH(LineKind, kind);
        // The blank inside the name would break a reader that splits at blanks. The first amount
        // comes with separators and one decimal, and must be read back as -12345678.90.
        const common::RecordLine l =
            opening::OpeningLine({"A01", "甲 公司", {"-12,345,678.9", ".5", "1234.5"}}, kind);
        QVERIFY(l.ok());
        const YuEJiLu r = ParseYuEJiLu(l.text());
        QCOMPARE(r.DaiHao, QStringLiteral("A01"));
        QCOMPARE(r.JieFangLeiJi, QStringLiteral("-12345678.90"));
        QCOMPARE(r.DaiFangLeiJi, QStringLiteral(".50"));
        QCOMPARE(r.YuE, QStringLiteral("1234.50"));
        QCOMPARE(r.MingCheng, QStringLiteral("甲 公司"));
    }

    // A name over 100 bytes is cut at a character boundary: 51 Chinese characters keep 50.
    void longBalanceNameIsCut()
    {
        // 51 characters of two bytes are 102 bytes, one character more than the field takes.
        const QString name = QString(51, QChar(0x7532));
        const common::RecordLine l = opening::OpeningLine({"A01", name, {"1", "", ""}}, LineKind::YingShouYingFu);
        QVERIFY(l.ok());
        // The 20 blanks are the empty balance field; the name fills its own field to the first
        // byte.
        QVERIFY(l.text().endsWith(sp(20) + QString(50, QChar(0x7532))));
        // 10 for the code, 3 x 20 for the amounts and 100 for the name.
        QCOMPARE(l.byteLength(), 170);
    }

    // "at" counts rows from 0, while the message counts them from 1. "box" is the index of the
    // faulty amount in its row, or -1 when the fault is not in an amount.
    void refusals_data()
    {
        QTest::addColumn<LineKind>("kind");
        QTest::addColumn<EntryRow>("row");
        QTest::addColumn<int>("at");
        QTest::addColumn<SavePlan::Fault>("fault");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("message");
        const auto unknown = SavePlan::Fault::UnknownCode;
        const auto bad = SavePlan::Fault::BadInput;
        QTest::newRow("unknown code, debit") << LineKind::PHB << EntryRow{"103", "", {"5", ""}} << 0 << unknown << -1
                                             << "第1行的代号不在列表中，没有存盘!";
        // A name does not make up for a missing code once the row has an amount.
        QTest::newRow("empty code, credit") << LineKind::PHB << EntryRow{"", "现金", {"", "5"}} << 2 << unknown << -1
                                            << "第3行的代号不在列表中，没有存盘!";
        // An amount in the third box alone is enough to have the code checked.
        QTest::newRow("unknown code, balance only")
            << LineKind::YingShouYingFu << EntryRow{"Z9", "", {"", "", "2,000.00"}} << 7 << unknown << -1
            << "第8行的代号不在列表中，没有存盘!";
        QTest::newRow("unknown code, year-to-date")
            << LineKind::MingXi << EntryRow{"", "", {"5.00", "", ""}} << 0 << unknown << -1
            << "第1行的代号不在列表中，没有存盘!";
        // Code 101 also stands in row 0, yet the bad amount is reported and not the repeated code.
        QTest::newRow("two points") << LineKind::PHB << EntryRow{"101", "", {"1.2.3", ""}} << 1 << bad << 0
                                    << "第2行输入错误，没有存盘!";
        QTest::newRow("minus inside") << LineKind::YingShouYingFu << EntryRow{"A01", "", {"5", "1-2", ""}} << 0 << bad
                                      << 1 << "第1行输入错误，没有存盘!";
        // A lone minus is not passed over as an empty amount, and it is reported ahead of the
        // missing code.
        QTest::newRow("lone minus, no other amount")
            << LineKind::YingShouYingFu << EntryRow{"", "", {"", "", "-"}} << 0 << bad << 2 << "第1行输入错误，没有存盘!";
        // Without separators these are 18 digits, and ".00" makes 21 bytes for a field of 20.
        QTest::newRow("amount over 20 bytes")
            << LineKind::PHB << EntryRow{"101", "", {"", "123,456,789,012,345,678"}} << 0 << bad << 1
            << "第1行输入错误，没有存盘!";
        // The trial balance would add the two lines of 101 (the first is row 1's).
        QTest::newRow("one account in two rows") << LineKind::PHB << EntryRow{"101", "现金", {"", "2"}} << 3
                                                 << SavePlan::Fault::SameCode << -1 << "第4行的代号与第1行相同，没有存盘!";
        // 17 digits and ".00" make 20 bytes. That would fit a YSK amount, but the first MXZ amount
        // has only the 18 bytes after the code.
        QTest::newRow("MXZ amount without room")
            << LineKind::MingXi << EntryRow{"A01", "", {"12345678901234567", "", ""}} << 0 << bad << 0
            << "第1行输入错误，没有存盘!";
    }
    // A row that cannot reach a ledger refuses the whole save: the rows before it give no lines.
    void refusals()
    {
        QFETCH(LineKind, kind);
        QFETCH(EntryRow, row);
        QFETCH(int, at);
        QFETCH(SavePlan::Fault, fault);
        QFETCH(int, box);
        QFETCH(QString, message);
        const int amounts = kind == LineKind::PHB ? 2 : 3;
        opening::RowSet rows;
        // Each row gets as many empty texts as its kind has amount boxes, so an untouched row
        // differs from a filled one only in its contents.
        for (EntryRow& r : rows)
            r.amounts = QStringList(amounts, QString());
        // A row that could be saved comes first, so the empty plan.lines at the end shows that
        // nothing is kept of it. Cases with "at" 0 replace it.
        rows[0] = EntryRow{"101", "现金", QStringList(amounts, QStringLiteral("1"))};
        rows[static_cast<size_t>(at)] = row;
        const SavePlan plan = opening::PlanSave(rows, kind, listed);
        QCOMPARE(plan.fault, fault);
        QCOMPARE(plan.row, at);
        QCOMPARE(plan.box, box);
        QCOMPARE(plan.message, message);
        QVERIFY(plan.lines.isEmpty());
    }

    // A code wider than its field: five Chinese characters and a letter in the company code box.
    void codeOverItsWidth()
    {
        // The code has 5 x 2 + 1 = 11 bytes for a field of 10. It is refused and not cut, as a
        // long name would be.
        const SavePlan plan = opening::PlanSave(rowsOf({{"甲乙丙丁戊A", "", {"1", "", ""}}}),
                                                LineKind::YingShouYingFu, anyCode);
        QCOMPARE(plan.fault, SavePlan::Fault::BadInput);
        // BadInput with box -1 points to the code, since no amount box is at fault.
        QCOMPARE(plan.box, -1);
        QCOMPARE(plan.message, QStringLiteral("第1行输入错误，没有存盘!"));
    }

    // Rows without an amount are passed over, whatever their code; the display row gets the last
    // row written, its zero amounts empty.
    void writtenRows()
    {
        // Row 2 holds an unlisted code and row 3 none, but 0.00 is zero and 0.004 rounds to it, so
        // neither is checked or written.
        const SavePlan plan = opening::PlanSave(rowsOf({{"101", "现金", {"1,234.00", ""}},
                                                        {"999", "", {"", "0.00"}},
                                                        {"", "", {"0.004", ""}},
                                                        {"102", "银行存款", {"", "1.5"}}}),
                                                LineKind::PHB, listed);
        QCOMPARE(plan.fault, SavePlan::Fault::None);
        QCOMPARE(plan.lines, QStringList({sp(7) + "101" + sp(16) + "现金" + sp(13) + "1234.00" + sp(20),
                                          sp(7) + "102" + sp(12) + "银行存款" + sp(20) + sp(16) + "1.50"}));
        QVERIFY(plan.written);
        QCOMPARE(plan.last.code, QStringLiteral("102"));
        QCOMPARE(plan.last.name, QStringLiteral("银行存款"));
        // The amounts come back in their written form: 1.5 has become 1.50.
        QCOMPARE(plan.last.amounts, QStringList({"", "1.50"}));

        const SavePlan empty = opening::PlanSave(opening::RowSet{}, LineKind::MingXi, listed);
        // No fault does not mean that something was saved: with nothing to write, only "written"
        // tells the difference.
        QCOMPARE(empty.fault, SavePlan::Fault::None);
        QVERIFY(!empty.written);
        QVERIFY(empty.lines.isEmpty());
    }

    // A company line is the code filled up with blanks to ten bytes, then the name without any
    // filling. Blanks around either are dropped first.
    void companyLines_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("codeOk");
        QTest::addColumn<QString>("line");
        QTest::newRow("three letters") << " A01 " << " 甲公司 " << true << "A01" + sp(7) + "甲公司";
        QTest::newRow("nine letters") << "ABCDEFGHI" << "乙 公司" << true << "ABCDEFGHI" + sp(1) + "乙 公司";
        QTest::newRow("symbols") << "A-1/2" << "丙" << true << "A-1/2" + sp(5) + "丙";
        // CompanyLine builds a line for this code too, so the check by IsCompanyCodeText is a
        // separate step that it does not make itself.
        QTest::newRow("Chinese code") << "甲乙" << "丁" << false << "甲乙" + sp(6) + "丁";
        QTest::newRow("blank inside") << "A 1" << "戊" << false << "A 1" + sp(7) + "戊";
    }
    void companyLines()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, codeOk);
        QFETCH(QString, line);
        QCOMPARE(IsCompanyCodeText(code.trimmed()), codeOk);
        QCOMPARE(CompanyLine(code, name).text(), line);
    }

    void lookUps()
    {
        // The number passed with the table tells how many entries are in use: 4 here, with an
        // unused slot behind them.
        const QStringList codes{"B1", "B10", "c05", "A01", ""};
        // The typed text is trimmed and put in capitals before it is compared, so " b1 " finds
        // both B1 and B10.
        QCOMPARE(CodePrefixMatches(codes, 4, QStringLiteral(" b1 ")), (std::vector<int>{0, 1}));
        QCOMPARE(CodePrefixMatches(codes, 4, QStringLiteral("c")), std::vector<int>{});  // lower case never offered
        // Blanks alone must find nothing, although an empty prefix would fit every code.
        QCOMPARE(CodePrefixMatches(codes, 4, QStringLiteral("  ")), std::vector<int>{});
        // Unlike the prefix search, this one wants the whole code, so B10 can never be the answer.
        QCOMPARE(FindCode(codes, 4, QStringLiteral("B1")), 0);
        QCOMPARE(FindCode(codes, 4, QStringLiteral("A01 ")), 3);
        // Capitals and small letters differ here: the table has c05, not C05.
        QCOMPARE(FindCode(codes, 4, QStringLiteral("C05")), -1);
        QCOMPARE(FindCode(codes, 5, QString()), -1);  // the empty slot after the table is no code

        QCOMPARE(CodeListItem("B1", "丙 公司"), QStringLiteral("B1  丙 公司"));
        // The blank inside the name survives the split, the one at its end does not.
        const SplitItem s = SplitGongSiItem(QStringLiteral("B1  丙 公司 "));
        QCOMPARE(s.code, QStringLiteral("B1"));
        QCOMPARE(s.name, QStringLiteral("丙 公司"));
        // An item without blanks is taken as a code with an empty name.
        const SplitItem whole = SplitGongSiItem(QStringLiteral("10101"));
        QCOMPARE(whole.code, QStringLiteral("10101"));
        QCOMPARE(whole.name, QString());
    }
};

// These tests need no application object. One that uses widgets or the event loop would need
// another main macro.
QTEST_APPLESS_MAIN(TestOpeningRows)
#include "test_opening_rows.moc"
