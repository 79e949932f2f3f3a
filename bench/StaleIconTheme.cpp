/*
 * Builds a copy of the hicolor theme's folder structure without its icons, and puts it in front of
 * the data folders through the environment. The constructor copies index.theme, creates the
 * folders it lists, then adds the cache and dates it back. Child processes inherit the variable,
 * so they must be started while the object lives; the destructor puts the old value back.
 */
#include "StaleIconTheme.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <stdexcept>

namespace tarvo::bench {

namespace {

const QString systemTheme = QStringLiteral("/usr/share/icons/hicolor");

void copyFile(const QString& from, const QString& to)
{
    // QFile::copy refuses to overwrite, so a file left by an earlier run has to go first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw std::runtime_error("cannot copy " + from.toStdString());
}

} // namespace

StaleIconTheme::StaleIconTheme(const QString& folder)
    : m_saved(qgetenv("XDG_DATA_DIRS")), m_wasSet(qEnvironmentVariableIsSet("XDG_DATA_DIRS"))
{
    const QString theme = QDir(folder).filePath(QStringLiteral("icons/hicolor"));
    QDir().mkpath(theme);
    const QString index = QDir(theme).filePath(QStringLiteral("index.theme"));
    copyFile(QDir(systemTheme).filePath(QStringLiteral("index.theme")), index);
    // QSettings splits the comma-separated value of the INI file into a list, one entry per
    // subfolder.
    const QStringList listed = QSettings(index, QSettings::IniFormat).value(QStringLiteral("Icon Theme/Directories")).toStringList();
    for (const QString& sub : listed)
        QDir(theme).mkpath(sub);
    // The system's cache, dated a day before the folders.
    const QString cachePath = QDir(theme).filePath(QStringLiteral("icon-theme.cache"));
    const QString systemCache = QDir(systemTheme).filePath(QStringLiteral("icon-theme.cache"));
    if (QFile::exists(systemCache))
        copyFile(systemCache, cachePath);
    else
        QFile(cachePath).open(QIODevice::WriteOnly);
    // The date is set after the contents are in place, because writing them would make the cache
    // new again.
    QFile cache(cachePath);
    if (!cache.open(QIODevice::ReadWrite)
        || !cache.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime))
        throw std::runtime_error("cannot date " + cachePath.toStdString());
    // An unset variable stands for the standard default folders, so these are written out;
    // otherwise the new value would hide them.
    const QByteArray dirs = QFile::encodeName(folder) + ':' + (m_wasSet ? m_saved : QByteArray("/usr/local/share:/usr/share"));
    qputenv("XDG_DATA_DIRS", dirs);
}

StaleIconTheme::~StaleIconTheme()
{
    // An empty value and an unset variable are told apart here, which m_saved alone could not do.
    if (m_wasSet)
        qputenv("XDG_DATA_DIRS", m_saved);
    else
        qunsetenv("XDG_DATA_DIRS");
}

} // namespace tarvo::bench
