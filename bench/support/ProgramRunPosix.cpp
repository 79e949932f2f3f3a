// ProgramRun where the program is a POSIX process: posix_spawn, inotify, /proc and signals.
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves the declaration of environ to the program that uses it.
extern char** environ;

namespace tarvo::bench {

namespace {

// The first bytes of a file under /proc, read with plain system calls: the idle check reads two
// files per thread every 2 ms, and its own cost should not grow with the threads it watches.
std::string_view procText(const std::string& path, char (&buffer)[512])
{
    // The returned view points into the caller's buffer, so the next call with the same buffer
    // overwrites it. A file that cannot be opened or read gives an empty view.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return n > 0 ? std::string_view(buffer, size_t(n)) : std::string_view();
}

// Whether every thread of the process sleeps, and the nanoseconds of CPU time they used: the
// state field of each /proc/<pid>/task/<tid>/stat and the first field of its schedstat (the
// clock ticks of stat are too coarse to tell 2 ms of work from none). False when the process
// is gone.
bool threadsAsleep(pid_t pid, bool& asleep, long long& cpuNs)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return false;
    asleep = true;
    cpuNs = 0;
    bool any = false;
    char buffer[512];
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        any = true;
        const std::string task = tasks + '/' + entry->d_name;
        const std::string_view stat = procText(task + "/stat", buffer);
        // The thread name stands in parentheses and may itself contain ')', so the last one is
        // searched: in "7 (a)b) S 1" it is at 6 and the state at 8.
        const size_t close = stat.rfind(')');
        if (close == std::string_view::npos || close + 2 >= stat.size())
            continue; // the thread ended meanwhile
        // The state is taken before the schedstat read below reuses buffer. Only 'S' counts as
        // asleep; a thread in a disk wait ('D') does not.
        asleep = asleep && stat[close + 2] == 'S';
        // atoll stops at the first blank, which leaves just the first field; an empty text adds 0.
        cpuNs += std::atoll(std::string(procText(task + "/schedstat", buffer)).c_str());
    }
    closedir(dir);
    return any;
}

} // namespace

ProgramRun::ProgramRun(const QString& folder, const QString& programName, Screen screen)
    : m_dbName(QStringLiteral("TarvoDb.xml"))
{
    // The watch stands before the program is started, so its first read cannot be missed.
    // IN_NONBLOCK lets the read loop in take() end once the queue is empty.
    m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify < 0 || inotify_add_watch(m_inotify, QFile::encodeName(folder).constData(),
                                           IN_CLOSE_NOWRITE | IN_OPEN | IN_MOVED_TO) < 0)
        throw std::runtime_error("cannot watch " + folder.toStdString());

    const QString runtime = QDir(folder).filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    // A runtime folder under XDG_RUNTIME_DIR must be open to its owner alone.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QList<QByteArray> env;
    // Inherited values of both variables are dropped, so the ones added below are the only entries
    // of their name.
    for (char** e = environ; *e; ++e)
        if (!QByteArray(*e).startsWith("QT_QPA_PLATFORM=") && !QByteArray(*e).startsWith("XDG_RUNTIME_DIR="))
            env << QByteArray(*e);
    env << (screen == Screen::X11 ? "QT_QPA_PLATFORM=xcb" : "QT_QPA_PLATFORM=offscreen")
        << "XDG_RUNTIME_DIR=" + QFile::encodeName(runtime);
    // These pointers lead into the arrays of env, which must stay unchanged until posix_spawn has
    // returned.
    std::vector<char*> envp;
    for (QByteArray& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    QByteArray path = QFile::encodeName(QDir(folder).filePath(programName));
    char* argv[] = {path.data(), nullptr};
    // Taken before the spawn, so the creation of the process is part of the measured time.
    m_startNs = nowNs();
    if (posix_spawn(&m_pid, path.constData(), nullptr, nullptr, argv, envp.data()) != 0)
        throw std::runtime_error("cannot start " + path.toStdString());
}

ProgramRun::~ProgramRun()
{
    kill();
    if (m_inotify >= 0)
        close(m_inotify);
}

// Waits up to timeoutMs for a first event, then drains everything queued. Events of one call share
// one moment, the time poll returned.
void ProgramRun::take(int timeoutMs)
{
    pollfd p{m_inotify, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0)
        return;
    const double at = secondsSinceStart();
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t n = read(m_inotify, buffer, sizeof buffer);
        if (n <= 0)
            return;
        for (ssize_t offset = 0; offset < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + offset);
            // Events about the watched folder itself carry no name.
            const QString name = e->len ? QFile::decodeName(e->name) : QString();
            int event = -1;
            if ((e->mask & IN_CLOSE_NOWRITE) && name == m_dbName)
                event = index(Event::ReadDone);
            else if ((e->mask & IN_OPEN) && isSaveTemporary(name))
                event = index(Event::SaveWriting);
            else if ((e->mask & IN_MOVED_TO) && name == m_dbName)
                event = index(Event::SaveDone);
            if (event >= 0)
                m_at[event].push_back(at);
            // Records vary in length: e->len covers the name with its padding, so the next record
            // starts right after it.
            offset += qsizetype(sizeof(inotify_event)) + e->len;
        }
    }
}

bool ProgramRun::waitIdle(int timeoutMs)
{
    const long long deadline = nowNs() + timeoutMs * 1000000LL;
    bool asleep = false;
    long long cpu = -1;
    long long lastCpu = -2;
    // Two looks in a row must find all threads asleep with the same CPU sum. Sums of 500, 700 and
    // 700 end the wait at the third look; the start values -1 and -2 keep the first from matching.
    while (nowNs() < deadline) {
        if (!threadsAsleep(m_pid, asleep, cpu))
            return false;
        if (asleep && cpu == lastCpu)
            return true;
        // A look that found a thread awake leaves -2, which no sum equals, so the comparison
        // starts over.
        lastCpu = asleep ? cpu : -2;
        usleep(2000);
    }
    return false;
}

int ProgramRun::terminate(int timeoutMs)
{
    if (m_pid <= 0)
        return -1;
    ::kill(m_pid, SIGTERM);
    const long long deadline = nowNs() + (long long)timeoutMs * 1000000;
    int status = 0;
    while (nowNs() < deadline) {
        const pid_t ended = waitpid(m_pid, &status, WNOHANG);
        if (ended == m_pid) {
            // Once waited for, the pid may be given to another process; clearing it keeps a later
            // kill() from signalling that one.
            m_pid = -1;
            return status;
        }
        usleep(2000);
    }
    kill();
    return -1;
}

void ProgramRun::kill()
{
    // Makes a second call harmless, such as the destructor's after terminate(). It also keeps -1
    // from ::kill, where it would address every process the caller may signal.
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    // A signal may interrupt the wait before the program has ended, so it is repeated.
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

} // namespace tarvo::bench
