#include "accounting/workbench/code_tables.h"
#include "accounting/workbench/ledrin_state.h"
#include "test_support.h"

using namespace ledrintest;

class TestCodeTables : public QObject {
    Q_OBJECT
private slots:
    void chartOfAccounts()
    {
        ProgramFolder pf;
        // add-account form of 10101; 298 with a two-character name (8 bytes, loads: the name
        // starts at the sixth character); 298 with one character (6 bytes, skipped); a code
        // above 16 bits; a line without a code; a duplicate; blank lines.
        writeAll(pf.code("DaiMa"),
                 gbk(QStringLiteral(" 10101      人民币\r\n"
                                    "298 进项\r\n"
                                    "\r\n"
                                    "298 进\r\n"
                                    "   \r\n"
                                    "40000 大号科目\r\n"
                                    "abcde 无代号科目\r\n"
                                    " 101 现金\r\n"
                                    "  101       重复\r\n")));
        LedrinState s;
        QVERIFY(LoadDaiMa(s));
        QCOMPARE(s.KeMuShu, 6);
        QCOMPARE(s.KeMuDaiHao, (std::vector<qint32>{0, 10101, 298, 40000, 0, 101, 101, 0}));
        QCOMPARE(s.KeMuMingCheng, (QStringList{"", QStringLiteral("人民币"), QStringLiteral("项"), QStringLiteral("大号科目"),
                                               QStringLiteral("无代号科目"), QStringLiteral("金"), QStringLiteral("重复"), ""}));
        // The file was packed before it was read.
        QVERIFY(!readAll(pf.code("DaiMa")).contains("\r\n\r\n"));
        // Reloading an unchanged file gives the same tables.
        LedrinState again = s;
        QVERIFY(LoadDaiMa(again));
        QCOMPARE(again.KeMuDaiHao, s.KeMuDaiHao);
        QCOMPARE(again.KeMuMingCheng, s.KeMuMingCheng);
    }

