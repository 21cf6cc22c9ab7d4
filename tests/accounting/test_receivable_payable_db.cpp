// The receivable and payable database: the row classes' Insert and SeekMDB on the shipped empty
// database, and the connection's recycling after ten uses.
#include "ledger_month_fixture.h"
#include "test_support.h"

#include "accounting/ledgers/mdb_connection.h"
#include "accounting/ledgers/mdb_rows.h"
#include "accounting/workbench/ledrin_state.h"
#include "platform/dialogs.h"
#include "tests/support/shown_boxes.h"

#include <QFile>

using namespace ledgertest;

namespace {

// A program folder with the database as it ships.
struct Database {
    Database()
    {
        platform::SetProgramTitle(QStringLiteral("Fenmark"));
        copied = QFile::copy(QStringLiteral(QUILLET_TEST_DATA_DIR "/../../../data/ledrin/代码/应收应付汇总.mdb"),
                             MdbConnection::Path());
        QFile::setPermissions(MdbConnection::Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        state.BenQi = QStringLiteral("2027年4月");
    }
    QList<QStringList> rows(const QString& table) const { return TableRows(MdbConnection::Path(), table); }

    ledrintest::ProgramFolder folder;
    bool copied = false;
    LedrinState state;
    MdbConnection db;
    YingShouKuanMDB r{db, state};
};

void Set(YingShouKuanMDB& r, const QStringList& v)
{
    r.MDBYingShouKuanDaiHao() = v.value(0);
    r.MDBYingShouKuanName() = v.value(1);
    r.MDBYingShouKuanYear() = v.value(2);
    r.MDBYingShouKuanRiqi() = v.value(3);
    r.MDBYingShouKuanPingZhengHao() = v.value(4);
    r.MDBYingShouKuanJieFang() = v.value(5);
    r.MDBYingShouKuanDaiFang() = v.value(6);
}

}  // namespace

class TestReceivablePayableDb : public QObject {
    Q_OBJECT
private slots:
    void insert()
    {
        Database d;
        QVERIFY(d.copied);
        MdbConnection& db = d.db;
        YingShouKuanMDB& r = d.r;

        // Nothing but the year: no statement at all, the members stay.
        Set(r, {"", "", "2027", "", "", "", ""});
        QVERIFY(r.Insert().ok);
        QCOMPARE(db.UseCount(), 0);
        QCOMPARE(r.MDBYingShouKuanYear(), QStringLiteral("2027"));

        // Stored trimmed, compared trimmed; empty texts stored as empty texts, never NULL; an
        // apostrophe is a character like any other.
        Set(r, {" 001 ", "甲公司", "2027", "03月02日", "1", "", "400.00 "});
        QVERIFY(r.Insert().ok);
        QCOMPARE(r.Members(), (MDBRow{"", "", "2027", "", "", "", ""}));  // Init: the year stays
        Set(r, {"001", "甲公司", "2027", "03月02日", "1", "", "400.00"});
        QVERIFY(r.Insert().ok);
        Set(r, {"002", "O'Brien's 公司", "2027", "03月05日", "2", "1.00", ""});
        QVERIFY(r.Insert().ok);
        Set(r, {"002", "O'Brien's 公司", "2027", "03月05日", "2", "1.00", ""});
        QVERIFY(r.Insert().ok);
        // A member of blanks is not empty: the row goes in, all of it empty but the year.
        Set(r, {"  ", "", "2027", "", "", "", ""});
        QVERIFY(r.Insert().ok);
        QCOMPARE(d.rows("应收款"), (QList<QStringList>{{"001", "甲公司", "2027", "03月02日", "1", "", "400.00"},
                                                      {"002", "O'Brien's 公司", "2027", "03月05日", "2", "1.00", ""},
                                                      {"", "", "2027", "", "", "", ""}}));
        QVERIFY(d.rows("应付款").isEmpty());
    }

