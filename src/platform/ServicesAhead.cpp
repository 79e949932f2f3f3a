#include "ServicesAhead.h"

#include <QThread>
#include <system_error>

#ifndef Q_OS_WIN
#include <QDBusConnection>
#include <fontconfig/fontconfig.h>
#endif

namespace platform {

ServicesAhead::ServicesAhead()
{
#ifndef Q_OS_WIN
    // Qt takes the first thread that uses it as its main thread: the caller's, before the
    // threads below use Qt.
    QThread::currentThread();
    // Qt's font database starts from the same current configuration (FcInit); Qt keeps one
    // session bus connection for the process, whichever thread asked for it first.
    for (void (*service)() : {+[] { FcInit(); }, +[] { QDBusConnection::sessionBus(); }}) {
        try {
            m_threads.emplace_back(service);
        } catch (const std::system_error&) {
            // No thread to be had: the main thread meets the service when it comes to it.
        }
    }
#endif
}

ServicesAhead::~ServicesAhead()
{
    for (std::thread& thread : m_threads)
        thread.join();
}

} // namespace platform
