#pragma once

#include <initializer_list>
#include <thread>
#include <vector>

namespace platform {

// Start-up work that the main thread would otherwise meet on its way to the first window, each
// piece on a thread of its own while the main thread goes on. The threads are joined when this
// ends. Where no thread can be had, that piece is left for the main thread to meet as before.
class AheadThreads {
public:
    explicit AheadThreads(std::initializer_list<void (*)()> work);
    ~AheadThreads();
    AheadThreads(const AheadThreads&) = delete;
    AheadThreads& operator=(const AheadThreads&) = delete;

private:
    std::vector<std::thread> m_threads;
};

} // namespace platform
