#pragma once

// Plain work started ahead of the place that needs it. On a worker thread when one can be had;
// when none can (the process is at its limit of threads), the work runs where its result is first
// waited for, so a run goes on as it would have on one thread.
//
// The future is the std::async kind: its last copy, when destroyed, waits for the worker.

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <system_error>
#include <type_traits>
#include <utility>

namespace common {

namespace detail {
// Tests set it to take the no-thread path everywhere.
inline std::atomic<bool> noWorkerThreads{false};
}  // namespace detail

inline void SetNoWorkerThreadsForTests(bool none) { detail::noWorkerThreads.store(none); }

template <class Work>
auto RunAhead(Work work) -> std::future<std::invoke_result_t<Work&>>
{
    // Held once: a thread that cannot be started must not leave the work moved-from.
    auto held = std::make_shared<Work>(std::move(work));
    auto run = [held]() -> std::invoke_result_t<Work&> { return (*held)(); };
    if (!detail::noWorkerThreads.load()) {
        try {
            return std::async(std::launch::async, run);
        } catch (const std::system_error&) {
        }
    }
    return std::async(std::launch::deferred, run);
}

// Waits for work that a worker is doing; work that got no thread is dropped unrun, as nobody
// asked for its result.
template <class Result>
void WaitIfStarted(const std::future<Result>& ahead)
{
    if (ahead.valid() && ahead.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
        ahead.wait();
}

}  // namespace common
