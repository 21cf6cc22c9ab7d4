// The five statement rule tables as the bookkeeper writes them: their cutting, the blank lines
// that leave the file, the first row that wins, and every way a file can be missing or malformed.
#include "test_support.h"

#include "accounting/statements/rule_tables.h"
#include "platform/program_folder.h"

#include <QTest>

using ledrintest::gbk;
using ledrintest::readAll;
using ledrintest::writeAll;

namespace {

// "HangCi|code|note" per row, rows joined by ";".
QString Rows(const std::vector<RuleRow>& rows)
{
    // The code is a floating-point number. Format 'g' with 15 digits prints 1001 as 1001 and 122.5
    // as 122.5, and keeps long codes out of exponent form.
    QStringList out;
    for (const RuleRow& r : rows)
        out << QStringLiteral("%1|%2|%3").arg(r.HangCi).arg(r.DaiHao, 0, 'g', 15).arg(r.WenZi);
    return out.join(QLatin1Char(';'));
}

// "name:code,code" per group, groups joined by ";".
QString Groups(const std::vector<HeBingZu>& groups)
{
    // Member codes are already text here, unlike the codes of RuleRow, and go in unchanged. A
    // group without members still shows its name and colon, while no groups at all give an empty
    // string.
    QStringList out;
    for (const HeBingZu& g : groups) {
        QStringList codes;
        for (const HeBingMember& m : g.members)
            codes << m.DaiHao;
        out << g.ZuMing + QLatin1Char(':') + codes.join(QLatin1Char(','));
    }
    return out.join(QLatin1Char(';'));
}

using Loader = common::FileStatus (*)(const QString&, RuleTables&);

}  // namespace

