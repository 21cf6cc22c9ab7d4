// A month at the largest size the books allow: 3000 vouchers of eight rows each.
//
// saveVoucher and fdatasyncFloor belong together: one whole save (lock, entry number, the
// intent record, both appends, their syncs) and one fdatasync of a small appended file on the
// same disk, the least any durable save costs. saveVoucher saves as the grid does after the
// start-up has read the store; saveAfterAnotherLedrin finds the store changed before every
// save (as when a second Ledrin saved meanwhile) and reads the month again.
#include "accounting/workbench/voucher_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class BenchVoucherStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        VoucherStore store(dir_.path());
        QStringList all;
        for (int n = 1; n <= 3000; ++n) {
            PingZheng v;
            v.LuRuHao = n;
            v.RiQi = 400 + (n % 28) + 1;
            for (int r = 0; r < 8; ++r) {
                PingZhengHang h;
                h.DaiHao = r % 2 ? QStringLiteral("122") : QStringLiteral("101");
                h.KeMu = r % 2 ? QStringLiteral("应收账款") : QStringLiteral("现金");
                h.JieFang = r % 2 ? QString() : QStringLiteral("1234.50");
                h.DaiFang = r % 2 ? QStringLiteral("1234.50") : QString();
                h.GongSiDaiHao = r % 2 ? QStringLiteral("C001") : QString();
                v.Hang.push_back(h);
            }
            v.JieFangZongJi = v.DaiFangZongJi = 4 * 1234.5;
            QStringList lines;
            QVERIFY(VoucherStore::FormatVoucher(v, lines).isEmpty());
            all += lines;
        }
        QVERIFY(common::WriteGbkLines(store.SRPath(), all).ok);
    }

    void readMonth()
    {
        VoucherStore store(dir_.path());
        QBENCHMARK {
            const VoucherRead r = store.Read();
            QCOMPARE(static_cast<int>(r.vouchers.size()), 3000);
        }
    }

    void nextEntryNumber()
    {
        VoucherStore store(dir_.path());
        QBENCHMARK {
            QCOMPARE(store.NextLuRuHao(), 3001);
        }
    }

    void saveVoucher_data()
    {
        QTest::addColumn<bool>("changedMeanwhile");
        QTest::newRow("saveVoucher") << false;
        QTest::newRow("saveAfterAnotherLedrin") << true;
    }
    void saveVoucher()
    {
        QFETCH(bool, changedMeanwhile);
        QTemporaryDir saves;
        QVERIFY(QFile::copy(VoucherStore(dir_.path()).SRPath(), VoucherStore(saves.path()).SRPath()));
        const VoucherStore store(saves.path());
        const QByteArray sr = QFile::encodeName(store.SRPath());
        PingZheng v;
        v.RiQi = 401;
        v.Hang = {PingZhengHang{"101", QStringLiteral("现金"), "1234.50", "", ""},
                  PingZhengHang{"2211", QStringLiteral("应交税金"), "", "1234.50", ""}};
        v.JieFangZongJi = v.DaiFangZongJi = 1234.5;
        int expected = store.NextLuRuHao();  // the start-up
        QCOMPARE(expected, 3001);
        QBENCHMARK {
            if (changedMeanwhile)
                QCOMPARE(::utimensat(AT_FDCWD, sr.constData(), nullptr, 0), 0);
            const VoucherStore::Saved s = store.SaveNext(v, {QStringLiteral("298:1234.50")});
            QVERIFY2(s.status, qPrintable(s.status.error));
            QCOMPARE(s.LuRuHao, expected++);
        }
    }

    void fdatasyncFloor()
    {
        QTemporaryDir floor;
        const QByteArray name = QFile::encodeName(floor.filePath(QStringLiteral("floor")));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        const char line[] = "298:1234.50\r\n";
        QBENCHMARK {
            QCOMPARE(::write(fd, line, sizeof line - 1), ssize_t(sizeof line - 1));
            QCOMPARE(::fdatasync(fd), 0);
        }
        ::close(fd);
    }

private:
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(BenchVoucherStore)
#include "bench_voucher_store.moc"
