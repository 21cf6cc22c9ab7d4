// The voucher entry grid driven from the keyboard, offscreen, with scripted dialogs.
#include "accounting/workbench/add_kemu.h"
#include "accounting/workbench/code_tables.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_grid.h"
#include "forms/input_helpers.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "entry_test_support.h"
#include "test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <memory>

using namespace entrytest;
using namespace ledrintest;
using platform::Answer;

namespace {

QByteArray sp(int n) { return QByteArray(n, ' '); }


const QString kChart = QStringLiteral(
    " 101      现金\r\n"
    " 1011      备用金\r\n"
    " 102      银行存款\r\n"
    " 122      应收账款\r\n"
    " 204      应付账款\r\n"
    " 2210      应交增值税\r\n"
    " 2211      应交营业税\r\n"
    " 501      管理费用\r\n");

// One row as the bookkeeper types it: the code (with the tax question's answer for a 221 row),
// then the debit or the credit, each closed with Enter.
struct TypedRow {
    QString code;
    QString taxAnswer;
    QString debit;
    QString credit;
};

}  // namespace

Q_DECLARE_METATYPE(QList<TypedRow>)

class TestVoucherGrid : public QObject, WindowBench {
    Q_OBJECT

    std::unique_ptr<VoucherGrid> grid_;

    VoucherGrid& g() { return *grid_; }

