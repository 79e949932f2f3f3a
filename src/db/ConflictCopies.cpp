/*
 * Picks the copies by their names alone from the file's folder, hidden files included, in name
 * order.
 */
#include "ConflictCopies.h"

#include <QDir>
#include <QFileInfo>

namespace tarvo {

QStringList conflictCopies(const QString& file)
{
    const QFileInfo info(file);
    const QString base = info.completeBaseName();
    const QString suffix = u'.' + info.suffix();
    QStringList copies;
    for (const QString& name : info.dir().entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        // The word must follow the base name: for "conflict.xml", "conflict2.xml" is no copy.
        if (name != info.fileName() && name.startsWith(base) && name.endsWith(suffix, Qt::CaseInsensitive)
            && name.mid(base.size()).contains(QStringLiteral("conflict"), Qt::CaseInsensitive))
            copies << name;
    }
    return copies;
}

} // namespace tarvo
