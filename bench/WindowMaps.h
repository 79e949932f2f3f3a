#pragma once

// Xlib's display, declared here so that its macros stay out of the files that include this one.
struct _XDisplay;

namespace tarvo::bench {

// The top-level windows mapped on the display of DISPLAY from the moment this is made: the
// moment a started program's window is there to be seen, which its reads and writes do not tell.
class WindowMaps {
public:
    WindowMaps();
    ~WindowMaps();
    WindowMaps(const WindowMaps&) = delete;
    WindowMaps& operator=(const WindowMaps&) = delete;

    // Waits until a top-level window was mapped, at most timeoutMs; false when none was.
    bool waitForMap(int timeoutMs);

private:
    _XDisplay* m_display = nullptr;
    bool m_mapped = false;
};

} // namespace tarvo::bench
