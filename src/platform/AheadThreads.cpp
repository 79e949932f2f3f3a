#include "AheadThreads.h"

#include <QThread>
#include <system_error>

namespace platform {

AheadThreads::AheadThreads(std::initializer_list<void (*)()> work)
{
    // Qt takes the first thread that uses it as its main thread: the caller's, before the work
    // uses Qt.
    QThread::currentThread();
    for (void (*piece)() : work) {
        try {
            m_threads.emplace_back(piece);
        } catch (const std::system_error&) {
            // No thread to be had: the main thread meets this piece when it comes to it.
        }
    }
}

AheadThreads::~AheadThreads()
{
    for (std::thread& thread : m_threads)
        thread.join();
}

} // namespace platform