    void typeRows(const QList<TypedRow>& rows)
    {
        for (int r = 0; r < rows.size(); ++r) {
            const TypedRow& row = rows.at(r);
            g().Text1(r)->setFocus();
            settle();
            if (!row.taxAnswer.isEmpty())
                d().input(row.taxAnswer);
            for (QChar ch : row.code)
                if (focus() == g().Text1(r))  // a completion has moved on before the last digit
                    type(QString(ch));
            if (focus() == g().Text1(r))
                key(Qt::Key_Return);  // a code that others begin with is completed by Enter
            for (QLineEdit* box : {g().Text3(r), g().Text4(r)}) {
                const QString amount = box == g().Text3(r) ? row.debit : row.credit;
                if (amount.isEmpty())
                    continue;
                box->setFocus();  // takes the whole text, so a copied amount is typed over
                settle();
                type(amount);
                key(Qt::Key_Return);
            }
        }
    }

private slots:
    void init()
    {
        platform::Clock::setFixed(QDateTime(QDate(2027, 4, 20), QTime(10, 0)));
        openBench();
        writeAll(folder_->code(QStringLiteral("DaiMa")), gbk(kChart));
        state_->BenQi = QStringLiteral("2027年4月");
        QVERIFY(LoadDaiMa(*state_));
        grid_ = std::make_unique<VoucherGrid>(*state_, nullptr);
        g().SetEntryNumber(1);
        g().show();
        g().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&g()));
        // A day stands in the box, so that a test may start in any box (the day rule keeps the
        // focus in an empty day box).
        g().RiQi()->setText(QStringLiteral("20"));
        g().RiQi()->setFocus();
        settle();
        QCOMPARE(focus(), g().RiQi());
    }

    void cleanup()
    {
        closeBench(grid_);
        platform::Clock::reset();
    }

    // The example voucher typed from the keyboard alone: day 12, 101 debit 100 (Enter names
    // it), 102 completes from "102" and row 0's amount has been copied to its credit; Space
    // released saves it.
    void typesAndSavesTheExampleVoucher()
    {
        g().RiQi()->clear();
        type(QStringLiteral("12"));
        key(Qt::Key_Return);
        QCOMPARE(focus(), g().Text1(0));
        type(QStringLiteral("101"));
        QCOMPARE(g().List1()->count(), 2);
        key(Qt::Key_Return);
        QCOMPARE(g().Text2(0)->text(), QStringLiteral("现金"));
        QCOMPARE(focus(), g().Text3(0));
        type(QStringLiteral("100"));
        key(Qt::Key_Return);
        QCOMPARE(g().Text3(0)->text(), QStringLiteral("100.00"));
        QCOMPARE(g().Text4(1)->text(), QStringLiteral("100"));
        QCOMPARE(g().Label7()->text(), QStringLiteral("100"));
        QCOMPARE(g().Label9()->text(), QStringLiteral("100"));
        QCOMPARE(focus(), g().Text4(0));
        key(Qt::Key_Return);
        QCOMPARE(focus(), g().Text1(1));
        type(QStringLiteral("102"));
        QCOMPARE(g().Text2(1)->text(), QStringLiteral("银行存款"));
        QCOMPARE(focus(), g().Text3(1));

        d().input(QStringLiteral("2"));
        d().answer(Answer::Ok);
        key(Qt::Key_Space);
        QCOMPARE(shownBoxes(d()), (QStringList{QStringLiteral("Fenmark|输入输入数据的行数"),
                                          QStringLiteral("Fenmark|恭喜你存盘成功!")}));
        const QByteArray xianJin = gbk(QStringLiteral("现金"));
        const QByteArray yinHang = gbk(QStringLiteral("银行存款"));
        QCOMPARE(readAll(folder_->period(QStringLiteral("SR"))),
                 QByteArray("2     1     0312\r\n") + sp(7) + "101" + sp(16) + xianJin + sp(14) + "100.00" + sp(40)
                     + "\r\n" + sp(7) + "102" + sp(12) + yinHang + sp(20) + sp(14) + "100.00" + sp(20) + "\r\n"
                     + "100.00     100.00\r\n");
        QCOMPARE(readAll(folder_->period(QStringLiteral("JX"))), QByteArray());  // created, no tax line

        QCOMPARE(g().Label10()->text(), QStringLiteral("2"));
        for (int r = 0; r < 8; ++r)
            for (QLineEdit* b : {g().Text1(r), g().Text2(r), g().Text3(r), g().Text4(r), g().Text5(r)})
                QVERIFY2(b->text().isEmpty(), qPrintable(b->objectName()));
        QCOMPARE(g().Label15()->text(), QStringLiteral("298:"));
        QCOMPARE(g().Label16()->text(), QStringLiteral("299:"));
        QVERIFY(g().Label7()->text().isEmpty());
        QCOMPARE(focus(), g().RiQi());
    }

    // The tax rows of a saved voucher go to the tax journal: input tax first, then output tax.
    void taxJournalLines_data()
    {
        QTest::addColumn<QList<TypedRow>>("rows");
        QTest::addColumn<QByteArray>("jx");
        QTest::newRow("output tax") << QList<TypedRow>{{"101", {}, "117", {}}, {"2211", "299", {}, "117"}}
                                    << QByteArray("299:117.00\r\n");
        QTest::newRow("input and output tax")
            << QList<TypedRow>{{"2210", "298", "17", {}}, {"501", {}, "100", {}}, {"2211", "299", {}, "17"},
                               {"102", {}, {}, "100"}}
            << QByteArray("298:17.00\r\n299:17.00\r\n");
    }
    void taxJournalLines()
    {
        QFETCH(QList<TypedRow>, rows);
        QFETCH(QByteArray, jx);
        typeRows(rows);
        d().input(QString::number(rows.size()));
        d().answer(Answer::Ok);
        g().Text1(0)->setFocus();
        settle();
        key(Qt::Key_Space);
        QCOMPARE(shownBoxes(d()).last(), QStringLiteral("Fenmark|恭喜你存盘成功!"));
        QCOMPARE(readAll(folder_->period(QStringLiteral("JX"))), jx);
    }

    // Space released saves from a code, debit or credit box, never from the day box.
    void spaceSavesFromTheRowBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("saves");
        QTest::newRow("day") << "RiQi" << false;
        QTest::newRow("code") << "Text1_1" << true;
        QTest::newRow("debit") << "Text3_1" << true;
        QTest::newRow("credit") << "Text4_1" << true;
    }
    void spaceSavesFromTheRowBoxes()
    {
        QFETCH(QString, box);
        QFETCH(bool, saves);
        typeRows({{"101", {}, "100", {}}, {"102", {}, {}, "100"}});
        d().clear();
        if (saves) {
            d().input(QStringLiteral("2"));
            d().answer(Answer::Ok);
        }
        auto* target = g().findChild<QLineEdit*>(box);
        QVERIFY(target);
        target->setFocus();
        settle();
        key(Qt::Key_Space);
        QCOMPARE(QFile::exists(folder_->period(QStringLiteral("SR"))), saves);
        QCOMPARE(d().records().size(), saves ? 2 : 0);
        QCOMPARE(g().Text1(0)->text().isEmpty(), saves);
    }

    void amountBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        QTest::newRow("zero") << "0" << false << "" << false;
        QTest::newRow("half on Enter") << ".5" << true << ".50" << false;
        QTest::newRow("thousands while typed") << "1234" << false << "1,234" << false;
        QTest::newRow("thousands on Enter") << "1234" << true << "1,234.00" << false;
        QTest::newRow("third decimal") << "12.345" << false << "12.34" << true;
        QTest::newRow("letters dropped") << "1a2b" << false << "12" << false;
    }
    void amountBox()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        g().Text3(3)->setFocus();
        settle();
        if (refused)
            d().answer(Answer::Ok);
        type(typed);
        if (enter)
            key(Qt::Key_Return);
        QCOMPARE(g().Text3(3)->text(), shown);
        if (refused)
            QCOMPARE(shownBoxes(d()), QStringList{QStringLiteral("警告|输入错误!")});
        else
            QVERIFY(d().records().isEmpty());
        QCOMPARE(focus(), enter ? static_cast<QWidget*>(g().Text4(3)) : g().Text3(3));
    }

    // The widest amounts the store holds to the cent (15 significant digits) show whole, typed and
    // after Enter, in both amount columns.
    void wideAmountsShowWhole_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        for (int column : {3, 4}) {
            const char* side = column == 3 ? "debit" : "credit";
            QTest::addRow("%s seven digits", side) << column << "1234567" << "1,234,567.00";
            QTest::addRow("%s ten digits", side) << column << "1234567890" << "1,234,567,890.00";
            QTest::addRow("%s widest", side) << column << "9999999999999.99" << "9,999,999,999,999.99";
            QTest::addRow("%s widest negative", side) << column << "-9999999999999.99" << "-9,999,999,999,999.99";
        }
    }
    void wideAmountsShowWhole()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QLineEdit* box = column == 3 ? g().Text3(4) : g().Text4(4);
        box->setFocus();
        settle();
        // A sign is typed in front of the digits (typed first, it would leave a box of value 0).
        const bool negative = typed.startsWith(QLatin1Char('-'));
        const QString digits = negative ? typed.mid(1) : typed;
        const QString whileTyped = digits.section(QLatin1Char('.'), 0, 0);
        type(whileTyped);
        const auto fits = [box] {
            const int wide = QFontMetrics(box->font()).horizontalAdvance(box->text());
            const int room = common::TextRoom(box);
            return wide <= room ? QString()
                                : QStringLiteral("%1: %2 px in %3 px at %4 pt").arg(box->text()).arg(wide).arg(room).arg(box->font().pointSize());
        };
        if (negative) {
            key(Qt::Key_Home);
            type(QStringLiteral("-"));
        }
        QCOMPARE(fits(), QString());
        type(digits.mid(whileTyped.size()));
        key(Qt::Key_Return);
        QCOMPARE(box->text(), shown);
        QCOMPARE(fits(), QString());
        // So does the total under the column.
        QLabel* total = column == 3 ? g().Label7() : g().Label9();
        QCOMPARE(total->text(), QString(shown).remove(QLatin1Char(',')).remove(QStringLiteral(".00")));
        QVERIFY2(QFontMetrics(total->font()).horizontalAdvance(total->text()) <= total->contentsRect().width() - 6,  // less the indent of a framed label
                 qPrintable(total->text()));
    }

    // Text that would pass by the key filters is refused: pasted letters never reach a box.
    void pasteRefused()
    {
        QApplication::clipboard()->setText(QStringLiteral("12a,b"));
        for (QLineEdit* box : {g().Text1(3), g().Text3(3), g().RiQi()}) {
            box->setFocus();
            settle();
            box->clear();
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
            box->setText(QStringLiteral("5"));
        }
    }

    // Row 0's amount goes to row 1's other side; typing into row 1's own side clears it.
    void rowZeroCopy()
    {
        g().Text3(0)->setFocus();
        settle();
        type(QStringLiteral("500"));
        key(Qt::Key_Return);
        QCOMPARE(g().Text3(0)->text(), QStringLiteral("500.00"));
        QCOMPARE(g().Text4(1)->text(), QStringLiteral("500"));
        QCOMPARE(g().Label7()->text(), QStringLiteral("500"));
        QCOMPARE(g().Label9()->text(), QStringLiteral("500"));
        g().Text3(1)->setFocus();
        settle();
        type(QStringLiteral("7"));
        QVERIFY(g().Text4(1)->text().isEmpty());
        QCOMPARE(g().Label9()->text(), QStringLiteral("0"));
    }

    // A tax row's amount entered and Enter pressed twice more still counts once, and the save
    // writes a single journal line.
    void taxRowCountsOnce()
    {
        type(QStringLiteral("5"));
        key(Qt::Key_Return);
        d().input(QStringLiteral("298"));
        type(QStringLiteral("2210"));  // completes and leaves the box: the tax question
        QCOMPARE(shownBoxes(d()), QStringList{QStringLiteral("税务|请输入进项税金代号298或销项税金代号299!")});
        QCOMPARE(d().records().at(0).defaultText, QStringLiteral("298"));
        QVERIFY(!g().Text4(0)->isEnabled());
        QCOMPARE(focus(), g().Text3(0));
        type(QStringLiteral("1234.5"));
        QCOMPARE(g().Label15()->text(), QStringLiteral("298:1234.5"));
        key(Qt::Key_Return);
        // The closed credit box is passed over.
        QCOMPARE(focus(), g().Text1(1));
        g().Text3(0)->setFocus();
        settle();
        key(Qt::Key_Return);
        g().Text3(0)->setFocus();
        settle();
        key(Qt::Key_Return);
        QCOMPARE(g().Text3(0)->text(), QStringLiteral("1,234.50"));
        QCOMPARE(g().Label15()->text(), QStringLiteral("298:1234.50"));
        QCOMPARE(g().Label16()->text(), QStringLiteral("299:"));

        QCOMPARE(focus(), g().Text1(1));
        type(QStringLiteral("102"));
        QCOMPARE(focus(), g().Text3(1));
        key(Qt::Key_Right);
        QCOMPARE(focus(), g().Text4(1));
        // Row 0 copied its amount to this box before each key; the final Enter carried it whole.
        QCOMPARE(g().Text4(1)->text(), QStringLiteral("1,234.50"));
        d().clear();
        d().input(QStringLiteral("2"));
        d().answer(Answer::Ok);
        key(Qt::Key_Space);
        QCOMPARE(shownBoxes(d()).last(), QStringLiteral("Fenmark|恭喜你存盘成功!"));
        QCOMPARE(readAll(folder_->period(QStringLiteral("JX"))), QByteArray("298:1234.50\r\n"));
    }

    // The question comes each time the box is left; 299 closes the debit side and opens the
    // credit side (also after an earlier 298), an empty answer opens both, anything else changes
    // nothing.
    void taxQuestionEachTime()
    {
        g().Text1(2)->setFocus();
        settle();
        d().input(QStringLiteral("298"));
        type(QStringLiteral("2211"));
        QVERIFY(!g().Text4(2)->isEnabled());
        QVERIFY(g().Text3(2)->isEnabled());
        d().input(QStringLiteral("299"));
        key(Qt::Key_Left);  // back to the code box, then out again
        QCOMPARE(focus(), g().Text1(2));
        key(Qt::Key_Down);
        QVERIFY(!g().Text3(2)->isEnabled());
        QVERIFY(g().Text4(2)->isEnabled());
        g().Text1(2)->setFocus();
        settle();
        d().input(QStringLiteral("300"));
        key(Qt::Key_Up);
        QVERIFY(!g().Text3(2)->isEnabled());
        g().Text1(2)->setFocus();
        settle();
        d().cancelInput();
        key(Qt::Key_Up);
        QVERIFY(g().Text3(2)->isEnabled());
        QVERIFY(g().Text4(2)->isEnabled());
        QCOMPARE(d().records().size(), 4);
    }

    // An output-tax row passed through again: the question offers 299, so Enter keeps the
    // credit, the closed debit side and the 299 figure; typing 298 still turns it to input tax.
    void taxQuestionAgainKeepsTheRow()
    {
        g().Text1(2)->setFocus();
        settle();
        d().input(QStringLiteral("299"));
        type(QStringLiteral("2211"));
        QCOMPARE(d().records().at(0).defaultText, QStringLiteral("298"));
        QCOMPARE(focus(), g().Text4(2));
        type(QStringLiteral("117"));
        key(Qt::Key_Return);
        QCOMPARE(g().Label16()->text(), QStringLiteral("299:117.00"));

        g().Text4(2)->setFocus();
        settle();
        key(Qt::Key_Left);  // back into the code box
        QCOMPARE(focus(), g().Text1(2));
        d().input(QStringLiteral("299"));  // Enter at the question: its default
        key(Qt::Key_Up);
        QCOMPARE(d().records().size(), 2);
        QCOMPARE(d().records().at(1).defaultText, QStringLiteral("299"));
        QCOMPARE(g().Text4(2)->text(), QStringLiteral("117.00"));
        QVERIFY(g().Text4(2)->isEnabled());
        QVERIFY(!g().Text3(2)->isEnabled());
        QCOMPARE(g().Label16()->text(), QStringLiteral("299:117.00"));

        g().Text1(2)->setFocus();
        settle();
        d().input(QStringLiteral("298"));
        key(Qt::Key_Up);
        QCOMPARE(d().records().at(2).defaultText, QStringLiteral("299"));
        QVERIFY(g().Text4(2)->text().isEmpty());
        QVERIFY(!g().Text4(2)->isEnabled());
        QCOMPARE(g().Label16()->text(), QStringLiteral("299:"));
        // The row turned to input tax takes its amount on the debit side, not in the next row.
        QVERIFY(g().Text3(2)->isEnabled());
        g().Text1(2)->setFocus();
        settle();
        d().input(QStringLiteral("298"));
        key(Qt::Key_Return);
        QCOMPARE(focus(), g().Text3(2));
        type(QStringLiteral("117"));
        key(Qt::Key_Return);
        QCOMPARE(g().Text3(2)->text(), QStringLiteral("117.00"));
        QVERIFY(g().Text1(3)->text().isEmpty());
        QCOMPARE(g().Label15()->text(), QStringLiteral("298:117.00"));
    }

    // However often the tax row is answered again, Enter out of its code box lands on the box
    // the answer opens, and the amount typed there stays in the row: a box closed under the
    // focus must not pass it on to the next row's code box (where 17000 would complete 171).
    // Row 3 holds a tax code, so a focus that strays there asks once more.
    void reansweredTaxRowTakesItsAmount_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("298, 299") << QStringList{QStringLiteral("298"), QStringLiteral("299")};
        QTest::newRow("299, 298") << QStringList{QStringLiteral("299"), QStringLiteral("298")};
        QTest::newRow("299, 299") << QStringList{QStringLiteral("299"), QStringLiteral("299")};
        QTest::newRow("298, 299, 298, 299")
            << QStringList{QStringLiteral("298"), QStringLiteral("299"), QStringLiteral("298"), QStringLiteral("299")};
        QTest::newRow("299, nothing, 299, 298")
            << QStringList{QStringLiteral("299"), QString(), QStringLiteral("299"), QStringLiteral("298")};
    }
    void reansweredTaxRowTakesItsAmount()
    {
        QFETCH(QStringList, answers);
        g().Text1(3)->setText(QStringLiteral("2210"));
        g().Text1(2)->setFocus();
        settle();
        for (int i = 0; i < answers.size(); ++i) {
            if (answers.at(i).isEmpty())
                d().cancelInput();
            else
                d().input(answers.at(i));
            if (i == 0)
                type(QStringLiteral("2211"));  // completes, and moves on
            else
                key(Qt::Key_Return);
            QLineEdit* opened = answers.at(i) == QLatin1String("299") ? g().Text4(2) : g().Text3(2);
            QCOMPARE(focus(), opened);
            if (i + 1 < answers.size()) {
                g().Text1(2)->setFocus();
                settle();
            }
        }
        type(QStringLiteral("17000"));
        key(Qt::Key_Return);
        QLineEdit* amount = answers.last() == QLatin1String("299") ? g().Text4(2) : g().Text3(2);
        QCOMPARE(amount->text(), QStringLiteral("17,000.00"));
        // Left, the box takes its unfocused look: it, not another box, counted as focused.
        QCOMPARE(amount->palette().color(QPalette::Base), QColor(255, 255, 192));
        QCOMPARE(g().Text1(3)->text(), QStringLiteral("2210"));
        QCOMPARE(d().records().size(), answers.size());
    }

    // An ordinary purchase: row 0's debit is copied into the credit box of the tax row below,
    // and the question still offers input tax; Enter at it keeps the amount out of output tax.
    void purchaseTaxRowOffersInputTax()
    {
        g().Text1(0)->setFocus();
        settle();
        type(QStringLiteral("5"));  // the only code beginning with 5: completes to 501
        QCOMPARE(focus(), g().Text3(0));
        type(QStringLiteral("100000"));
        key(Qt::Key_Return);
        QCOMPARE(g().Text4(1)->text(), QStringLiteral("100,000"));
        g().Text1(1)->setFocus();
        settle();
        d().input(QStringLiteral("298"));  // Enter at the question: its default
        type(QStringLiteral("2210"));
        QCOMPARE(d().records().at(0).defaultText, QStringLiteral("298"));
        QVERIFY(g().Text3(1)->isEnabled());
        QVERIFY(!g().Text4(1)->isEnabled());
        QVERIFY(g().Text4(1)->text().isEmpty());
        QCOMPARE(g().Label16()->text(), QStringLiteral("299:"));
        QCOMPARE(focus(), g().Text3(1));
    }

    // Tab into a credit box holding the amount copied from row 0 selects it; typing replaces it.
    void selectedAmountIsTypedOver()
    {
        g().Text3(0)->setFocus();
        settle();
        type(QStringLiteral("61234.56"));
        key(Qt::Key_Return);
        QCOMPARE(g().Text4(1)->text(), QStringLiteral("61,234.56"));
        g().Text3(1)->setFocus();
        settle();
        key(Qt::Key_Tab);
        QCOMPARE(focus(), g().Text4(1));
        QCOMPARE(g().Text4(1)->selectedText(), QStringLiteral("61,234.56"));
        type(QStringLiteral("60000"));
        QCOMPARE(g().Text4(1)->text(), QStringLiteral("60,000"));
        QVERIFY(d().records().isEmpty());
    }

    void completionMovesOnOnce()
    {
        QList<std::pair<int, int>> pickers;
        g().OpenCompanyPicker = [&](int account, int row) { pickers.append({account, row}); };
        g().Text1(4)->setFocus();
        settle();
        type(QStringLiteral("20"));
        QCOMPARE(g().Text1(4)->text(), QStringLiteral("204"));
        QCOMPARE(g().Text2(4)->text(), QStringLiteral("应付账款"));
        QCOMPARE(focus(), g().Text3(4));
        QVERIFY(g().List1()->isHidden());
        QCOMPARE(pickers, (QList<std::pair<int, int>>{{204, 4}}));
        g().SetCompanyCode(4, QStringLiteral("A01"));
        QCOMPARE(g().Text5(4)->text(), QStringLiteral("A01"));
    }

    void pickList()
    {
        g().Text1(3)->setFocus();
        settle();
        type(QStringLiteral("22"));
        QVERIFY(g().List1()->isVisible());
        QCOMPARE(g().List1()->count(), 2);
        QVERIFY(!g().List1()->isEnabled());
        key(Qt::Key_Backspace);
        key(Qt::Key_Backspace);
        type(QStringLiteral("101"));
        QVERIFY(g().List1()->isEnabled());
        QCOMPARE(g().List1()->count(), 2);
        QCOMPARE(g().List1()->item(1)->text(), QStringLiteral("1011  备用金"));
        QCOMPARE(g().List1_Index, 3);
        QListWidget* list = g().List1();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        settle();
        QCOMPARE(g().Text1(3)->text(), QStringLiteral("1011"));
        QCOMPARE(g().Text2(3)->text(), QStringLiteral("备用金"));
        QCOMPARE(focus(), g().Text3(3));
        QVERIFY(g().List1()->isHidden());
    }

    // Row 5's code box takes three typed characters, but a picked four-digit code stands whole.
    void rowFiveCodeLimit()
    {
        g().Text1(5)->setFocus();
        settle();
        type(QStringLiteral("9999"));
        QCOMPARE(g().Text1(5)->text(), QStringLiteral("999"));
        g().Text1(5)->selectAll();
        type(QStringLiteral("101"));
        QCOMPARE(g().Text1(5)->text(), QStringLiteral("101"));
        QListWidget* list = g().List1();
        QCOMPARE(list->count(), 2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        settle();
        QCOMPARE(g().Text1(5)->text(), QStringLiteral("1011"));
        QCOMPARE(g().Text2(5)->text(), QStringLiteral("备用金"));
        QCOMPARE(focus(), g().Text3(5));
    }

    // Enter on a code the chart lacks asks to add it; Cancel empties the box. An empty box asks
    // nothing and moves on.
    void unknownCodeCancelled()
    {
        g().Text1(0)->setFocus();
        settle();
        key(Qt::Key_Return);
        QVERIFY(d().records().isEmpty());
        QVERIFY(g().Text1(0)->text().isEmpty());
        QCOMPARE(focus(), g().Text3(0));

        g().Text1(1)->setFocus();
        settle();
        type(QStringLiteral("999"));
        d().clear();
        d().answer(Answer::Cancel);
        key(Qt::Key_Return);
        QCOMPARE(shownBoxes(d()), QStringList{QStringLiteral("提示!|999 不在列表中，是否添加?")});
        QVERIFY(g().Text1(1)->text().isEmpty());
    }

    // OK in the add-account window appends the account, reloads the chart and fills the row.
    void unknownCodeAdded()
    {
        g().Text1(2)->setFocus();
        settle();
        type(QStringLiteral("1001"));
        d().answer(Answer::Ok);
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* w = qobject_cast<Add_KeMu*>(QApplication::activeModalWidget());
            QVERIFY(w);
            seen = true;
            QCOMPARE(w->windowTitle(), QStringLiteral("Form5"));
            QCOMPARE(w->Text1()->text(), QStringLiteral("1001"));
            QCOMPARE(w->Add_Index, 2);
            w->Text2()->setText(QStringLiteral("现金"));
            w->Cmd_OK_Click();
        });
        key(Qt::Key_Return);
        QVERIFY(seen);
        QVERIFY(QTest::qWaitForWindowActive(&g()));
        settle();
        QCOMPARE(readAll(folder_->code(QStringLiteral("DaiMa"))), gbk(kChart + QStringLiteral(" 1001      现金\r\n")));
        QCOMPARE(state_->KeMuShu, 9);
        QCOMPARE(state_->KeMuDaiHao[9], 1001);
        QCOMPARE(g().Text1(2)->text(), QStringLiteral("1001"));
        QCOMPARE(g().Text2(2)->text(), QStringLiteral("现金"));
        QCOMPARE(focus(), g().Text3(2));
    }

    void dayRule()
    {
        for (const char* bad : {"0", "32", ""}) {
            g().RiQi()->setFocus();
            settle();
            g().RiQi()->clear();
            type(QString::fromLatin1(bad));
            key(Qt::Key_Tab);
            QCOMPARE(focus(), g().RiQi());
            QVERIFY(g().RiQi()->text().isEmpty());
        }
        type(QStringLiteral("07"));
        key(Qt::Key_Return);
        QCOMPARE(focus(), g().Text1(0));
        QCOMPARE(g().RiQi()->text(), QStringLiteral("07"));
    }

    // A window taking the focus for a moment is no leaving of the box: the day rule waits.
    void otherWindowDoesNotRunFocusRules()
    {
        g().RiQi()->clear();
        type(QStringLiteral("0"));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        settle();
        QCOMPARE(g().RiQi()->text(), QStringLiteral("0"));
        other.close();
        g().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&g()));
        settle();
        QCOMPARE(focus(), g().RiQi());
        QCOMPARE(g().RiQi()->text(), QStringLiteral("0"));
    }

    // With real dialog windows: the tax question takes the focus away from the box being
    // entered and gives it back; neither runs a focus rule again, and the question comes once.
    // Answered again the other way, the focus comes to the box the answer opens.
    void realTaxQuestionAskedOnce()
    {
        dialogs_.reset();  // real boxes from here on
        QStringList asked;
        QString answer = QStringLiteral("299");
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            asked << box->windowTitle() + QLatin1Char('|') + box->labelText();
            box->setTextValue(answer);
            box->accept();
        });
        answerer.start(5);
        g().Text1(0)->setFocus();
        settle();
        type(QStringLiteral("2210"));
        QTRY_VERIFY(!g().Text3(0)->isEnabled());
        g().activateWindow();  // the window manager's part when a dialog closes
        QVERIFY(QTest::qWaitForWindowActive(&g()));
        QTest::qWait(50);
        QCOMPARE(asked, QStringList{QStringLiteral("税务|请输入进项税金代号298或销项税金代号299!")});
        QCOMPARE(focus(), g().Text4(0));

        // Answered again with 298 on the way out by Enter: the focus comes to the debit box.
        answer = QStringLiteral("298");
        g().Text1(0)->setFocus();
        settle();
        key(Qt::Key_Return);
        QTRY_VERIFY(!g().Text4(0)->isEnabled());
        g().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&g()));
        QTest::qWait(50);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(focus(), g().Text3(0));
        type(QStringLiteral("17000"));
        key(Qt::Key_Return);
        QCOMPARE(g().Text3(0)->text(), QStringLiteral("17,000.00"));
        QVERIFY(g().Text1(1)->text().isEmpty());
        dialogs_ = std::make_unique<platform::ScriptedDialogs>();
    }

    void arrowKeys()
    {
        g().Text3(7)->setFocus();
        settle();
        key(Qt::Key_Down);
        QCOMPARE(focus(), g().Text3(0));
        key(Qt::Key_Up);
        QCOMPARE(focus(), g().Text3(7));
        key(Qt::Key_Right);
        QCOMPARE(focus(), g().Text4(7));
        key(Qt::Key_Right);
        QCOMPARE(focus(), g().Text1(7));
        key(Qt::Key_Left);
        QCOMPARE(focus(), g().Text4(7));
        // Tab after the last box comes back to the day box.
        g().RiQi()->setText(QStringLiteral("5"));
        key(Qt::Key_Tab);
        QCOMPARE(focus(), g().RiQi());
    }

    // A refused save changes nothing on disk and leaves the grid as it was; the totals show the
    // counted rows.
    void refusedSave()
    {
        g().Text1(0)->setFocus();
        settle();
        type(QStringLiteral("5"));  // the only account beginning with 5: completes to 501
        QCOMPARE(focus(), g().Text3(0));
        type(QStringLiteral("80"));
        key(Qt::Key_Return);
        g().Text1(2)->setFocus();
        settle();
        type(QStringLiteral("102"));
        key(Qt::Key_Right);
        type(QStringLiteral("30"));

        d().input(QStringLiteral("9"));
        d().answer(Answer::Ok);
        key(Qt::Key_Space);
        d().input(QStringLiteral("2"));
        d().answer(Answer::Ok);
        key(Qt::Key_Space);
        QCOMPARE(g().Label7()->text(), QStringLiteral("80"));
        QCOMPARE(g().Label9()->text(), QStringLiteral("80"));
        d().input(QStringLiteral("3"));
        d().answer(Answer::Ok);
        key(Qt::Key_Space);
        QCOMPARE(g().Label9()->text(), QStringLiteral("110"));
        QStringList shown = shownBoxes(d());
        shown.removeAll(QStringLiteral("Fenmark|输入输入数据的行数"));
        QCOMPARE(shown, (QStringList{QStringLiteral("错误|行数输入错误!"), QStringLiteral("错误|行数输入错误!"),
                                     QStringLiteral("错误|数据输入错误!")}));
        QVERIFY(!QFile::exists(folder_->period(QStringLiteral("SR"))));
        QCOMPARE(g().Text3(0)->text(), QStringLiteral("80.00"));
        QCOMPARE(g().Text4(1)->text(), QStringLiteral("80"));
        QCOMPARE(g().Text4(2)->text(), QStringLiteral("30"));
        QCOMPARE(g().Label10()->text(), QStringLiteral("1"));
    }

    // An account added to the chart file meanwhile is known at the next key.
    void chartReadAgainWhenChanged()
    {
        g().Text1(0)->setFocus();
        settle();
        QFile f(folder_->code(QStringLiteral("DaiMa")));
        QVERIFY(f.open(QIODevice::Append));
        f.write(gbk(QStringLiteral(" 6001      主营业务收入\r\n")));
        f.close();
        type(QStringLiteral("6"));
        QCOMPARE(g().Text1(0)->text(), QStringLiteral("6001"));
        QCOMPARE(g().Text2(0)->text(), QStringLiteral("主营业务收入"));
    }
};

QTEST_MAIN(TestVoucherGrid)
#include "test_voucher_grid.moc"