// The loaders report through a FileStatus that tests as true on success and otherwise carries the
// message. The data tables lean on this: one text column holds either the flattened rows or the
// expected message.
class TestRuleTables : public QObject {
    Q_OBJECT
private slots:
    void lineTable_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("rows");  // or the message
        // A line is trimmed and then cut by position: characters 1-4 are the line number, 5-9 the
        // code and the rest the note. Here that gives "7", "1001" and "现金".
        QTest::newRow("line 7, account 1001") << "7   1001 现金\r\n" << "7|1001|现金";
        QTest::newRow("blanks around the line") << "   7   1001 现金   \r\n" << "7|1001|现金";
        QTest::newRow("line 12, account 122") << "12  122  应收账款\r\n" << "12|122|应收账款";
        QTest::newRow("exactly nine characters") << "7   12345\r\n" << "7|12345|";
        // Five digits fill the code field completely, so the note may follow without a blank. The
        // code is kept as a number and loses its leading zero.
        QTest::newRow("code with a leading zero") << "7   01001现金\r\n" << "7|1001|现金";
        // A number field that is not a whole number would be read by its leading digits as
        // another line or account: the load stops, naming the field's text.
        QTest::newRow("letter O in the line") << "7   1001 现金\r\n1O  1002 银行\r\n"
                                              << "'借方_DaiMa'第2行格式不对!行次“1O”不对：行次只能写数字。";
        QTest::newRow("letter O in the code") << "7   1O01 现金\r\n" << "'借方_DaiMa'第1行格式不对!代号“1O01”不对：代号只能写数字。";
        // Both fields have blanks inside, "1 2" and "1 0 0", but only the first is named: the line
        // number is checked before the code.
        QTest::newRow("blanks inside the line") << "1 2 1 0 0现金\r\n" << "'借方_DaiMa'第1行格式不对!行次“1 2”不对：行次只能写数字。";
        QTest::newRow("half a line") << "7.5 1001 a\r\n" << "'借方_DaiMa'第1行格式不对!行次“7.5”不对：行次只能写数字。";
        QTest::newRow("negative line") << "-7  1001 a\r\n" << "'借方_DaiMa'第1行格式不对!行次“-7”不对：行次只能写数字。";
        QTest::newRow("no line number") << "ab  cd   注\r\n" << "'借方_DaiMa'第1行格式不对!行次“ab”不对：行次只能写数字。";
        QTest::newRow("no code") << "7        注\r\n" << "'借方_DaiMa'第1行格式不对!没有代号。";
        QTest::newRow("blank lines make no rows") << "\r\n7   1001 现金\r\n   \r\n\r\n8   1002 银行\r\n" << "7|1001|现金;8|1002|银行";
        QTest::newRow("empty file") << "" << "";
        // The line of the file as the blank lines leave it.
        QTest::newRow("too short after trimming") << "7   1001 现金\r\n\r\n  8   100  \r\n" << "'借方_DaiMa'第2行格式不对!";
    }
    void lineTable()
    {
        QFETCH(QString, file);
        QFETCH(QString, rows);
        // The loader is given platform::ProgramFolder(), not this object, so the fixture has to be
        // alive before the call for both to mean the same folder.
        ledrintest::ProgramFolder folder;
        const QString path = folder.code(QStringLiteral("借方_DaiMa"));
        writeAll(path, gbk(file));
        RuleTables t;
        // A row already in the table shows both outcomes: a failed load must leave it alone, even
        // when an earlier line of the file was good, and a successful one must replace it.
        t.JieFangBiao.push_back(RuleRow{99, 99, QStringLiteral("kept on failure")});
        const common::FileStatus s = LoadJieFangDaiMa(platform::ProgramFolder(), t);
        // Messages begin with the quoted file name, while rows begin with a digit or are empty, so
        // the first character tells which is expected.
        if (rows.startsWith(QLatin1Char('\''))) {
            QVERIFY(!s);
            QCOMPARE(s.error, rows);
            QCOMPARE(t.JieFangBiao.size(), size_t(1));
        } else {
            QVERIFY2(s, qPrintable(s.error));
            QCOMPARE(Rows(t.JieFangBiao), rows);
        }
        // The file keeps its records and loses its blank lines.
        QVERIFY(!readAll(path).contains("\r\n\r\n"));
        QVERIFY(!readAll(path).startsWith("\r\n"));
    }

    void otherTables_data()
    {
        QTest::addColumn<int>("table");  // 0 贷方_DaiMa, 1 损益表代码, 2 借方_贷方_DaiMa
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("rows");
        QTest::newRow("credit side") << 0 << "30  201  短期借款\r\n" << "30|201|短期借款";
        QTest::newRow("credit side, short") << 0 << "30  20\r\n" << "'贷方_DaiMa'第1行格式不对!";
        QTest::newRow("income lines") << 1 << "3   502  成本\r\n12  542  营业外支出\r\n" << "3|502|成本;12|542|营业外支出";
        // The message pads this table's name with two blanks on each side, although the file
        // itself is named without them.
        QTest::newRow("income lines, short") << 1 << "3   502\r\n" << "'  损益表代码  '第1行格式不对!";
        QTest::newRow("income line with a letter") << 1 << "3   502  成本\r\n1l  501  收入\r\n"
                                                   << "'  损益表代码  '第2行格式不对!行次“1l”不对：行次只能写数字。";
        QTest::newRow("either side, code with a letter") << 2 << "22l  应交税金\r\n"
                                                         << "'借方_贷方_DaiMa'第1行格式不对!代号“22l”不对：代号只能写数字。";
        // This table has no line number, so HangCi is 0. The code takes the first five characters
        // of the trimmed line, and "10011" shows that five are enough without a note.
        QTest::newRow("either side") << 2 << "  01001 往来\r\n221  应交税金\r\n10011\r\n" << "0|1001|往来;0|221|应交税金;0|10011|";
        // The second line has five characters as written but only three after trimming, so the
        // length is measured on the trimmed line.
        QTest::newRow("either side, short") << 2 << "221  应交\r\n 221 \r\n" << "'借方_贷方_DaiMa'第2行格式不对!";
    }
    void otherTables()
    {
        QFETCH(int, table);
        QFETCH(QString, file);
        QFETCH(QString, rows);
        // The table number indexes this array, the loaders and the result pointers below, so all
        // three must keep the same order.
        const QString names[] = {QStringLiteral("贷方_DaiMa"), QStringLiteral("损益表代码"), QStringLiteral("借方_贷方_DaiMa")};
        const Loader loaders[] = {LoadDaiFangDaiMa, LoadSunYiBiaoDaiMa, LoadJieDaiFangDaiMa};
        ledrintest::ProgramFolder folder;
        writeAll(folder.code(names[table]), gbk(file));
        RuleTables t;
        const common::FileStatus s = loaders[table](platform::ProgramFolder(), t);
        const std::vector<RuleRow>* read[] = {&t.DaiFangBiao, &t.SunYiDaiMaBiao, &t.JieDaiBiao};
        QCOMPARE(s ? Rows(*read[table]) : s.error, rows);
    }

    void missingFiles_data()
    {
        // The numbers follow the loader array of missingFiles, where 0 is HeBing, and not the
        // numbering used by otherTables.
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("HeBing") << 0 << "'HeBing'文件不存在!";
        QTest::newRow("借方_DaiMa") << 1 << "'借方_DaiMa'文件不存在!";
        QTest::newRow("贷方_DaiMa") << 2 << "'贷方_DaiMa'文件不存在!";
        QTest::newRow("借方_贷方_DaiMa") << 3 << "'借方_贷方_DaiMa'文件不存在!";
        QTest::newRow("损益表代码") << 4 << "'  损益表代码  '文件不存在!";
    }
    void missingFiles()
    {
        QFETCH(int, table);
        QFETCH(QString, message);
        const Loader loaders[] = {LoadHeBing, LoadJieFangDaiMa, LoadDaiFangDaiMa, LoadJieDaiFangDaiMa, LoadSunYiBiaoDaiMa};
        ledrintest::ProgramFolder folder;
        RuleTables t;
        const common::FileStatus s = loaders[table](platform::ProgramFolder(), t);
        QVERIFY(!s);
        QCOMPARE(s.error, message);
        // Whichever loader ran, it must not have created a HeBing file while looking for its own.
        QVERIFY(!QFileInfo::exists(folder.code(QStringLiteral("HeBing"))));
    }

    void unreadableTable()
    {
        ledrintest::ProgramFolder folder;
        // In GBK 0x81 opens a two-byte character, and the carriage return after it cannot be the
        // second byte. The bytes are written directly because gbk() starts from proper text.
        writeAll(folder.code(QStringLiteral("贷方_DaiMa")), QByteArray("30  201  \x81\r\n"));
        RuleTables t;
        const common::FileStatus s = LoadDaiFangDaiMa(platform::ProgramFolder(), t);
        QVERIFY(!s);
        // Only the file's name is required in the message; the wording around it is left open.
        QVERIFY2(s.error.contains(QStringLiteral("贷方_DaiMa")), qPrintable(s.error));
    }

    void heBing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("groups");  // or the message
        // The first line gives the number of groups. Each group then has a header, with the member
        // count in characters 1-2 and the name from character 6, followed by that many member
        // lines beginning with the code.
        QTest::newRow("two groups") << "2\r\n2    现金类\r\n101   现金\r\n 102  银行存款\r\n1    应收类\r\n122   应收账款\r\n"
                                    << "现金类:101,102;应收类:122";
        QTest::newRow("header trimmed, members not") << "1\r\n   1    组\r\n13501 原材料\r\n" << "组:13501";
        QTest::newRow("blank lines between") << "1\r\n\r\n1    组\r\n   \r\n101   现金\r\n" << "组:101";
        // With a count of zero the reading stops before the "x", which would be too short for a
        // header.
        QTest::newRow("no groups: the rest is not read") << "0\r\nx\r\n" << "";
        QTest::newRow("empty file") << "" << "";
        QString twelve;
        // Builds members 101 to 112. The three blanks after each code keep the lines long enough,
        // since a bare "101" is refused in a row further down.
        for (int i = 1; i <= 12; ++i)
            twelve += QStringLiteral("%1   \r\n").arg(100 + i);
        // Only characters 1-2 count; the name still starts at character 6.
        QTest::newRow("a count of 123 reads 12") << "1\r\n123  大组\r\n" + twelve + "x\r\n" << "大组:101,102,103,104,105,106,107,108,109,110,111,112";
        QTest::newRow("a group without members") << "1\r\n0    空组\r\n" << "空组:";
        QTest::newRow("member code not a number") << "1\r\n1    组\r\nabc   现金\r\n" << "'HeBing'第3行格式不对!";
        QTest::newRow("member code empty") << "1\r\n1    组\r\n      现金\r\n" << "'HeBing'第3行格式不对!";
        QTest::newRow("member line short") << "1\r\n1    组\r\n101\r\n" << "'HeBing'第3行格式不对!";
        QTest::newRow("header short") << "1\r\n1 组\r\n" << "'HeBing'第2行格式不对!";
        QTest::newRow("fewer groups than declared") << "2\r\n1    组\r\n101   现金\r\n" << "'HeBing'第1行格式不对!";
        QTest::newRow("fewer members than declared") << "1\r\n3    组\r\n101   现金\r\n" << "'HeBing'第2行格式不对!";
        QTest::newRow("negative group count") << "-1\r\n" << "'HeBing'第1行格式不对!组数“-1”不对：组数只能写数字。";
        QTest::newRow("group count with a letter") << "l\r\n1    组\r\n101   现金\r\n"
                                                   << "'HeBing'第1行格式不对!组数“l”不对：组数只能写数字。";
        QTest::newRow("negative member count") << "1\r\n-1   组\r\n" << "'HeBing'第2行格式不对!成员数“-1”不对：成员数只能写数字。";
        QTest::newRow("member count with a letter") << "1\r\nl    组\r\n101   现金\r\n"
                                                    << "'HeBing'第2行格式不对!成员数“l”不对：成员数只能写数字。";
    }
    void heBing()
    {
        QFETCH(QString, file);
        QFETCH(QString, groups);
        ledrintest::ProgramFolder folder;
        writeAll(folder.code(QStringLiteral("HeBing")), gbk(file));
        RuleTables t;
        const common::FileStatus s = LoadHeBing(platform::ProgramFolder(), t);
        QCOMPARE(s ? Groups(t.HeBingBiao) : s.error, groups);
    }

    void firstRowWins()
    {
        RuleTables t;
        // Account 1001 stands on two rows, and 122.5 comes just before 122, so both the choice of
        // the first row and the skipping of a fractional code can be seen.
        t.JieFangBiao = {{7, 1001, {}}, {9, 1001, {}}, {3, 122.5, {}}, {4, 122, {}}};
        t.DaiFangBiao = {{30, 201, {}}};
        t.JieDaiBiao = {{0, 221, {}}};
        const RuleLookups look(t);
        // Each hit as "line@row", the row numbered from 1 in file order.
        RuleLookups::Hit hit{-1, -1};
        const auto text = [&] { return QStringLiteral("%1@%2").arg(hit.line).arg(hit.row); };
        QVERIFY(look.FindJieFangHang(1001, hit));
        // Row 1 wins over row 2, which would read 9@2.
        QCOMPARE(text(), QStringLiteral("7@1"));
        // 122.5 names no account: the next row of 122 is its first.
        QVERIFY(look.FindJieFangHang(122, hit));
        QCOMPARE(text(), QStringLiteral("4@4"));
        // 201 is only in the credit table, so the debit search misses. The hit still holds 4@4
        // from the search before, and the miss must set it back to zeros.
        QVERIFY(!look.FindJieFangHang(201, hit));
        QCOMPARE(text(), QStringLiteral("0@0"));
        QVERIFY(look.FindDaiFangHang(201, hit));
        QCOMPARE(text(), QStringLiteral("30@1"));
        QVERIFY(look.IsJieDai(221));
        // 201 has a row on the credit side, but that does not make it an either-side account; only
        // JieDaiBiao decides.
        QVERIFY(!look.IsJieDai(201));
    }
};

// The rule tables need files and text but no widgets, so a core application without a GUI is
// enough.
QTEST_GUILESS_MAIN(TestRuleTables)
#include "test_rule_tables.moc"
