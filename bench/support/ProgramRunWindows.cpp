// ProgramRun where the program is a Windows process: started by QProcess, ended by its kill()
// (TerminateProcess), its folder watched by ReadDirectoryChangesW.
#include "ProgramRun.h"

#include <QDir>
#include <QProcess>
#include <stdexcept>
#include <windows.h>

namespace tarvo::bench {

// One read of the folder's changes is always under way: Windows keeps the changes that come
// between two reads for the next one, so none is missed while the last ones are looked at.
struct ProgramRun::FolderWatch {
    explicit FolderWatch(const QString& path)
    {
        const QString native = QDir::toNativeSeparators(path);
        folder = CreateFileW(reinterpret_cast<LPCWSTR>(native.utf16()), FILE_LIST_DIRECTORY,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
        overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (folder == INVALID_HANDLE_VALUE || !overlapped.hEvent || !ask())
            throw std::runtime_error("cannot watch " + path.toStdString());
    }
    ~FolderWatch()
    {
        if (folder != INVALID_HANDLE_VALUE) {
            // The read under way writes into buffer until it is cancelled.
            DWORD n = 0;
            if (CancelIoEx(folder, &overlapped))
                GetOverlappedResult(folder, &overlapped, &n, TRUE);
            CloseHandle(folder);
        }
        if (overlapped.hEvent)
            CloseHandle(overlapped.hEvent);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool ask()
    {
        ResetEvent(overlapped.hEvent);
        return ReadDirectoryChangesW(folder, buffer, sizeof buffer, FALSE, FILE_NOTIFY_CHANGE_FILE_NAME, nullptr,
                                     &overlapped, nullptr);
    }

    HANDLE folder = INVALID_HANDLE_VALUE;
    OVERLAPPED overlapped{};
    alignas(DWORD) char buffer[16384];
};

ProgramRun::ProgramRun(const QString& folder, const QString& programName, Screen screen)
    : m_dbName(QStringLiteral("TarvoDb.xml")), m_watch(std::make_unique<FolderWatch>(folder)),
      m_process(std::make_unique<QProcess>())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (screen == Screen::Offscreen)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    else
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    m_process->setProcessEnvironment(env);
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    m_process->setProgram(QDir(folder).filePath(programName));
    m_startNs = nowNs();
    m_process->start();
    if (!m_process->waitForStarted(30000))
        throw std::runtime_error("cannot start " + m_process->program().toStdString());
}

ProgramRun::~ProgramRun()
{
    kill();
}

void ProgramRun::take(int timeoutMs)
{
    FolderWatch& watch = *m_watch;
    DWORD wait = DWORD(timeoutMs);
    while (WaitForSingleObject(watch.overlapped.hEvent, wait) == WAIT_OBJECT_0) {
        const double at = secondsSinceStart();
        DWORD n = 0;
        const bool read = GetOverlappedResult(watch.folder, &watch.overlapped, &n, FALSE);
        // No bytes: more changes came than the buffer holds, and they are lost.
        for (DWORD offset = 0; read && offset < n;) {
            const auto* e = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(watch.buffer + offset);
            const QString name = QString::fromWCharArray(e->FileName, int(e->FileNameLength / sizeof(WCHAR)));
            int event = -1;
            if (e->Action == FILE_ACTION_ADDED && isSaveTemporary(name))
                event = index(Event::SaveWriting);
            else if (e->Action == FILE_ACTION_RENAMED_NEW_NAME && name == m_dbName)
                event = index(Event::SaveDone);
            if (event >= 0)
                m_at[event].push_back(at);
            if (e->NextEntryOffset == 0)
                break;
            offset += e->NextEntryOffset;
        }
        if (!watch.ask())
            throw std::runtime_error("the watch of the program's folder ended");
        wait = 0; // the changes kept meanwhile, if any
    }
}

void ProgramRun::kill()
{
    if (m_process->state() == QProcess::NotRunning)
        return;
    m_process->kill();
    m_process->waitForFinished(-1);
}

} // namespace tarvo::bench
