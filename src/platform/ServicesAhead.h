#pragma once

#include "AheadThread.h"

namespace platform {

// Two desktop services keep the first window of a Qt program waiting on its main thread, where a
// bare window meets them only when it is shown or not at all:
// - accessibility connects to the session bus at the first label, and where the session has no
//   bus address libdbus first runs dbus-launch to look for one;
// - fontconfig reads its configuration (some forty files) and its font caches the first time a
//   font is asked for.
// Both are started on a thread of their own, beside the application's connection to the display,
// and the main thread finds them done. Nothing to start on Windows, where fonts and accessibility
// come from elsewhere.
AheadThread startServicesAhead();

} // namespace platform
