#pragma once

#include <thread>

namespace platform {

// Qt's raster engine hands a blend of many short spans to a pool of threads of its own, and makes
// the pool's threads at the first such blend. The first paint of the window has it: Fusion draws
// a translucent line along the top of every column title of a grid, one span per pixel. While one
// of these lives, a thread of its own draws such a line into an image, so that those threads are
// made beside the building of the window instead of in its first paint. Made once the application
// object exists.
class PaintThreadsAhead {
public:
    PaintThreadsAhead();
    ~PaintThreadsAhead();
    PaintThreadsAhead(const PaintThreadsAhead&) = delete;
    PaintThreadsAhead& operator=(const PaintThreadsAhead&) = delete;

private:
    std::thread m_thread;
};

} // namespace platform
