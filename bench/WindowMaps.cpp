/*
 * Watches a display over a connection of its own: the constructor subscribes to the root window's
 * children, and waitForMap reads events until one is a MapNotify. That result is kept, so later
 * calls return true at once.
 */
#include "WindowMaps.h"

#include <X11/Xlib.h>
#include <chrono>
#include <poll.h>
#include <stdexcept>

namespace tarvo::bench {

WindowMaps::WindowMaps() : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        throw std::runtime_error("cannot open the display to watch its windows");
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    // The selection has reached the server before anything is started.
    XSync(m_display, False);
}

WindowMaps::~WindowMaps()
{
    XCloseDisplay(m_display);
}

bool WindowMaps::waitForMap(int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!m_mapped) {
        // Xlib may already have read events into its own queue, where poll() on the socket would
        // not see them, so the queue is emptied before each wait.
        while (!m_mapped && XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            m_mapped = event.type == MapNotify;
        }
        if (m_mapped)
            break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{ConnectionNumber(m_display), POLLIN, 0};
        poll(&p, 1, int(left));
    }
    return true;
}

} // namespace tarvo::bench
