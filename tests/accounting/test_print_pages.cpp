// The three print pages: their lay-out in twips, fixed texts, label fitting, table sizes,
// clearing, unloading by a click, the print question and the printed sheet.
#include "accounting/statements/pages_account.h"
#include "accounting/statements/pages_voucher.h"
#include "accounting/statements/print_out_state.h"
#include "accounting/workbench/ledrin_state.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/winlook.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QTest>

#include <memory>

namespace {

// Rounds to whole points, so that a size can be compared with the whole numbers in DaZiTi and
// XiaoZiTi.
int sizeOf(const QLabel* label) { return qRound(label->font().pointSizeF()); }

// The label a fitted setter writes: page "Form2" (frame 2, line 3), "Form3" or "Form4" (row 40).
QLabel* SetFitted(Form2& f2, AccountPage& f3, AccountPage& f4, const QString& page, const QString& field,
                  const QString& text)
{
    if (page == "Form2") {
        const int frame = 2;
        const int line = 3;
        if (field == "code") { f2.SetDaiHao(frame, line, text); return f2.Label(7 + 4 * line, frame); }
        if (field == "name") { f2.SetKeMu(frame, line, text); return f2.Label(8 + 4 * line, frame); }
        if (field == "debit") { f2.SetJieFang(frame, line, text); return f2.Label(9 + 4 * line, frame); }
        if (field == "credit") { f2.SetDaiFang(frame, line, text); return f2.Label(10 + 4 * line, frame); }
        if (field == "debit total") { f2.SetJieFangZongJi(frame, text); return f2.Label(40, frame); }
        if (field == "credit total") { f2.SetDaiFangZongJi(frame, text); return f2.Label(41, frame); }
        // A field name that is not known gives null, which the caller has to test before using the
        // label.
        return nullptr;
    }
    // Form3 and Form4 share the base AccountPage, so the same setters serve both. Here the label
    // number is the column and the index is the row.
    AccountPage& p = page == "Form3" ? f3 : f4;
    // Row 40 lies in the right frame, as that one begins with row 35.
    const int row = 40;
    if (field == "code") { p.SetDaiHao(row, text); return p.Label(1, row); }
    if (field == "name") { p.SetKeMu(row, text); return p.Label(2, row); }
    if (field == "debit") { p.SetJieFang(row, text); return p.Label(3, row); }
    if (field == "credit") { p.SetDaiFang(row, text); return p.Label(4, row); }
    return nullptr;
}

// Page "Form2", "Form3" or "Form4", loaded.
std::unique_ptr<PageWindow> LoadPage(const QString& page, LedrinState& state)
{
    if (page == "Form2")
        return std::make_unique<Form2>(state);
    if (page == "Form3")
        return std::make_unique<Form3>(state);
    // Any other name ends here too, so a misspelt page would be tested as Form4.
    return std::make_unique<Form4>(state);
}

// A label's place in twips relative to the page window.
QRect PlaceOnPage(const QWidget* page, const QWidget* label)
{
    // A label sits inside a frame, so its own position counts from that frame. mapTo adds the
    // frame's offset and gives the place on the page.
    return QRect(label->mapTo(page, QPoint(0, 0)), label->size());
}

}  // namespace

class TestPrintPages : public QObject {
    Q_OBJECT

    LedrinState state_;

private slots:
    // Qt runs this before each test and each of its data rows, so a table size changed by one test
    // does not reach the next. The pages read state_ again when BiaoZiTi is called, so it must
    // outlive them.
    void init()
    {
        // DaZiTi is the size of a label whose text fits, XiaoZiTi the smaller one for a text that
        // is too long.
        state_.DaZiTi = 8;
        state_.XiaoZiTi = 6;
    }

