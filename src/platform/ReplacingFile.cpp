#include "ReplacingFile.h"

#ifdef Q_OS_WIN
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <io.h>
#include <windows.h>
#else
#include <QSaveFile>
#endif

namespace platform {

#ifdef Q_OS_WIN

namespace {

// Qt's save file renames without MOVEFILE_WRITE_THROUGH: the new name could still be in the
// cache when the call returns. This one flushes the file, then replaces the old one through.
// The new bytes go to "<file>.XXXXXX", six random letters or digits, made new.
class WriteThroughFile : public QFile {
public:
    explicit WriteThroughFile(const QString& path) : m_target(path) {}
    ~WriteThroughFile() override { cancel(); }

    bool openNew(QIODevice::OpenMode mode)
    {
        static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            QString name = m_target + u'.';
            for (int i = 0; i < 6; ++i)
                name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
            setFileName(name);
            m_created = open(mode | QIODevice::NewOnly);
            if (m_created || !QFileInfo::exists(name))
                return m_created;
        }
        return false;
    }

    bool commit()
    {
        if (!flush() || !FlushFileBuffers(HANDLE(_get_osfhandle(handle()))))
            return fail(GetLastError());
        close();
        const QString from = QDir::toNativeSeparators(QFileInfo(fileName()).absoluteFilePath());
        const QString to = QDir::toNativeSeparators(QFileInfo(m_target).absoluteFilePath());
        // A reader that has the old file open without delete sharing (a virus scanner, an
        // indexer, a backup tool) blocks the replace for as long as it reads: it is tried again
        // for up to two seconds before the save fails.
        for (int attempt = 0;; ++attempt) {
            if (MoveFileExW(reinterpret_cast<LPCWSTR>(from.utf16()), reinterpret_cast<LPCWSTR>(to.utf16()),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                break;
            const DWORD error = GetLastError();
            if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) || attempt == 40)
                return fail(error);
            Sleep(50);
        }
        m_created = false;
        return true;
    }

    // Removes the new file, if one was made and not yet renamed.
    void cancel()
    {
        if (m_created)
            remove();
        m_created = false;
    }

private:
    bool fail(DWORD error)
    {
        close();
        setErrorString(qt_error_string(int(error)));
        return false;
    }

    QString m_target;
    bool m_created = false;
};

} // namespace

std::unique_ptr<QFileDevice> openReplacingFile(const QString& path, QIODevice::OpenMode mode)
{
    auto file = std::make_unique<WriteThroughFile>(path);
    file->openNew(mode);
    return file;
}

bool commitReplacingFile(QFileDevice& file)
{
    return static_cast<WriteThroughFile&>(file).commit();
}

void cancelReplacingFile(QFileDevice& file)
{
    static_cast<WriteThroughFile&>(file).cancel();
}

#else

std::unique_ptr<QFileDevice> openReplacingFile(const QString& path, QIODevice::OpenMode mode)
{
    auto file = std::make_unique<QSaveFile>(path);
    file->open(mode);
    return file;
}

bool commitReplacingFile(QFileDevice& file)
{
    return static_cast<QSaveFile&>(file).commit();
}

void cancelReplacingFile(QFileDevice& file)
{
    static_cast<QSaveFile&>(file).cancelWriting();
}

#endif

} // namespace platform
