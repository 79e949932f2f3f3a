#pragma once

#include <QString>
#include <memory>
#include <vector>
#ifdef Q_OS_WIN
class QProcess;
#else
#include <sys/types.h>
#endif

namespace tarvo::bench {

// Copies a program and the help/ folder beside it into folder.
void installProgram(const QString& binary, const QString& folder);

// One start of a program that keeps its database in its own folder: started offscreen or on the
// X display of the environment, with its own runtime folder (so single-instance locks of
// parallel runs do not meet; on Windows the lock is one per logon, see the tests' RESOURCE_LOCK),
// and watched through inotify (ReadDirectoryChangesW on Windows), so the moments of its start-up
// read and save are seen without touching the program.
class ProgramRun {
public:
    enum class Event {
        ReadDone,     // the database file was read and closed (never seen on Windows)
        SaveWriting,  // the temporary file of a save was opened (made, on Windows)
        SaveDone,     // a file was renamed onto the database file
    };
    // Windows tells the watcher of a folder of no read: there ReadDone is never seen.
#ifdef Q_OS_WIN
    static constexpr bool readsSeen = false;
#else
    static constexpr bool readsSeen = true;
#endif
    enum class Screen { Offscreen, X11 };
    ProgramRun(const QString& folder, const QString& programName, Screen screen = Screen::Offscreen);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Waits until the event was seen (occurrence times: 2 for the second save), at most
    // timeoutMs; false when it was not.
    bool waitFor(Event event, int timeoutMs, int occurrence = 1);
    // Takes the events that arrived so far without waiting; true when event is among those seen
    // (at least occurrence times).
    bool seen(Event event, int occurrence = 1);
#ifndef Q_OS_WIN
    // Waits until every thread sleeps with no CPU time used between two looks 2 ms apart: the
    // event loop is idle, every queued paint and start-up step is done, and no thread works on
    // (a main thread waiting for a helper sleeps too). Through /proc: not on Windows.
    bool waitIdle(int timeoutMs);
#endif
    // Seconds from the start to the event (its occurrence-th time), or a negative number when it
    // was not seen.
    double secondsTo(Event event, int occurrence = 1) const;
    double secondsSinceStart() const;
    // Ends the program at once (SIGKILL; TerminateProcess on Windows) and waits for its end.
    void kill();
#ifndef Q_OS_WIN
    // Asks the program to end (SIGTERM) and waits for it, at most timeoutMs (then it is killed);
    // the status of its end as waitpid gives it, or -1 when it had to be killed.
    int terminate(int timeoutMs);
#endif

private:
    void take(int timeoutMs);
    bool isSaveTemporary(const QString& name) const;
    static int index(Event event) { return int(event); }
    static long long nowNs();

    QString m_dbName;
#ifdef Q_OS_WIN
    struct FolderWatch; // the folder's handle and its read of changes under way
    std::unique_ptr<FolderWatch> m_watch;
    std::unique_ptr<QProcess> m_process;
#else
    int m_inotify = -1;
    pid_t m_pid = -1;
#endif
    long long m_startNs = 0;
    std::vector<double> m_at[3]; // the moments each event was seen
};

} // namespace tarvo::bench
