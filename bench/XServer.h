#pragma once

#include <QString>
#include <sys/types.h>

namespace tarvo::bench {

// The real X server the figures "under X" are measured on: the one DISPLAY names when it
// answers, or else an Xvfb started here, whose display is put into DISPLAY and which ends with
// this object. Neither: available() is false and only the offscreen figures are measured.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool available() const { return !m_display.isEmpty(); }
    // ":16", or "" when there is none.
    QString display() const { return m_display; }
    // "the display of this session" or "Xvfb started by the benchmarks".
    QString origin() const;

private:
    QString m_display;
    pid_t m_xvfb = -1;
};

} // namespace tarvo::bench
