// The balance and trial balance files at their largest: 3000 company records against 3000
// listed companies (half of them without a record), and a trial balance of 9999 lines.
#include "accounting/ledgers/balance_files.h"
#include "accounting/statements/phb_file.h"

#include <QTemporaryDir>
#include <QTest>

// Times loading, formatting and reading the balance files in a temporary folder. initTestCase
// writes YSK and PHB once and keeps the listed codes and names in memory; the load and the trial
// balance read then go back to those files, while the line formatting touches no file.
class BenchBalanceFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QStringList balances;
        for (int i = 0; i < 3000; ++i) {
            // Records get the even codes C0000 to C5998, the list below gets C0000 to C2999. They
            // share the 1500 even codes below C3000, so the merged table has 3000 + 3000 - 1500 =
            // 4500 entries, the size loadBalanceTable checks.
            const QString code = QStringLiteral("C%1").arg(i * 2, 4, 10, QLatin1Char('0'));
            const YuEJiLu r{code, QStringLiteral("1234.5"), QString(), QStringLiteral("-200.5"), QStringLiteral("某某贸易有限公司")};
            balances << YingShouYingFuRecordLine(r, false).text();
            codes_ << QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0'));
            names_ << QStringLiteral("某某贸易有限公司");
        }
        QVERIFY(common::WriteGbkLines(path(QStringLiteral("YSK")), balances).ok);
        QStringList phb;
        for (int i = 0; i < 9999; ++i)
            phb << PHBLine(100 + i, QStringLiteral("一二三四五六七八九十"), 12345678.5, 0).text();
        QVERIFY(common::WriteGbkLines(path(QStringLiteral("PHB")), phb).ok);
    }

    void loadBalanceTable()
    {
        // One table serves all passes, so the size checked at the end is that after the last load,
        // not a sum over the loads.
        BalanceTable table;
        QBENCHMARK {
            QVERIFY(LoadBalanceTable(path(QStringLiteral("YSK")), codes_, names_, 3000, table).ok);
        }
        QCOMPARE(table.size(), 4500);
    }

    void writeBalanceLines()
    {
        const YuEJiLu r{QStringLiteral("C0001"), QStringLiteral("1234.5"), QString(), QStringLiteral("-200.5"),
                        QStringLiteral("某某贸易有限公司")};
        QBENCHMARK {
            for (int i = 0; i < 3000; ++i)
                QVERIFY(MingXiRecordLine(r, false).ok());
        }
    }

    void readTrialBalance()
    {
        QBENCHMARK {
            QCOMPARE(static_cast<int>(ReadPHB(path(QStringLiteral("PHB"))).lines.size()), 9999);
        }
    }

private:
    QString path(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }

    QTemporaryDir dir_;
    QStringList codes_;
    QStringList names_;
};

QTEST_GUILESS_MAIN(BenchBalanceFiles)
#include "bench_balance_files.moc"