    void companyLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("companyName");  // the company tables' rule
        QTest::addColumn<QString>("listName");     // the detail-ledger list's rule
        QTest::newRow("written by the window") << QStringLiteral("A01       华联商厦") << "A01" << QStringLiteral("华联商厦")
                                               << QStringLiteral("华联商厦");
        QTest::newRow("nine-character code") << QStringLiteral("123456789 东方 公司") << "123456789"
                                             << QStringLiteral("东方 公司") << QStringLiteral("东方 公司");
        // The first blank lies at the 13th character: the name loses its last three characters.
        QTest::newRow("ten-character code") << QStringLiteral("ABCDEFGHIJ东方 贸易公司") << "ABCDEFGHIJ"
                                            << QStringLiteral("东方 贸") << QStringLiteral("东方 贸易公司");
        QTest::newRow("no blank at all") << QStringLiteral("ABCDEFGHIJ东方贸易") << "ABCDEFGHIJ" << QStringLiteral("东方贸易")
                                         << QStringLiteral("东方贸易");
        QTest::newRow("code alone") << QStringLiteral("B7") << "B7" << "" << "";
    }
    void companyLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, code);
        QFETCH(QString, companyName);
        QFETCH(QString, listName);
        ProgramFolder pf;
        const QByteArray bytes = gbk(line + QStringLiteral("\r\n"));
        for (const char* f : {"公司代码_应收款", "公司代码_应付款", "公司代码_科目"})
            writeAll(pf.code(QString::fromUtf8(f)), bytes);
        LedrinState s;
        QVERIFY(LoadYingShouGongSi(s));
        QVERIFY(LoadYingFuGongSi(s));
        QVERIFY(LoadGongSiKeMu(s));
        QCOMPARE(s.YingShouGongSiShu, 1);
        QCOMPARE(s.YingShouGongSiDaiHao, (QStringList{code, ""}));
        QCOMPARE(s.YingShouGongSiMingCheng, (QStringList{companyName, ""}));
        QCOMPARE(s.YingFuGongSiShu, 1);
        QCOMPARE(s.YingFuGongSiDaiHao, s.YingShouGongSiDaiHao);
        QCOMPARE(s.YingFuGongSiMingCheng, s.YingShouGongSiMingCheng);
        QCOMPARE(s.GongSiKeMuShu, 1);
        QCOMPARE(s.GongSiKeMuDaiHao, (QStringList{code, ""}));
        QCOMPARE(s.GongSiKeMuMingCheng, (QStringList{listName, ""}));
    }

    // A code typed by hand in Chinese: the code field is 10 GBK bytes, as the line is laid out,
    // so three characters and four blanks are the code and the name follows whole, in the
    // company tables and the detail-ledger list alike.
    void chineseCodes()
    {
        ProgramFolder pf;
        const QByteArray lines = gbk(QStringLiteral("甲乙丙    东方 公司\r\n"
                                                    "甲乙丙丁戊东方 公司\r\n"
                                                    "现金      库存现金\r\n"
                                                    "550101    管理费用\r\n"));
        writeAll(pf.code(QStringLiteral("公司代码_应收款")), lines);
        writeAll(pf.code(QStringLiteral("公司代码_科目")), lines);
        LedrinState s;
        QVERIFY(LoadYingShouGongSi(s));
        QVERIFY(LoadGongSiKeMu(s));
        const QStringList codes{QStringLiteral("甲乙丙"), QStringLiteral("甲乙丙丁戊"), QStringLiteral("现金"), "550101", ""};
        QCOMPARE(s.YingShouGongSiDaiHao, codes);
        QCOMPARE(s.GongSiKeMuDaiHao, codes);
        // Ten bytes of code run straight into the name: as after ten ASCII characters, the
        // company rule drops the name's characters after the field up to its first blank; the
        // list keeps the whole rest.
        QCOMPARE(s.YingShouGongSiMingCheng, (QStringList{QStringLiteral("东方 公司"), QStringLiteral("东方"),
                                                         QStringLiteral("库存现金"), QStringLiteral("管理费用"), ""}));
        QCOMPARE(s.GongSiKeMuMingCheng, (QStringList{QStringLiteral("东方 公司"), QStringLiteral("东方 公司"),
                                                     QStringLiteral("库存现金"), QStringLiteral("管理费用"), ""}));
    }

    void leadingBlanksOnlyTheListKeeps()
    {
        ProgramFolder pf;
        const QByteArray line = gbk(QStringLiteral("      ABCDEF 名称\r\n  A01       东方\r\n\r\n"));
        writeAll(pf.code(QStringLiteral("公司代码_应收款")), line);
        writeAll(pf.code(QStringLiteral("公司代码_科目")), line);
        LedrinState s;
        QVERIFY(LoadYingShouGongSi(s));
        QVERIFY(LoadGongSiKeMu(s));
        QCOMPARE(s.YingShouGongSiShu, 2);
        // The company rule trims first, then takes the code field's ten bytes (9 here, as the
        // tenth would split 称), so the short line keeps one character of name.
        QCOMPARE(s.YingShouGongSiDaiHao, (QStringList{QStringLiteral("ABCDEF 名"), "A01", ""}));
        QCOMPARE(s.YingShouGongSiMingCheng, (QStringList{QStringLiteral("称"), QStringLiteral("东方"), ""}));
        QCOMPARE(s.GongSiKeMuShu, 2);
        QCOMPARE(s.GongSiKeMuDaiHao, (QStringList{"ABCD", "A01", ""}));
        QCOMPARE(s.GongSiKeMuMingCheng, (QStringList{QStringLiteral("EF 名称"), QStringLiteral("东方"), ""}));
    }

    void missingTableIsNamedAndTablesKept()
    {
        ProgramFolder pf;
        writeAll(pf.code("DaiMa"), gbk(QStringLiteral(" 101      现金\r\n")));
        writeAll(pf.code(QStringLiteral("公司代码_应收款")), "A01       X\r\n");
        LedrinState s;
        const common::FileStatus st = LoadCodeTables(s);
        QVERIFY(!st);
        QVERIFY(st.notFound);
        QVERIFY2(st.error.contains(QStringLiteral("公司代码_应付款")), qPrintable(st.error));
        QVERIFY(!QFile::exists(pf.code(QStringLiteral("公司代码_应付款"))));  // not created
        QCOMPARE(s.KeMuShu, 1);

        QFile::remove(pf.code("DaiMa"));
        const common::FileStatus gone = LoadDaiMa(s);
        QVERIFY(gone.notFound);
        QVERIFY(gone.error.contains(QStringLiteral("DaiMa")));
        QCOMPARE(s.KeMuShu, 1);  // a failed reload keeps the chart the grid is using
        QCOMPARE(s.KeMuMingCheng.at(1), QStringLiteral("现金"));
    }

    void notGbkIsReported()
    {
        ProgramFolder pf;
        writeAll(pf.code("DaiMa"), QByteArray(" 101      ok\r\n 102      \xff\xff\r\n"));
        LedrinState s;
        const common::FileStatus st = LoadDaiMa(s);
        QVERIFY(!st);
        QVERIFY2(st.error.contains(QStringLiteral("第2行")), qPrintable(st.error));
    }
};

QTEST_GUILESS_MAIN(TestCodeTables)
#include "test_code_tables.moc"
