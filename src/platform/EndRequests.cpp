#include "EndRequests.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef Q_OS_UNIX

namespace {

int wakeUp[2] = {-1, -1};
volatile std::sig_atomic_t requested = 0;
constexpr int handled[] = {SIGTERM, SIGINT, SIGHUP};

// Only an async-signal-safe write: the event loop does the rest.
void onRequest(int signal)
{
    requested = signal;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeUp[1], &byte, 1);
}

} // namespace

void endEventLoopsOnRequest()
{
    if (wakeUp[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeUp) != 0)
        return;
    auto* notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte;
        while (::read(wakeUp[0], &byte, 1) > 0) {
        }
        // Every loop, a modal dialog's too, so that the process ends now.
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = onRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : handled)
        ::sigaction(signal, &action, nullptr);
}

void endAsRequested()
{
    const int signal = requested;
    if (signal == 0)
        return;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

#else

// The platform ends a process here in ways no handler sees.
void endEventLoopsOnRequest() {}
void endAsRequested() {}

#endif

} // namespace platform
