#include "SaveFile.h"

#include "Error.h"

#include <QSaveFile>

namespace tarvo {

void writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    const auto fail = [&](const QString& reason) {
        file.cancelWriting();
        throw DbError(QStringLiteral("Cannot save the database file '%1': %2").arg(path, reason));
    };
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    // A short write is retried: the retry reports the real reason (a full disk, say).
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            fail(file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("Write failed"));
        done += n;
    }
    if (!file.commit())
        fail(file.errorString());
}

} // namespace tarvo
