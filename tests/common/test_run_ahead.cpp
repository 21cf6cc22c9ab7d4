// Work started ahead gives its result whether or not a thread could be had; without one it runs
// where it is first waited for, whole (not moved-from), and work nobody asked for is not run.
#include "common/run_ahead.h"

#include <QTest>

#include <memory>
#include <thread>

using namespace common;

class TestRunAhead : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SetNoWorkerThreadsForTests(false); }

    void resultWithOrWithoutAThread_data()
    {
        QTest::addColumn<bool>("threads");
        QTest::newRow("on a worker") << true;
        QTest::newRow("no thread to be had") << false;
    }

    void resultWithOrWithoutAThread()
    {
        QFETCH(bool, threads);
        SetNoWorkerThreadsForTests(!threads);
        const std::thread::id here = std::this_thread::get_id();
        std::atomic<int> runs{0};
        // A move-only capture: the work must reach its run whole on either path.
        auto owned = std::make_unique<int>(41);
        std::future<std::pair<int, bool>> ahead =
            RunAhead([&runs, here, owned = std::move(owned)] {
                ++runs;
                return std::pair{*owned + 1, std::this_thread::get_id() == here};
            });
        if (!threads)
            QCOMPARE(runs.load(), 0);  // waits for its result to be asked
        const auto [value, onThisThread] = ahead.get();
        QCOMPARE(value, 42);
        QCOMPARE(onThisThread, !threads);
        QCOMPARE(runs.load(), 1);
    }

    void waitIfStartedLeavesUnaskedWorkUnrun_data() { resultWithOrWithoutAThread_data(); }

    void waitIfStartedLeavesUnaskedWorkUnrun()
    {
        QFETCH(bool, threads);
        SetNoWorkerThreadsForTests(!threads);
        std::atomic<int> runs{0};
        std::future<void> ahead = RunAhead([&runs] { ++runs; });
        WaitIfStarted(ahead);
        QCOMPARE(runs.load(), threads ? 1 : 0);
        WaitIfStarted(std::future<void>());  // nothing started: nothing to wait for
    }
};

QTEST_GUILESS_MAIN(TestRunAhead)
#include "test_run_ahead.moc"
