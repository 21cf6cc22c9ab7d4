// A month at the largest size the books allow: 3000 vouchers of eight rows each.
//
// saveVoucher and fdatasyncFloor belong together: one whole save (lock, entry number, the
// intent record, both appends, their syncs) and one fdatasync of a small appended file on the
// same disk, the least any durable save costs. saveVoucher saves as the grid does after the
// start-up has read the store; saveAfterAnotherLedrin finds the store changed before every
// save (as when a second Ledrin saved meanwhile) and reads the month again.
#include "accounting/workbench/voucher_store.h"
#include "common/numbers.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class BenchVoucherStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY(distinct_.isValid());
        QVERIFY(crOnly_.isValid());
        QVERIFY(crLf18000_.isValid());
        writeStore(dir_.path(), false);
        writeStore(distinct_.path(), true);
        writeStore(crLf18000_.path(), false, 18000);
        writeStore(crOnly_.path(), false, 18000, "\r");
    }

    // The floor of every read of the store: its bytes into memory and one memchr pass that
    // counts its lines.
    void byteFloor()
    {
        const QString path = VoucherStore(dir_.path()).SRPath();
        QBENCHMARK {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            qsizetype lines = 0;
            const char* p = bytes.constData();
            const char* const end = p + bytes.size();
            while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) != nullptr) {
                ++lines;
                ++p;
            }
            QCOMPARE(lines, qsizetype(30000));
        }
    }

    // The store as above, one whose every amount is another (so no two amount fields share
    // their text), and a store of 18,000 vouchers with CR LF ends and with a lone CR ending each
    // line (which the readers take as well): the walk must stay linear in the file's size.
    void readMonth_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("vouchers");
        QTest::newRow("readMonth") << dir_.path() << 3000;
        QTest::newRow("readMonthDistinctAmounts") << distinct_.path() << 3000;
        QTest::newRow("read18000CrLf") << crLf18000_.path() << 18000;
        QTest::newRow("read18000CrOnly") << crOnly_.path() << 18000;
    }
    void readMonth()
    {
        QFETCH(QString, folder);
        QFETCH(int, vouchers);
        VoucherStore store(folder);
        QBENCHMARK {
            const VoucherRead r = store.Read();
            QCOMPARE(static_cast<int>(r.vouchers.size()), vouchers);
        }
    }

    // Not a timing: the memory a read takes on top of what the process held before, at its
    // peak and with the vouchers read still held, beside the file's size.
    void readMonthMemory()
    {
        const VoucherStore store(dir_.path());
        auto kb = [](const char* key) {
            QFile status(QStringLiteral("/proc/self/status"));
            if (!status.open(QIODevice::ReadOnly))
                return -1LL;
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith(key))
                    return line.mid(static_cast<qsizetype>(std::strlen(key))).trimmed().split(' ').value(0).toLongLong();
            return -1LL;
        };
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1)
            QSKIP("the peak memory of a process cannot be reset here");
        reset.close();
#ifdef __GLIBC__
        ::malloc_trim(0);  // what the set-up freed goes back, so the figures are the read's own
#endif
        const long long before = kb("VmRSS:");
        reset.open(QIODevice::WriteOnly);
        reset.write("5");
        reset.close();
        const VoucherRead r = store.Read();
#ifdef __GLIBC__
        ::malloc_trim(0);
#endif
        const long long held = kb("VmRSS:") - before;
        const long long peak = kb("VmHWM:") - before;
        QCOMPARE(static_cast<int>(r.vouchers.size()), 3000);
        qInfo("file %lld KB; read: peak %lld KB above the start, %lld KB held with the vouchers",
              QFileInfo(store.SRPath()).size() / 1024, peak, held);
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
    static void writeStore(const QString& folder, bool distinctAmounts, int count = 3000, const char* lineEnd = "\r\n")
    {
        QStringList all;
        for (int n = 1; n <= count; ++n) {
            PingZheng v;
            v.LuRuHao = n;
            v.RiQi = 400 + (n % 28) + 1;
            double total = 0;
            for (int r = 0; r < 8; ++r) {
                const double amount = distinctAmounts ? n * 100 + r / 2 + 0.25 : 1234.5;
                const QString text = common::FormatAmount(amount);
                PingZhengHang h;
                h.DaiHao = r % 2 ? QStringLiteral("122") : QStringLiteral("101");
                h.KeMu = r % 2 ? QStringLiteral("应收账款") : QStringLiteral("现金");
                h.JieFang = r % 2 ? QString() : text;
                h.DaiFang = r % 2 ? text : QString();
                h.GongSiDaiHao = r % 2 ? QStringLiteral("C001") : QString();
                v.Hang.push_back(h);
                total += r % 2 ? 0 : amount;
            }
            v.JieFangZongJi = v.DaiFangZongJi = total;
            QStringList lines;
            QVERIFY(VoucherStore::FormatVoucher(v, lines).isEmpty());
            all += lines;
        }
        QByteArray bytes;
        QVERIFY(common::EncodeLines(all, bytes).ok);
        bytes.replace("\r\n", lineEnd);
        QVERIFY(common::WriteFileAtomic(VoucherStore(folder).SRPath(), bytes).ok);
    }

    QTemporaryDir dir_;
    QTemporaryDir distinct_;
    QTemporaryDir crLf18000_;
    QTemporaryDir crOnly_;
};

QTEST_GUILESS_MAIN(BenchVoucherStore)
#include "bench_voucher_store.moc"
