#include "ServicesAhead.h"

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <QDBusConnection>
#include <fontconfig/fontconfig.h>
#endif

namespace platform {

AheadThread startServicesAhead()
{
#ifdef Q_OS_WIN
    return AheadThread(nullptr);
#else
    // One thread for both: each thread busy beside the start slows the main thread a little, and
    // one after the other they are still done long before the application object is. The bus
    // first, while the process that libdbus may fork is at its smallest. Qt keeps one session bus
    // connection for the process, whichever thread asked for it first; its font database starts
    // from fontconfig's current configuration (FcInit).
    return AheadThread([] {
        QDBusConnection::sessionBus();
        FcInit();
    });
#endif
}

} // namespace platform
