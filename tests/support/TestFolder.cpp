#include "TestFolder.h"

#include <QFile>
#include <QProcess>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

TestFolder::TestFolder() = default;

TestFolder::~TestFolder()
{
    for (const QString& p : std::as_const(m_locked))
        makeWritable(p);
}

void TestFolder::makeWritable(const QString& path)
{
#ifdef Q_OS_UNIX
    if (geteuid() == 0)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
#endif
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestFolder::write(const QString& name, const QByteArray& bytes) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(f.fileName()));
}

QByteArray TestFolder::read(const QString& name) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool TestFolder::makeReadOnly(const QString& path)
{
#ifdef Q_OS_WIN
    // Windows has no mode bits: the read-only attribute does not keep a folder from taking new
    // files, and a denying access list needs another account to test with.
    Q_UNUSED(path);
    return false;
#else
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    m_locked << path;
    if (geteuid() != 0)
        return true;
    return QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
#endif
}
