#pragma once

#include <QSettings>
#include <QString>
#include <optional>

namespace platform {

// The program's machine-wide settings, read only. On Windows the registry key
// HKEY_LOCAL_MACHINE\Software\Tarvo; elsewhere the INI file /etc/xdg/Tarvo.ini, whose values
// sit in its [General] section. A missing key or file reads as a store without values.
class Settings {
public:
    // Opens the store as it is now; nothing is created.
    Settings();

    bool valueExists(const QString& name) const;
    // The value as an integer: a registry number, or a text of decimal digits with an optional
    // leading "-" and nothing else (INI files hold text only). Any other value, or a missing
    // one, is no integer.
    std::optional<qint64> readInteger(const QString& name) const;
    // The value as text, as stored; a missing value, or one that is not a single text, is empty.
    QString readString(const QString& name) const;

private:
    QSettings m_store;
};

// Tests point the settings at an INI file of their own; an empty text goes back to the real store.
void setSettingsFile(const QString& path);

} // namespace platform
