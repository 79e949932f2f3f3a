/*
 * Finds a working X server or starts one, and leaves its name in m_display, which stays empty when
 * neither works. m_xvfb is positive only while a server started here has to be ended, and both the
 * destructor and origin() go by it. The constructor may change DISPLAY, so it has to run before
 * anything that connects to the display.
 */
#include "XServer.h"

#include <X11/Xlib.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tarvo::bench {

namespace {

// DISPLAY may name a server that is gone, so only a real connection counts.
bool answers(const char* display)
{
    Display* d = XOpenDisplay(display);
    if (!d)
        return false;
    XCloseDisplay(d);
    return true;
}

} // namespace

XServer::XServer()
{
    const char* current = std::getenv("DISPLAY");
    if (current && *current && answers(current)) {
        m_display = QString::fromLocal8Bit(current);
        return;
    }
    // Xvfb picks a free display itself and writes its number to the descriptor given.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    std::string three = "3";
    char* argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), three.data(),
                    const_cast<char*>("-screen"), const_cast<char*>("0"), const_cast<char*>("1280x1024x24"),
                    const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr};
    const int spawned = posix_spawnp(&m_xvfb, "Xvfb", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this end still open here, read() would not see the end of the pipe if Xvfb quit without
    // writing a number.
    close(fds[1]);
    if (spawned != 0) {
        m_xvfb = -1;
        close(fds[0]);
        return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    // Waits up to 10 seconds for each byte; "99" and a newline give the display ":99".
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    std::string display = ":";
    display += number;
    if (number.empty() || !answers(display.c_str()))
        return;
    setenv("DISPLAY", display.c_str(), 1);
    m_display = QString::fromStdString(display);
}

XServer::~XServer()
{
    // kill() with -1 would signal every process this user may signal.
    if (m_xvfb <= 0)
        return;
    ::kill(m_xvfb, SIGTERM);
    int status = 0;
    while (waitpid(m_xvfb, &status, 0) < 0 && errno == EINTR) {
    }
}

QString XServer::origin() const
{
    return m_xvfb > 0 ? QStringLiteral("Xvfb started by the benchmarks") : QStringLiteral("the display of this session");
}

} // namespace tarvo::bench
