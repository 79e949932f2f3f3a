#pragma once

#include "AheadThread.h"

namespace platform {

// Qt's raster engine hands a blend of many short spans to a pool of threads of its own, and makes
// the pool's threads at the first such blend. The first paint of the window has it: Fusion draws
// a translucent line along the top of every column title of a grid, one span per pixel. This
// draws such a line into an image on a thread of its own, so that those threads are made beside
// the building of the window instead of in its first paint. Called once the application object
// exists.
AheadThread startPaintThreadsAhead();

} // namespace platform
