#pragma once

#include <thread>

namespace platform {

// Start-up work that the main thread would otherwise meet on its way to the first window, done on
// a thread of its own while the main thread goes on. The thread is joined when this ends. Where no
// thread can be had, the work is left for the main thread to meet as before. No work (null), no
// thread.
class AheadThread {
public:
    explicit AheadThread(void (*work)());
    ~AheadThread();
    AheadThread(const AheadThread&) = delete;
    AheadThread& operator=(const AheadThread&) = delete;

private:
    std::thread m_thread;
};

} // namespace platform
