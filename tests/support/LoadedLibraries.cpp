/*
 * Reads the process's memory map from /proc and keeps each shared object's path once; the other
 * two functions filter that list. When the map cannot be opened, the lists are empty, which looks
 * the same as no match.
 */
#include "LoadedLibraries.h"

#include <QFile>

QStringList loadedLibraries(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList libraries;
    // Each line ends with the path of the mapped file, when there is one.
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // The fields before the path hold no slash, so the first one starts it. Anonymous memory
        // and entries like [heap] have none and are skipped.
        const qsizetype slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QString path = QString::fromLocal8Bit(line.mid(slash));
        // A library is usually mapped in several segments, one line each, so repeats are dropped.
        if (path.contains(QLatin1String(".so")) && !libraries.contains(path))
            libraries << path;
    }
    return libraries;
}

QStringList printSystemLibraries(qint64 pid)
{
    QStringList found;
    for (const QString& path : loadedLibraries(pid))
        if (path.contains(QLatin1String("/printsupport/")) || path.section(u'/', -1).startsWith(QLatin1String("libcups")))
            found << path;
    return found;
}

QStringList ofxReaderLibraries(qint64 pid)
{
    QStringList found;
    for (const QString& path : loadedLibraries(pid)) {
        // Only the file name is compared, so a folder with such a name does not match.
        const QString name = path.section(u'/', -1);
        if (name.startsWith(QLatin1String("libofx")) || name.startsWith(QLatin1String("libosp")))
            found << path;
    }
    return found;
}
