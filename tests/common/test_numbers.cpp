/*
 * Checks how decimal texts are read into doubles, how doubles are written through masks and
 * general forms, and how sums of amounts stay exact. A slot ending in _data fills a table, and the
 * slot of the same name without that ending runs once for each row. Where literals alone would not
 * do, two routes to one result are compared: text against value for the masks, PlainGeneralValue
 * against PlainGeneralForm read back, ExactAmount against PlainExactSum. LeadingNumber reads the
 * texts in all three comparisons, so its table is the first to look at when many tests fail. No
 * state is shared between tests, and the random ones use fixed seeds, so a failure repeats.
 */
#include "common/numbers.h"

#include <QRandomGenerator>
#include <QTest>
#include <bit>
#include <cfloat>
#include <cmath>
#include <random>

using namespace common;

// Qt Test finds the private slots by name through the meta-object. A table's function must
// therefore keep its test's exact name plus _data; otherwise the test gets no rows and QFETCH
// stops it.
class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    // The lenient reader has no way to report failure: it takes the number at the beginning of the
    // text, stops at the first character that cannot continue it, and gives 0 when there is no
    // digit.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("plain") << "1234.50" << 1234.5;
        // The comma ends the number, so a grouped figure does not read back: "1,234.00" gives 1.
        QTest::newRow("separators stop") << "1,234.00" << 1.0;
        // Blanks are passed over even between digits, so "1 2 3" is 123 and not 1.
        QTest::newRow("blanks skipped") << "  1 2 3 " << 123.0;
        QTest::newRow("negative point") << " -.5x" << -0.5;
        QTest::newRow("plus") << "+7" << 7.0;
        QTest::newRow("second point ends") << "1.2.3" << 1.2;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("sign only") << "-" << 0.0;
        // A sign counts only before the first digit; later it ends the number, and "5-3" is
        // neither 2 nor -3.
        QTest::newRow("sign after digit ends") << "5-3" << 5.0;
        QTest::newRow("chinese ends") << "12元" << 12.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // QCOMPARE on doubles allows a relative difference of about 1e-12, so a row that expects 0
        // passes only on zero itself. Tests that need the exact double compare its bits.
        QCOMPARE(LeadingNumber(text), value);
    }

    // Only a text that is wholly a number converts; the value is then the leading number's.
    void strictNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "5.500000000" << true << 5.5;
        QTest::newRow("blanks around, sign") << "  -12 " << true << -12.0;
        QTest::newRow("point first") << ".5" << true << 0.5;
        QTest::newRow("point last") << "3." << true << 3.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blanks") << "   " << false << 0.0;
        QTest::newRow("sign only") << "-" << false << 0.0;
        QTest::newRow("point only") << "." << false << 0.0;
        QTest::newRow("unit after") << "12元" << false << 0.0;
        QTest::newRow("separator") << "1,000" << false << 0.0;
        // An exponent is refused here, although GeneralForm can write one (1E-05).
        QTest::newRow("exponent") << "1E3" << false << 0.0;
        // The lenient reader would make 12 of this; here blanks may stand only around the number.
        QTest::newRow("blank inside") << "1 2" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
    }
    void strictNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QFETCH(double, value);
        // No row expects -99, so finding it afterwards proves that a refused text leaves the
        // output variable untouched. The value column of a refused row is not used.
        double got = -99;
        QCOMPARE(StrictNumber(text, got), converts);
        QCOMPARE(got, converts ? value : -99.0);
    }

    // The amounts of the books' record files: StrictNumber's, except that blanks may follow the
    // minus (the detail ledger's "- 50.00") and a plus sign is none of the writers'.
    void plainAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plain");
        QTest::newRow("written") << "  1234.50 " << true;
        QTest::newRow("below one") << ".50" << true;
        QTest::newRow("negative below one") << "-.50" << true;
        // The blank after the minus is accepted here, together with blanks at the ends; a blank
        // between digits still makes the text not plain.
        QTest::newRow("detail ledger's minus") << "- 580.00" << true;
        QTest::newRow("zero form") << "0.00" << true;
        QTest::newRow("point last") << "3." << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("minus only") << "- " << false;
        QTest::newRow("plus") << "+5" << false;
        QTest::newRow("separator") << "5,000.00" << false;
        QTest::newRow("blank inside") << "1 234.50" << false;
        QTest::newRow("blank before the minus's digits only") << "-5 0" << false;
        QTest::newRow("minus after") << "50-" << false;
        QTest::newRow("two points") << "1.2.3" << false;
        QTest::newRow("unit") << "12元" << false;
        // A tab does not count as a blank, even in front of the number.
        QTest::newRow("tab") << "\t12" << false;
    }
    void plainAmount()
    {
        QFETCH(QString, text);
        QFETCH(bool, plain);
        QCOMPARE(PlainAmount(text), plain);
    }

    // In a mask a # shows a digit only where the figure has one, while a 0 always shows one. So
    // 0.5 through ".00" is ".50" and 5 through "00" is "05". The mask sets no greatest width:
    // 123456 through "#####" comes out whole.
    void masks_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("out");
        QTest::newRow(".00 plain") << 1234.5 << ".00" << "1234.50";
        QTest::newRow(".00 half") << 0.5 << ".00" << ".50";
        QTest::newRow(".00 minus half") << -0.5 << ".00" << "-.50";
        QTest::newRow(".00 zero") << 0.0 << ".00" << ".00";
        // The double nearest to 1.005 lies slightly below it, so rounding the binary value would
        // give 1.00. Getting 1.01 needs the rounding to start from the decimal figure.
        QTest::newRow(".00 rounds half up") << 1.005 << ".00" << "1.01";
        // 0.125 is exact in binary, a true tie: it goes away from zero to .13, not to the even
        // digit .12.
        QTest::newRow(".00 tie") << 0.125 << ".00" << ".13";
        QTest::newRow(".00 residue") << (0.1 + 0.2 - 0.3) << ".00" << ".00";
        // The sign is decided after rounding. A figure that rounds to zero loses its minus, so
        // "-.00" is not written.
        QTest::newRow(".00 tiny negative has no sign") << -0.001 << ".00" << ".00";
        QTest::newRow(".00 carry") << 9.995 << ".00" << "10.00";
        QTest::newRow("grouped") << 1234567.5 << "#,###,###.00" << "1,234,567.50";
        QTest::newRow("grouped small") << 0.5 << "#,###,###.00" << ".50";
        QTest::newRow("grouped negative") << -1234.0 << "#,###,###.00" << "-1,234.00";
        // Grouping continues to the left of the mask's own places, here with a third comma for ten
        // digits.
        QTest::newRow("grouped beyond mask") << 1234567890.0 << "#,###,###.00" << "1,234,567,890.00";
        QTest::newRow("int grouped") << 1234.0 << "##,###,###" << "1,234";
        // With no 0 in the mask a zero has no digit to show and the text is empty, unlike ".00",
        // which still writes its two decimals.
        QTest::newRow("int grouped zero") << 0.0 << "##,###,###" << "";
        QTest::newRow("int grouped rounds") << 999.5 << "##,###,###" << "1,000";
        QTest::newRow("seven hashes") << 100.0 << "#######.00" << "100.00";
        QTest::newRow("seven hashes zero") << 0.0 << "#######.00" << ".00";
        QTest::newRow("two zeros") << 5.0 << "00" << "05";
        QTest::newRow("two zeros twelve") << 12.0 << "00" << "12";
        QTest::newRow("two zeros zero") << 0.0 << "00" << "00";
        QTest::newRow("four hashes") << 37.0 << "####" << "37";
        QTest::newRow("four hashes zero") << 0.0 << "####" << "";
        QTest::newRow("five hashes wide") << 123456.0 << "#####" << "123456";
    }
    void masks()
    {
        QFETCH(double, value);
        QFETCH(QString, mask);
        QFETCH(QString, out);
        QCOMPARE(FormatMask(value, mask), out);
    }

    // One value through every mask of the detail files and the grid, and the plain general
    // form. Masks of the same kind must agree: " ###0" and " ###############0", " #####0.00"
    // and " ###############0.00", "##0.000000000" and "0.000000000".
    void stockelMasks_data()
    {
        QTest::addColumn<double>("value");
        // The blank at the front of a mask is written as it stands and the minus goes before it:
        // -3 gives "- 3" here but "-3.00" through "##0.00", which has no blank.
        QTest::addColumn<QString>("whole");      // " ###0", " ###############0"
        // The point is written even when no decimal follows, so 12 gives " 12." and 2.5 gives "
        // 2.5".
        QTest::addColumn<QString>("upTo3");      // " #####0.###"
        QTest::addColumn<QString>("two");        // " #####0.00", " ###############0.00"
        QTest::addColumn<QString>("nine");       // " ########0.000000000"
        QTest::addColumn<QString>("bareTwo");    // "##0.00"
        QTest::addColumn<QString>("bareNine");   // "##0.000000000", "0.000000000"
        QTest::addColumn<QString>("general");
        QTest::newRow("12") << 12.0 << " 12" << " 12." << " 12.00" << " 12.000000000" << "12.00" << "12.000000000" << "12";
        // The tie at 2.5 goes up to 3, and in the next rows -2.5 goes to -3: halves move away from
        // zero on both sides.
        QTest::newRow("2.5") << 2.5 << " 3" << " 2.5" << " 2.50" << " 2.500000000" << "2.50" << "2.500000000" << "2.5";
        QTest::newRow("-3") << -3.0 << "- 3" << "- 3." << "- 3.00" << "- 3.000000000" << "-3.00" << "-3.000000000" << "-3";
        QTest::newRow("-2.5") << -2.5 << "- 3" << "- 2.5" << "- 2.50" << "- 2.500000000" << "-2.50" << "-2.500000000" << "-2.5";
        QTest::newRow("0") << 0.0 << " 0" << " 0." << " 0.00" << " 0.000000000" << "0.00" << "0.000000000" << "0";
        QTest::newRow("empty") << LeadingNumber(u"") << " 0" << " 0." << " 0.00" << " 0.000000000" << "0.00" << "0.000000000" << "0";
        QTest::newRow("100/3") << 100.0 / 3.0 << " 33" << " 33.333" << " 33.33" << " 33.333333333" << "33.33"
                               << "33.333333333" << "33.3333333333333";
        QTest::newRow("2.675") << 2.675 << " 3" << " 2.675" << " 2.68" << " 2.675000000" << "2.68" << "2.675000000" << "2.675";
        // The masks round this to a zero without sign, while the general form keeps the sign and
        // the digits, written out without an exponent.
        QTest::newRow("-1e-17") << -1e-17 << " 0" << " 0." << " 0.00" << " 0.000000000" << "0.00" << "0.000000000"
                                << "-0.00000000000000001";
        QTest::newRow("1e-5") << 1e-5 << " 0" << " 0." << " 0.00" << " 0.000010000" << "0.00" << "0.000010000" << "0.00001";
        // Only 15 significant digits are kept. 123456789012345678 becomes 123456789012346000, and
        // the decimals a mask asks for are filled with zeros.
        QTest::newRow("18 digits") << 123456789012345678.0 << " 123456789012346000" << " 123456789012346000."
                                   << " 123456789012346000.00" << " 123456789012346000.000000000"
                                   << "123456789012346000.00" << "123456789012346000.000000000" << "123456789012346000";
        // One value, two outcomes for the sign: three decimals round -0.0005 to -0.001 and keep
        // the minus, two decimals round it to zero and drop it.
        QTest::newRow("-0.0005 zero at two decimals") << -0.0005 << " 0" << "- 0.001" << " 0.00" << "- 0.000500000" << "0.00"
                                                << "-0.000500000" << "-0.0005";
    }
    void stockelMasks()
    {
        QFETCH(double, value);
        QFETCH(QString, whole);
        QFETCH(QString, upTo3);
        QFETCH(QString, two);
        QFETCH(QString, nine);
        QFETCH(QString, bareTwo);
        QFETCH(QString, bareNine);
        QFETCH(QString, general);
        QCOMPARE(FormatMask(value, u" ###0"), whole);
        QCOMPARE(FormatMask(value, u" ###############0"), whole);
        QCOMPARE(FormatMask(value, u" #####0.###"), upTo3);
        QCOMPARE(FormatMask(value, u" #####0.00"), two);
        QCOMPARE(FormatMask(value, u" ###############0.00"), two);
        QCOMPARE(FormatMask(value, u" ########0.000000000"), nine);
        QCOMPARE(FormatMask(value, u"##0.00"), bareTwo);
        QCOMPARE(FormatMask(value, u"##0.000000000"), bareNine);
        QCOMPARE(FormatMask(value, u"0.000000000"), bareNine);
        QCOMPARE(PlainGeneralForm(value), general);
    }

    // A writer masks the figures it read from their texts: the same text as through their values
    // for every text and mask, the plain decimals laid out from their digits and the rest (past
    // 15 digits, past the mask's decimals, not a plain decimal) read first.
    void formatMaskOfText()
    {
        static constexpr DisplayMask masks[] = {u" ###0", u" #####0.###", u" ########0.000000000",
                                                u" ###############0.00", u" ###############0", u".00",
                                                u"#,###,###.00", u"##0.00"};
        // The texts picked by hand sit on the borders between the routes: 15 digits against 16,
        // nine decimals against ten, carries such as 99999.9995, which becomes 100000 at three
        // decimals, and texts that are not plain decimals.
        QStringList texts = {"", " ", "0", "-0", "-0.00", "00.000", "18.25", " 18.25 ", " -18.25", "-18.250",
                             "5.", ".5", "-.5", "007", "0.000000001", "0.0000000001", "3.300253165",
                             "3.3002531645", "0.125", "0.0005", "99999.9995", "-99999.9995", "123456789012345",
                             "12345678901234.5", "1234567890123456", "999999999999999.5", "1000000000000000",
                             "-9999999999999.99", "0.1234567890123456", "1e5", "1,234", "12元", "- 3", "+5",
                             "1.2.3", "12 34", "-", ".", "--5", "\t5", "2.675", "1.005", "-1.005"};
        // And many a plain decimal, some of them ragged, of every length.
        QRandomGenerator random(31);
        for (int k = 0; k < 3000; ++k) {
            QString t;
            if (random.bounded(4) == 0)
                t += u'-';
            const int length = 1 + random.bounded(20);
            // The point takes one of the length places. With length 5 and point 2 the text has two
            // digits, the point and two digits; a point equal to length or length + 1 is never
            // reached, which leaves a whole number.
            const int point = random.bounded(length + 2);
            for (int c = 0; c < length; ++c)
                t += c == point ? u'.' : QChar(u'0' + random.bounded(10));
            // About one text in ten gets a stray blank, point or minus at a random place, so texts
            // such as "1 23" or "4-5" are compared too.
            if (random.bounded(10) == 0)
                t.insert(random.bounded(t.size() + 1), QChar(u" .-"[random.bounded(3)]));
            texts << t;
        }
        for (const DisplayMask& mask : masks)
            for (const QString& text : texts) {
                // Both routes get a fresh buffer for each text, so nothing left from an earlier
                // figure can take part in the comparison.
                FigureText viaValue;
                FormatMask(LeadingNumber(text), mask, viaValue);
                FigureText viaText;
                FormatMaskOfText(text, mask, viaText);
                QCOMPARE(QStringView(viaText.data(), viaText.size()), QStringView(viaValue.data(), viaValue.size()));
            }
    }

    void plainGeneralForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("out");
        // The leading zeros are not counted among the 15 significant digits, which is why the
        // binary residue of about 5.55e-17 is still written in full.
        QTest::newRow("residue") << (0.1 + 0.2 - 0.3) << "0.0000000000000000555111512312578";
        QTest::newRow("minus zero") << -0.0 << "0";
        QTest::newRow("sum") << 0.1 + 0.2 << "0.3";
        QTest::newRow("large") << 1e20 << "100000000000000000000";
        QTest::newRow("12.5") << 12.5 << "12.5";
        // The largest double below 1 is 0.99999999999999989 or so; rounded to 15 digits it carries
        // all the way up to 1.
        QTest::newRow("carry at 15 digits") << std::nextafter(1.0, 0.0) << "1";
    }
    void plainGeneralForm()
    {
        QFETCH(double, value);
        QFETCH(QString, out);
        QCOMPARE(PlainGeneralForm(value), out);
        QCOMPARE(GeneralForm(1e-5), QStringLiteral("1E-05"));  // Ledrin's form keeps its exponent
    }

    // A running total kept in doubles must be, at every step, the figure its text reads back
    // as: the value, bit for bit, of PlainGeneralForm's text read by LeadingNumber.
    void plainGeneralValue_data()
    {
        QTest::addColumn<double>("value");
        // The list gathers places where a shortcut in arithmetic could part from the text: both
        // zeros, ties at the 16th digit, whole numbers around 1e15, powers of ten on either side
        // of 1e22 (the last one a double holds exactly), and the largest and smallest doubles.
        const double values[] = {0.0, -0.0, 0.1 + 0.2, 0.1 + 0.2 - 0.3, 12.5, -12.5, 0.125, 2.675, 1.005, -1234.565,
                                 1.0 / 3, -2.0 / 3, 100.0 / 3, 999999999999999.5, 1e15, 1e15 + 1, -1e15 - 3,
                                 123456789012345678.0, 1e16, 1e20, -1e22, 1e23, 1e300, DBL_MAX, -DBL_MAX, 1e-5,
                                 -7e-7, 1e-22, 1e-23, 1.23456789012345e-20, 4.9406564584124654e-324, DBL_MIN,
                                 std::nextafter(1.0, 0.0), 9.999999999999995, 0.30000000000000004,
                                 99999999999999.95, 1234567.891234567, -0.000000001, 5e-10, 33.33333333333335};
        // Seventeen digits tell different doubles apart, so the row name shows which value failed.
        for (double v : values)
            QTest::newRow(qPrintable(QString::number(v, 'g', 17))) << v;
        QTest::newRow("infinity") << HUGE_VAL;
        QTest::newRow("nan") << std::nan("");
    }
    void plainGeneralValue()
    {
        QFETCH(double, value);
        // The bits are compared because == takes 0.0 and -0.0 as equal and a NaN as unequal to
        // itself, and the tolerance of QCOMPARE would hide a wrong last digit.
        QCOMPARE(std::bit_cast<quint64>(PlainGeneralValue(value)),
                 std::bit_cast<quint64>(LeadingNumber(PlainGeneralForm(value))));
    }
    // The same over many figures of every size, and over running totals of amounts with
    // decimals, where a residue of the binary sum appears at the 16th digit.
    void plainGeneralValueAtLarge()
    {
        // The C++ standard fixes this generator's sequence, so the seed gives the same figures on
        // every platform.
        std::mt19937_64 random(49);
        double total = 0;
        double textTotal = 0;
        for (int i = 0; i < 20000; ++i) {
            // Any 64 bits are taken as a double, which spreads the values over all exponents;
            // about one in 2048 is an infinity or a NaN.
            const double any = std::bit_cast<double>(random());
            QCOMPARE(std::bit_cast<quint64>(PlainGeneralValue(any)), std::bit_cast<quint64>(LeadingNumber(PlainGeneralForm(any))));
            // The scale runs from 1e-12 to 1e17. The cast comes before the subtraction because
            // random() is unsigned and would wrap below zero.
            const double scale = std::pow(10.0, static_cast<int>(random() % 30) - 12);
            // Before scaling, the figure is a number of thousandths between -1000 and 1000.
            const double figure = (static_cast<double>(random() % 2000001) - 1000000) / 1000 * scale;
            // Division by 7 mostly gives decimals without end, so the rounding to 15 digits has
            // real work to do.
            QCOMPARE(std::bit_cast<quint64>(PlainGeneralValue(figure / 7)),
                     std::bit_cast<quint64>(LeadingNumber(PlainGeneralForm(figure / 7))));
            // Each total continues from its own last result, one by value and one by text. A
            // difference of one bit is caught at the step where it arises, before further sums can
            // cover it.
            total = PlainGeneralValue(total + figure);
            textTotal = LeadingNumber(PlainGeneralForm(textTotal + figure));
            QCOMPARE(std::bit_cast<quint64>(total), std::bit_cast<quint64>(textTotal));
        }
    }

    // Three-term differences on the texts, exact before the one rounding to 15 digits.
    void plainExactSum_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("out");
        QTest::newRow("residue is zero") << "0.1" << "0.2" << "0.3" << "0";
        // The first two terms are added and the third is taken away: 50.00 + 30 - 106.67 = -26.67.
        QTest::newRow("masked texts") << " 50.00" << "30" << " 106.67" << "-26.67";
        QTest::newRow("over-use") << "10" << "5" << "20" << "-5";
        QTest::newRow("negative terms") << "-1.5" << " - 2" << "-4" << "0.5";
        // An empty text and one without digits count as zero, which leaves 0 + 0 - 3.
        QTest::newRow("empty and text") << "" << "abc" << "3." << "-3";
        QTest::newRow("far apart scales") << "0.0000000000000000555111512312578" << "1" << "0" << "1";
        QTest::newRow("tiny alone") << "0.0000000000000000555111512312578" << "" << "" << "0.0000000000000000555111512312578";
        // The exact sum has 16 digits; the tie at the last one goes away from zero and carries
        // through all the nines.
        QTest::newRow("16th digit rounds away") << "99999999999999.95" << "0" << "0" << "100000000000000";
        QTest::newRow("negative rounds away") << "0" << "0" << "1.000000000000005" << "-1.00000000000001";
        QTest::newRow("wide integer") << "12345678901234567" << "1" << "0" << "12345678901234600";
        QTest::newRow("point only") << "." << "+.5" << "" << "0.5";
        QTest::newRow("blanks inside") << "1 234.5" << "" << "0.05" << "1234.45";
        QTest::newRow("zero third decimal") << "1.500" << "0" << "0" << "1.5";
        QTest::newRow("third decimal") << "1000.001" << "0.009" << "" << "1000.01";
        QTest::newRow("quantities of three decimals") << "12.125" << "3.5" << "20.75" << "-5.125";
        QTest::newRow("cents that read inexactly") << "0.07" << "1234567.01" << "0.03" << "1234567.05";
        QTest::newRow("widest cents") << "-9999999999999.99" << "0" << "0" << "-9999999999999.99";
        // Rounding each term to cents first would give 0.02 or 0; only the exact sum gives 0.01.
        QTest::newRow("half a cent") << "0.005" << "0.005" << "0" << "0.01";
        QTest::newRow("to the 15th digit") << "9999999999999.98" << "0.01" << "" << "9999999999999.99";
        QTest::newRow("past the 15th digit") << "9999999999999.99" << "0.01" << "" << "10000000000000";
        // The exact result, -10000000000000.01, has 16 digits, so the last cent is lost in the
        // rounding.
        QTest::newRow("negative past it") << "-9999999999999.99" << "" << "0.02" << "-10000000000000";
    }
    void plainExactSum()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, c);
        QFETCH(QString, out);
        QCOMPARE(PlainExactSum(a, b, c), out);
        // The same sum of amounts held for many sums, in cents where they allow it.
        const ExactAmount sum = ExactAmount::Sum(ExactAmount(a), ExactAmount(b), ExactAmount(c));
        // ExactAmount must meet the same expected text as PlainExactSum, so the two can stand in
        // for each other.
        QCOMPARE(sum.text(), out);
        // Its value is the one its text reads as, to the bit (a closing price divides by it).
        QVERIFY(sum.value() == LeadingNumber(out));
    }

    // A running sum gives PlainExactSum's texts step by step, also after a term of three
    // decimals and across 15 digits; an amount never set has no text.
    void exactAmountRunsLikeTheTexts()
    {
        QVERIFY(!ExactAmount().isSet());
        QCOMPARE(ExactAmount().text(), QString());
        // An unset amount counts as zero in a sum, so the result has the text "0" and not the
        // empty one. The third term may be left out.
        QCOMPARE(ExactAmount::Sum(ExactAmount(), ExactAmount()).text(), QStringLiteral("0"));
        // The running sum goes 1234.56, 1234.5, 2234.501, 2234.51, 5000000002234.01,
        // 10000000002234.5, 10000000002234. Adding 0.01 then changes nothing, since it would need
        // a 16th digit; the large subtraction leaves 2235, and the last two terms cancel.
        const QStringList terms{"1234.56", "-0.06", "1000.001", "0.009", "4999999999999.5", "5000000000000.49",
                                "-0.5", "0.01", "-9999999999999", ".3", "-.30"};
        QString plain;
        ExactAmount exact;
        for (const QString& term : terms) {
            // The new term goes in the second place, which is added; the third would be subtracted
            // and is held at zero. The empty text at the start reads as zero, like the unset
            // amount beside it.
            plain = PlainExactSum(plain, term, u"0");
            exact = ExactAmount::Sum(exact, ExactAmount(term));
            QCOMPARE(exact.text(), plain);
            QCOMPARE(exact.value(), LeadingNumber(plain));
            QCOMPARE(exact.sign(), LeadingNumber(plain) > 0 ? 1 : LeadingNumber(plain) < 0 ? -1 : 0);
        }
    }

    // StrForm differs from GeneralForm in two ways: a blank stands where a minus would be, and the
    // zero before the point is dropped, so 0.3 is " .3" and -0.25 is "-.25". A plain zero keeps
    // its digit.
    void generalForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("str");  // VB's Str$
        QTest::newRow("int") << 1500.0 << "1500" << " 1500";
        QTest::newRow("dec") << 1234.5 << "1234.5" << " 1234.5";
        QTest::newRow("neg") << -0.25 << "-0.25" << "-.25";
        QTest::newRow("zero") << 0.0 << "0" << " 0";
        QTest::newRow("third") << 16.0 / 3.0 << "5.33333333333333" << " 5.33333333333333";
        QTest::newRow("sum") << 0.1 + 0.2 << "0.3" << " .3";
        QTest::newRow("whole negative") << -3.0 << "-3" << "-3";
    }
    void generalForm()
    {
        QFETCH(double, value);
        QFETCH(QString, out);
        QFETCH(QString, str);
        QCOMPARE(GeneralForm(value), out);
        QCOMPARE(StrForm(value), str);
    }

    void fifteenDigits()
    {
        // 0.1 + 0.2 is 0.30000000000000004, which differs from 0.3 only at the 17th digit.
        QVERIFY(SameTo15Digits(0.1 + 0.2, 0.3));
        QVERIFY(!SameTo15Digits(100.0, 100.01));
        QCOMPARE(RoundTo(0.1 + 0.2 - 0.3, 2), 0.0);
        // The double nearest to 2.675 lies just below it, yet the result is 2.68, in step with the
        // two-decimal masks.
        QCOMPARE(RoundTo(2.675, 2), 2.68);
        // The comma does not stop this count, though it would stop LeadingNumber; a text without a
        // point has no decimals.
        QCOMPARE(DecimalPlaces(u"1,234.567"), 3);
        QCOMPARE(DecimalPlaces(u"12"), 0);
    }
};

// The tests run under a QCoreApplication and need no display. The moc include has to stay below,
// because a Q_OBJECT class declared in a source file gets its meta-object code from there.
QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"