    // A month at once stores what Insert row by row would: each distinct trimmed row once, none
    // that is stored already, nothing for a row of the year alone.
    void insertRows()
    {
        Database d;
        QVERIFY(d.copied);
        MdbConnection& db = d.db;
        YingShouKuanMDB& r = d.r;
        Set(r, {"001", "甲公司", "2027", "03月02日", "1", "", "400.00"});
        QVERIFY(r.Insert().ok);
        Set(r, {"001", "甲公司", "2027", "03月09日", "5", "", "400.00"});
        QVERIFY(r.Insert().ok);
        Set(r, {"001", "甲公司", "2026", "03月02日", "1", "", "400.00"});  // another year
        QVERIFY(r.Insert().ok);
        QVERIFY(db.BeginTransaction().ok);
        QVERIFY(r.InsertRows({{"001 ", "甲公司", "2027", "03月02日", "1", "", "400.00"},
                              {"", "", "2027", "", "", "", ""},
                              {"A02", "乙公司", "2027", "03月10日", "3", "300.00", ""},
                              {"A02", "乙公司", "2027", "03月10日", "3", "300.00", ""},
                              {"A02", "乙公司", "2027", "03月10日", "3", "300.00 ", ""},
                              {"001", "甲公司", "2026", "03月05日", "2", "1.00", ""},
                              {"001", "甲公司", "2027", "03月09日", "5", "", "400.00"}})
                    .ok);
        QVERIFY(db.CommitTransaction().ok);
        QCOMPARE(d.rows("应收款"), (QList<QStringList>{{"001", "甲公司", "2027", "03月02日", "1", "", "400.00"},
                                                      {"001", "甲公司", "2027", "03月09日", "5", "", "400.00"},
                                                      {"001", "甲公司", "2026", "03月02日", "1", "", "400.00"},
                                                      {"A02", "乙公司", "2027", "03月10日", "3", "300.00", ""},
                                                      {"001", "甲公司", "2026", "03月05日", "2", "1.00", ""}}));
    }

    // A ledger run's month: its stored rows become exactly the lines, equal lines included;
    // other months, other years and a line dated in another month (stored once) stay. A rerun
    // over the same lines writes nothing at all.
    void replaceMonth()
    {
        Database d;
        QVERIFY(d.copied);
        const QString ys = "INSERT INTO 应收款 VALUES (?, ?, ?, ?, ?, ?, ?)";
        QVERIFY(RunSql(MdbConnection::Path(), {ys, ys, ys, ys},
                       {{"001", "甲公司", "2027", "02月03日", "1", "5.00", ""},
                        {"001", "甲公司", "2027", "03月02日", "1", "", "400.00"},
                        {"001", "甲公司", "2026", "03月02日", "1", "", "400.00"},
                        {"A02", "乙公司", "2027", "03月20日", "8", "50.00", ""}}));
        const std::vector<MDBRow> lines{{"001", "甲公司", "2027", "03月01日", "1", "100.00", ""},
                                        {"A02", "乙公司", "2027", "03月20日", "9", "50.00", ""},
                                        {"A02 ", "乙公司", "2027", "03月20日", "9", "50.00", ""},
                                        {"A02", "乙公司", "2027", "04月01日", "9", "1.00", ""}};
        QByteArray file;
        for (int run = 1; run <= 2; ++run) {
            QByteArray before, after, stored;
            QVERIFY(d.db.BeginTransaction().ok);
            QVERIFY(d.r.ReplaceMonth("2027", 3, lines, before, after).ok);
            QVERIFY(d.db.CommitTransaction().ok);
            QVERIFY(d.r.MonthDigest("2027", 3, stored).ok);
            QCOMPARE(stored, after);
            QCOMPARE(before == after, run == 2);
            if (run == 2)
                QCOMPARE(ledrintest::readAll(MdbConnection::Path()), file);
            file = ledrintest::readAll(MdbConnection::Path());
        }
        QCOMPARE(d.rows("应收款"), (QList<QStringList>{{"001", "甲公司", "2027", "02月03日", "1", "5.00", ""},
                                                      {"001", "甲公司", "2026", "03月02日", "1", "", "400.00"},
                                                      {"001", "甲公司", "2027", "03月01日", "1", "100.00", ""},
                                                      {"A02", "乙公司", "2027", "03月20日", "9", "50.00", ""},
                                                      {"A02", "乙公司", "2027", "03月20日", "9", "50.00", ""},
                                                      {"A02", "乙公司", "2027", "04月01日", "9", "1.00", ""}}));
    }

    // The year's rows by month, each month in stored order: February run again after March
    // comes back before it.
    void seekByMonth()
    {
        Database d;
        QVERIFY(d.copied);
        const QString ys = "INSERT INTO 应收款 VALUES (?, '名', '2027', ?, '1', '', '')";
        QVERIFY(RunSql(MdbConnection::Path(), {ys, ys, ys, ys},
                       {{"B", "03月05日"}, {"A", "03月01日"}, {"C", "02月09日"}, {"D", "02月01日"}}));
        std::vector<MDBRow> shuJu;
        qint32 i = 0;
        QVERIFY(d.r.SeekMDB(shuJu, i).ok);
        QCOMPARE(i, 4);
        QStringList codes;
        for (int n = 1; n <= i; ++n)
            codes << shuJu[size_t(n)][0];
        QCOMPARE(codes, (QStringList{"C", "D", "B", "A"}));
    }