    void layoutInTwips_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");  // left, top, width, height relative to the page
        // Voucher page: frames two across, four down; frame 1 three twips lower.
        QTest::newRow("frame 0") << "Form2" << "Frame1(0)" << QRect(795, 165, 3285, 2100);
        // The right column of frames starts 3420 twips after the left one, at 4215 instead of 795.
        QTest::newRow("frame 1") << "Form2" << "Frame1(1)" << QRect(4215, 168, 3285, 2100);
        QTest::newRow("frame 7") << "Form2" << "Frame1(7)" << QRect(4215, 6432, 3285, 2100);
        // Places inside a frame are written as the frame's corner plus the offset in it. Frame 3
        // is the right one of the second pair, with its corner at 4215, 2250.
        QTest::newRow("date of frame 3") << "Form2" << "Label44(3)" << QRect(4215 + 1224, 2250 + 108, 1020, 180);
        QTest::newRow("voucher number of frame 4") << "Form2" << "Label43(4)" << QRect(795 + 2268, 4344 + 108, 1008, 180);
        // Label 36 is 8 + 4 * 7, the name of the last line in a frame.
        QTest::newRow("name of line 7, widened") << "Form2" << "Label36(0)" << QRect(795 + 396, 165 + 1710, 1500, 180);
        QTest::newRow("credit of line 2") << "Form2" << "Label18(6)" << QRect(795 + 2295, 6432 + 825, 930, 180);
        QTest::newRow("credit total") << "Form2" << "Label41(5)" << QRect(4215 + 2295, 4344 + 1890, 930, 180);
        QTest::newRow("voucher page label") << "Form2" << "Label42" << QRect(780, 8532, 6708, 252);
        // Account pages: rows 0..34 down the left frame, 35..69 down the right one.
        QTest::newRow("detail frame 1") << "Form3" << "Frame1(1)" << QRect(4275, 315, 3700, 8040);
        QTest::newRow("detail row 0 code") << "Form3" << "Label1(0)" << QRect(345 + 30, 315 + 345, 345, 210);
        QTest::newRow("detail row 34 credit") << "Form3" << "Label4(34)" << QRect(345 + 2460, 315 + 7830, 1200, 210);
        // Row 35 has the same offset from the top, 345, as row 0: the count goes on in the right
        // frame while the place starts again.
        QTest::newRow("detail row 35 debit") << "Form3" << "Label3(35)" << QRect(4275 + 1170, 315 + 345, 1200, 210);
        // The headings use the same label numbers as the columns, with indices behind those of the
        // 70 rows.
        QTest::newRow("detail heading name") << "Form3" << "Label2(81)" << QRect(4275 + 450, 315 + 120, 1500, 210);
        QTest::newRow("detail page label") << "Form3" << "Label6" << QRect(315, 8355, 7620, 345);
        // The summary page is not a copy of the detail page: its left frame starts at 300, 300 and
        // not at 345, 315.
        QTest::newRow("summary frame 0") << "Form4" << "Frame1(0)" << QRect(300, 300, 3700, 8040);
        QTest::newRow("summary row 69 name") << "Form4" << "Label2(69)" << QRect(4200 + 450, 300 + 7830, 1500, 210);
        QTest::newRow("summary page label") << "Form4" << "Label6" << QRect(255, 8355, 7650, 345);
    }
    void layoutInTwips()
    {
        QFETCH(QString, page);
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        const std::unique_ptr<PageWindow> w = LoadPage(page, state_);
        // Widgets are found by object name, so renaming one on a page breaks this test even if it
        // stays in its place.
        const QWidget* child = w->findChild<QWidget*>(name);
        QVERIFY2(child, qPrintable(name));
        // The table is in twips and the widgets are measured in pixels, so the expected rectangle
        // is converted before comparing.
        QCOMPARE(PlaceOnPage(w.get(), child),
                 platform::TwipsRect(twips.left(), twips.top(), twips.width(), twips.height()));
    }

    void pageSizes()
    {
        Form2 f2(state_);
        Form3 f3(state_);
        Form4 f4(state_);
        QCOMPARE(f2.size(), QSize(platform::Twips(8310), platform::Twips(9370)));
        QCOMPARE(f3.size(), QSize(platform::Twips(8340), platform::Twips(9240)));
        QCOMPARE(f4.size(), f3.size());
    }

    void fixedTexts()
    {
        Form2 f2(state_);
        for (int k = 0; k < Form2::Frames; ++k) {
            QCOMPARE(f2.Label(3, k)->text(), QStringLiteral("代号"));
            QCOMPARE(f2.Label(4, k)->text(), QStringLiteral("科目"));
            QCOMPARE(f2.Label(5, k)->text(), QStringLiteral("借方"));
            QCOMPARE(f2.Label(6, k)->text(), QStringLiteral("贷方"));
            QCOMPARE(f2.Label(39, k)->text(), QStringLiteral("总计："));
            QCOMPARE(f2.Frame(k)->font().family(), QStringLiteral("宋体"));
            // The frame has a font size of its own, 7.5 points, which is neither of the two sizes
            // set in init().
            QCOMPARE(f2.Frame(k)->font().pointSizeF(), 7.5);
        }
        Form3 f3(state_);
        Form4 f4(state_);
        // The casts bring both pages to one pointer type, without which the list could not be
        // made.
        for (AccountPage* p : {static_cast<AccountPage*>(&f3), static_cast<AccountPage*>(&f4)}) {
            const QString title = p == &f3 ? QStringLiteral("科目明细表") : QStringLiteral("科目汇总表");
            for (int side = 0; side < 2; ++side) {
                QCOMPARE(p->Label(5, side)->text(), title);
                QCOMPARE(p->Label(5, side)->font().family(), QStringLiteral("宋体"));
                QCOMPARE(p->Label(5, side)->font().pointSizeF(), 14.25);
                // The two headings have neighbouring indices, so adding the side to HeadingLeft
                // gives the right one as well.
                const int h = AccountPage::HeadingLeft + side;
                QCOMPARE(p->Label(1, h)->text(), QStringLiteral("代号"));
                QCOMPARE(p->Label(2, h)->text(), QStringLiteral("科    目"));
                QCOMPARE(p->Label(3, h)->text(), QStringLiteral("借    方"));
                QCOMPARE(p->Label(4, h)->text(), QStringLiteral("贷   方"));
            }
        }
    }

    // Long names overlap the amounts beside them: the labels must not paint over each other.
    void labelsAreTransparent()
    {
        Form2 f2(state_);
        Form3 f3(state_);
        QVERIFY(!f2.Label(8, 0)->autoFillBackground());
        QVERIFY(!f3.Label(2, 0)->autoFillBackground());
    }

    // Each limit is tested from both sides: a text that keeps the table size and a longer one that
    // shrinks. Codes and names have the same limits on all three pages, but amounts do not.
    void fitting_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shrinks");
        for (const char* page : {"Form2", "Form3", "Form4"}) {
            const QString p = QString::fromLatin1(page);
            QTest::newRow(qPrintable(p + " code of 5 bytes")) << p << "code" << "12345" << false;
            QTest::newRow(qPrintable(p + " code of 6 bytes")) << p << "code" << "123456" << true;
            QTest::newRow(qPrintable(p + " name of 5 characters")) << p << "name" << "主营业务收" << false;
            // Six characters are 12 bytes, while the five of the row above, 10 bytes, still fit.
            QTest::newRow(qPrintable(p + " name of 6 characters")) << p << "name" << "主营业务收入" << true;
            QTest::newRow(qPrintable(p + " empty")) << p << "debit" << "" << false;
        }
        QTest::newRow("Form2 amount of 10") << "Form2" << "debit" << "999,999.00" << false;
        QTest::newRow("Form2 amount of 12") << "Form2" << "credit" << "1,234,567.00" << true;
        QTest::newRow("Form2 total of 10") << "Form2" << "debit total" << "999,999.00" << false;
        // A total of 11 characters is already too long on the voucher page, where 10 still fit.
        QTest::newRow("Form2 total of 11") << "Form2" << "credit total" << "9,999,999.0" << true;
        // The account pages leave more room for amounts: 12 characters, which shrink on the
        // voucher page, keep their size here.
        QTest::newRow("Form3 amount of 12") << "Form3" << "debit" << "1,234,567.00" << false;
        QTest::newRow("Form3 amount of 13") << "Form3" << "credit" << "12,345,678.00" << true;
        QTest::newRow("Form4 amount of 12") << "Form4" << "credit" << "1,234,567.00" << false;
        QTest::newRow("Form4 amount of 13") << "Form4" << "debit" << "12,345,678.00" << true;
    }
    void fitting()
    {
        QFETCH(QString, page);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, shrinks);
        Form2 f2(state_);
        Form3 f3(state_);
        Form4 f4(state_);
        QLabel* label = SetFitted(f2, f3, f4, page, field, text);
        // Catches a field name that SetFitted does not know before the label is used.
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(sizeOf(label), shrinks ? 6 : 8);
        // A code is never cut off: five digits at the table size are wider than the code
        // column, so they are drawn condensed, also after a larger table size is chosen.
        if (field == "code") {
            // Measures the text with the label's real font, since the point size alone does not
            // show that the font was condensed.
            QVERIFY(QFontMetricsF(label->font()).horizontalAdvance(text) <= label->width());
            // A shrunk code ends here; the larger table size is tried only on the code that fits.
            if (shrinks)
                return;
            // A new DaZiTi has no effect on labels already made until BiaoZiTi is called, so the
            // two steps belong together.
            state_.DaZiTi = 10;
            // The label's window is the page itself, as the pages here have no parent. The
            // condensing has to be worked out again for 10 points.
            dynamic_cast<PageWindow*>(label->window())->BiaoZiTi();
            QVERIFY(QFontMetricsF(label->font()).horizontalAdvance(text) <= label->width());
        }
    }

    // Only BiaoZiTi enlarges a label again: a short text, an empty one or a clearing keep it
    // small.
    void shrunkLabelStaysSmallUntilBiaoZiTi()
    {
        Form2 f2(state_);
        // Twelve bytes shrink the label to 6 points. The short name and the clearing that follow
        // must not undo this.
        f2.SetKeMu(0, 0, QStringLiteral("主营业务收入"));
        f2.SetKeMu(0, 0, QStringLiteral("现金"));
        f2.ClearForm2();
        QCOMPARE(sizeOf(f2.Label(8, 0)), 6);
        f2.BiaoZiTi();
        QCOMPARE(sizeOf(f2.Label(8, 0)), 8);

        Form4 f4(state_);
        // Row 69 is the last one, so the clearing is also tried at the end of its range.
        f4.SetJieFang(69, QStringLiteral("12,345,678.00"));
        f4.Clear();
        f4.SetJieFang(69, QStringLiteral("1.00"));
        QCOMPARE(sizeOf(f4.Label(3, 69)), 6);
        f4.BiaoZiTi();
        QCOMPARE(sizeOf(f4.Label(3, 69)), 8);
    }

    // Page labels, row counts, entry numbers, dates and voucher numbers are never fitted.
    void unfittedLabels()
    {
        Form2 f2(state_);
        // These texts are much longer than the codes, names and amounts that get shrunk, yet both
        // labels must stay at 8 points.
        f2.SetRiQi(1, QStringLiteral("12月31日 and more"));
        f2.SetLuRuHao(1, QStringLiteral("12345678901"));
        f2.SetPageNumber(12345678);
        QCOMPARE(sizeOf(f2.Label(44, 1)), 8);
        QCOMPARE(sizeOf(f2.Label(2, 1)), 8);
        // Remembers size and width before DaZiTi changes, as BiaoZiTi must leave the page label
        // alone.
        const int pageLabelSize = sizeOf(f2.PageLabel());
        const int pageLabelWidth = f2.PageLabel()->width();
        state_.DaZiTi = 11;
        f2.BiaoZiTi();
        QCOMPARE(sizeOf(f2.PageLabel()), pageLabelSize);
        QCOMPARE(f2.PageLabel()->width(), pageLabelWidth);
        Form3 f3(state_);
        f3.SetPageNumber(123456789);
        // The page number goes to the window title as well as to the label.
        QCOMPARE(f3.windowTitle(), QStringLiteral("第123456789页"));
        QCOMPARE(f3.PageLabel()->text(), QStringLiteral("第123456789页"));
        // This page was built with DaZiTi at 11, so its page label did not take the table size at
        // construction either.
        QVERIFY(sizeOf(f3.PageLabel()) != 11);
    }

    void biaoZiTiGivesTheTableSize()
    {
        // Set before the pages are built: the constructors must apply it without a call of
        // BiaoZiTi.
        state_.DaZiTi = 10;
        Form2 f2(state_);
        for (int n : {1, 2, 3, 6, 7, 36, 38, 39, 40, 41, 43, 44})
            QCOMPARE(sizeOf(f2.Label(n, 7)), 10);
        Form4 f4(state_);
        // The headings follow the table size like the rows, the first and last of which stand for
        // the others.
        for (int index : {0, 69, AccountPage::HeadingLeft, AccountPage::HeadingRight}) {
            for (int n = 1; n <= 4; ++n)
                QCOMPARE(sizeOf(f4.Label(n, index)), 10);
            QCOMPARE(f4.Label(2, index)->width(), platform::Twips(1500));
        }
        // The title keeps its own size whatever the table size is.
        QCOMPARE(f4.Label(5, 0)->font().pointSizeF(), 14.25);
    }

    void clearingKeepsTheFixedTexts()
    {
        Form2 f2(state_);
        f2.SetPageNumber(3);
        // Hidden by hand, so that the last check on this page can show that clearing does not
        // bring a frame back.
        f2.Frame(6)->hide();
        // Only empty labels get an x, so the fixed texts stay as they were built. Label gives null
        // for a number without a label, hence the test before use.
        for (int k = 0; k < Form2::Frames; ++k)
            for (int n = 1; n <= 44; ++n)
                if (QLabel* l = f2.Label(n, k); l && l->text().isEmpty())
                    l->setText(QStringLiteral("x"));
        f2.ClearForm2();
        for (int n : {1, 2, 7, 20, 38, 40, 41, 43, 44})
            QCOMPARE(f2.Label(n, 4)->text(), QString());
        QCOMPARE(f2.Label(4, 4)->text(), QStringLiteral("科目"));
        QCOMPARE(f2.Label(39, 4)->text(), QStringLiteral("总计："));
        QCOMPARE(f2.PageLabel()->text(), QStringLiteral("第3页"));
        // isHidden is right here because the page was never shown: isVisible would be false for
        // every frame.
        QVERIFY(f2.Frame(6)->isHidden());

        Form3 f3(state_);
        f3.SetPageNumber(2);
        f3.SetDaiHao(0, QStringLiteral("101"));
        f3.SetDaiFang(69, QStringLiteral("1.00"));
        f3.Clear();
        QCOMPARE(f3.Label(1, 0)->text(), QString());
        QCOMPARE(f3.Label(4, 69)->text(), QString());
        // This heading has the same label number as the debit column, so clearing must stop at the
        // rows and not empty every index.
        QCOMPARE(f3.Label(3, AccountPage::HeadingRight)->text(), QStringLiteral("借    方"));
        QCOMPARE(f3.Label(5, 1)->text(), QStringLiteral("科目明细表"));
        QCOMPARE(f3.PageLabel()->text(), QStringLiteral("第2页"));
    }

    // A click on the page's background unloads it; the next use loads a fresh, cleared page. A
    // click on a label does nothing.
    void clickOnTheBackgroundUnloads()
    {
        PrintOutState outs(state_, nullptr);
        // LoadedVoucherPage only looks and may give null, while VoucherPage loads the page when
        // there is none.
        QVERIFY(!outs.LoadedVoucherPage());
        Form2& first = outs.VoucherPage();
        // The long name shrinks the label, so the check for 8 points below can tell a new page
        // from the old one cleared.
        first.SetKeMu(0, 0, QStringLiteral("主营业务收入"));
        first.show();
        // The clicks are sent only once the window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        QTest::mouseClick(first.Label(8, 0), Qt::LeftButton);
        QCOMPARE(outs.LoadedVoucherPage(), &first);
        // The point 2, 2 lies above and to the left of frame 0, so the page itself gets the click.
        QTest::mouseClick(&first, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!outs.LoadedVoucherPage());
        Form2& second = outs.VoucherPage();
        // After the unloading only the address of the first page is used; its contents must not be
        // read any more.
        QVERIFY(&second != &first);
        QCOMPARE(second.Label(8, 0)->text(), QString());
        QCOMPARE(sizeOf(second.Label(8, 0)), 8);
        QTRY_VERIFY(outs.LoadedVoucherPage() == &second);
    }

    // A page prints its designed sheet whatever size its window was given since: a maximized
    // page (a window manager may maximize every window) prints the same image as one left alone.
    void aMaximizedPagePrintsItsDesign_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("voucher page") << "Form2";
        QTest::newRow("detail page") << "Form3";
        QTest::newRow("summary page") << "Form4";
    }
    void aMaximizedPagePrintsItsDesign()
    {
        QFETCH(QString, page);
        const std::unique_ptr<PageWindow> w = LoadPage(page, state_);
        w->SetPageNumber(2);
        // Taken before the window is shown, since from then on a window manager may change the
        // size.
        const QSize designed = w->size();
        platform::ScriptedDialogs dialogs;
        platform::CapturedPrinter printer;
        platform::PrintRun run(QString(), page);
        // The answer must be waiting before OfferPage puts its question, and each of the two
        // offers uses up one.
        dialogs.answer(platform::Answer::Ok);
        w->show();
        OfferPage(*w, run, false);
        w->showMaximized();
        // Maximizing may take effect later, so this waits for it. If the size stayed the same, the
        // second print would prove nothing.
        QTRY_VERIFY(w->size() != designed);
        dialogs.answer(platform::Answer::Ok);
        OfferPage(*w, run, true);
        QCOMPARE(printer.pages.size(), 2);
        // The first sheet has the designed size in pixels; the next check ties the second sheet to
        // it in size and content.
        QCOMPARE(printer.pages.at(0).image.size(), designed);
        QVERIFY(printer.pages.at(1).image == printer.pages.at(0).image);
    }

    void askPrint_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void askPrint()
    {
        QFETCH(bool, ok);
        platform::ScriptedDialogs dialogs;
        // The answer is set first because AskPrint does not return before it has one.
        dialogs.answer(ok ? platform::Answer::Ok : platform::Answer::Cancel);
        Form2 page(state_);
        // Only OK gives true; Cancel gives false, and the question itself is the same in both
        // cases.
        QCOMPARE(AskPrint(&page), ok);
        const platform::DialogRecord& r = dialogs.records().first();
        QCOMPARE(r.text, QStringLiteral("打印请点击确定,否则点击取消."));
        QCOMPARE(r.title, QStringLiteral("税务"));
        QCOMPARE(r.buttons, platform::Buttons::OkCancel);
    }
};

// Widgets, fonts and mouse clicks need the full application object, unlike file or text tests.
QTEST_MAIN(TestPrintPages)
#include "test_print_pages.moc"
