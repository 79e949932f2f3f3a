#include "Settings.h"

#include <QByteArray>
#include <charconv>

namespace platform {

namespace {

QString overridden;

QSettings::Format storeFormat()
{
#ifdef Q_OS_WIN
    if (overridden.isEmpty())
        return QSettings::NativeFormat;
#endif
    return QSettings::IniFormat;
}

QString storePath()
{
    if (!overridden.isEmpty())
        return overridden;
#ifdef Q_OS_WIN
    // The key itself: the organisation constructor would read a subkey of it.
    return QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Tarvo");
#else
    // An explicit path: the program reads no environment variables, XDG_CONFIG_DIRS included.
    return QStringLiteral("/etc/xdg/Tarvo.ini");
#endif
}

} // namespace

Settings::Settings() : m_store(storePath(), storeFormat()) {}

bool Settings::valueExists(const QString& name) const
{
    return m_store.contains(name);
}

std::optional<qint64> Settings::readInteger(const QString& name) const
{
    const QVariant value = m_store.value(name);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::QString: {
        // from_chars takes an optional "-" and digits only: no blanks, "+", hex or exponent.
        const QByteArray text = value.toString().toLatin1();
        qint64 number = 0;
        const auto [end, error] = std::from_chars(text.cbegin(), text.cend(), number);
        if (error != std::errc() || end != text.cend())
            return std::nullopt;
        return number;
    }
    default:
        return std::nullopt;
    }
}

QString Settings::readString(const QString& name) const
{
    const QVariant value = m_store.value(name);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

void setSettingsFile(const QString& path)
{
    overridden = path;
}

} // namespace platform