    // A column type that would turn "0012" into 12 is refused; text types and no type are not.
    void columnTypes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("TEXT") << "TEXT" << true;
        QTest::newRow("VARCHAR(20)") << "VARCHAR(20)" << true;
        QTest::newRow("CHAR(10)") << "CHAR(10)" << true;
        QTest::newRow("no type") << "" << true;
        QTest::newRow("NUMERIC") << "NUMERIC" << false;
        QTest::newRow("INTEGER") << "INTEGER" << false;
        QTest::newRow("REAL") << "REAL" << false;
        QTest::newRow("DECIMAL(10,2)") << "DECIMAL(10,2)" << false;
    }
    void columnTypes()
    {
        QFETCH(QString, type);
        QFETCH(bool, accepted);
        ledrintest::ProgramFolder folder;
        const QString text = "(公司代号 TEXT, 公司名称 TEXT, 年份 %1, 日期 TEXT, 凭证号码 TEXT, 借方 TEXT, 贷方 TEXT)";
        QVERIFY(RunSql(MdbConnection::Path(), {"CREATE TABLE 应收款 " + text.arg(type), "CREATE TABLE 应付款 " + text.arg("TEXT")}));
        MdbConnection db;
        const DbStatus s = db.ConnectDB();
        QCOMPARE(s.ok, accepted);
        if (!accepted)
            QVERIFY2(s.error.contains(QStringLiteral("表“应收款”的列年份（%1）是数值类型").arg(type)), qPrintable(s.error));
    }

    void seek_data()
    {
        QTest::addColumn<QString>("benQi");
        QTest::addColumn<QStringList>("codes");  // codes of the rows read, in order
        QTest::newRow("the period's year") << "2027年4月" << QStringList{"B", "A", "C"};
        QTest::newRow("January reads the year before") << "2027年1月" << QStringList{"Z"};
        QTest::newRow("a year without rows") << "2029年6月" << QStringList{};
    }
    void seek()
    {
        QFETCH(QString, benQi);
        QFETCH(QStringList, codes);
        Database d;
        QVERIFY(d.copied);
        const QString insert = "INSERT INTO 应付款 VALUES (?, '名', ?, '01月02日', '1', '', '')";
        QVERIFY(RunSql(MdbConnection::Path(), {insert, insert, insert, insert},
                       {{"B", "2027"}, {"Z", "2026"}, {"A", "2027"}, {"C", "2027"}}));
        d.state.BenQi = benQi;
        MdbConnection db;
        YingFuKuanMDB r(db, d.state);
        std::vector<MDBRow> shuJu(6);
        for (MDBRow& row : shuJu)
            row.fill(QStringLiteral("untouched"));
        qint32 i = 7;
        platform::ScriptedDialogs dialogs;
        if (codes.isEmpty())
            dialogs.answer(platform::Answer::Ok);
        QVERIFY(r.SeekMDB(shuJu, i).ok);
        QCOMPARE(i, codes.size());
        QCOMPARE(testfiles::shownBoxes(dialogs),
                 codes.isEmpty() ? QStringList{"Fenmark|数据文件不存在"} : QStringList{});
        QCOMPARE(shuJu.size(), size_t(6));
        QCOMPARE(shuJu[0][0], QStringLiteral("untouched"));
        for (int n = 1; n <= i; ++n) {
            QCOMPARE(shuJu[size_t(n)][0], codes.at(n - 1));
            QCOMPARE(shuJu[size_t(n)][3], QStringLiteral("01月02日"));
        }
        QCOMPARE(shuJu[size_t(i) + 1][0], QStringLiteral("untouched"));
    }

    // Every look-up and insertion counts a use; the statement after the ninth closes the
    // connection, except inside a transaction, and the next use opens it again.
    void recycling()
    {
        Database d;
        QVERIFY(d.copied);
        MdbConnection& db = d.db;
        YingShouKuanMDB& r = d.r;
        for (int n = 1; n <= 5; ++n) {
            Set(r, {QString::number(n), "名", "2027", "03月01日", "1", "5.00", ""});
            QVERIFY(r.Insert().ok);
            QCOMPARE(db.IsOpen(), n < 5);  // two uses each: closed at the end of the fifth
        }
        QCOMPARE(db.OpenCount(), 1);
        QVERIFY(db.BeginTransaction().ok);
        for (int n = 6; n <= 12; ++n) {
            Set(r, {QString::number(n), "名", "2027", "03月01日", "1", "5.00", ""});
            QVERIFY(r.Insert().ok);
        }
        QVERIFY(db.IsOpen());
        QCOMPARE(db.OpenCount(), 2);
        QVERIFY(db.CommitTransaction().ok);
        QVERIFY(!db.IsOpen());
        QCOMPARE(d.rows("应收款").size(), 12);
    }
};

QTEST_MAIN(TestReceivablePayableDb)
#include "test_receivable_payable_db.moc"
