#pragma once

#include <QThread>
#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

// Runs `run` on as many threads as there are cores, but no more than `jobs` asks for, this thread
// among them, and returns once every run has ended. Each run takes its jobs from a counter of the
// caller's own. When no more threads can be had, the ones started and this one do the rest.
template <typename Run>
void runOnAllCores(size_t jobs, const Run& run)
{
    const size_t workers = std::min<size_t>(jobs, size_t(std::max(QThread::idealThreadCount(), 1)));
    std::vector<std::thread> threads;
    for (size_t t = 1; t < workers; ++t) {
        try {
            threads.emplace_back(run);
        } catch (const std::system_error&) {
            break;
        }
    }
    run();
    for (std::thread& t : threads)
        t.join();
}

} // namespace platform
