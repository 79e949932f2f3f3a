#include "SaveFile.h"

#include "Error.h"

#include <QFile>
#include <QSaveFile>

namespace tarvo {

namespace {

// Writes every byte; a short write is not an error by itself, so it is retried and the retry
// reports the real reason (a full disk, say). Throws DbError on failure.
template <typename File>
void writeWhole(File& file, const QString& path, const QByteArray& bytes, const QString& failure)
{
    const auto fail = [&](const QString& reason) {
        if constexpr (std::is_same_v<File, QSaveFile>)
            file.cancelWriting();
        throw DbError(QStringLiteral("%1 '%2': %3").arg(failure, path, reason));
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(file.errorString());
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            fail(file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("Write failed"));
        done += n;
    }
    bool finished = false;
    if constexpr (std::is_same_v<File, QSaveFile>) {
        finished = file.commit();
    } else {
        finished = file.flush();
        file.close();
    }
    if (!finished)
        fail(file.errorString());
}

} // namespace

void writeFileAtomically(const QString& path, const QByteArray& bytes, const QString& failure)
{
    QSaveFile file(path);
    writeWhole(file, path, bytes, failure);
}

void writeScratchFile(const QString& path, const QByteArray& bytes, const QString& failure)
{
    QFile file(path);
    writeWhole(file, path, bytes, failure);
}

} // namespace tarvo
