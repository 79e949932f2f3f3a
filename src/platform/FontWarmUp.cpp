#include "FontWarmUp.h"

#include <QtGlobal>
#include <system_error>

#ifndef Q_OS_WIN
#include <fontconfig/fontconfig.h>
#endif

namespace platform {

FontWarmUp::FontWarmUp()
{
#ifndef Q_OS_WIN
    try {
        // Qt's font database starts from the same current configuration (FcInit).
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: the first font reads the configuration as it always did.
    }
#endif
}

FontWarmUp::~FontWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
