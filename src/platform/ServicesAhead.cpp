#include "ServicesAhead.h"

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <QDBusConnection>
#include <fontconfig/fontconfig.h>
#endif

namespace platform {

AheadThreads startServicesAhead()
{
#ifdef Q_OS_WIN
    return AheadThreads({});
#else
    // Qt's font database starts from the same current configuration (FcInit); Qt keeps one
    // session bus connection for the process, whichever thread asked for it first.
    return AheadThreads({[] { FcInit(); }, [] { QDBusConnection::sessionBus(); }});
#endif
}

} // namespace platform
