#include "AheadThread.h"

#include <QThread>
#include <system_error>

namespace platform {

AheadThread::AheadThread(void (*work)())
{
    if (!work)
        return;
    // Qt takes the first thread that uses it as its main thread: the caller's, before the work
    // uses Qt.
    QThread::currentThread();
    try {
        m_thread = std::thread(work);
    } catch (const std::system_error&) {
        // No thread to be had: the main thread meets the work when it comes to it.
    }
}

AheadThread::~AheadThread()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
