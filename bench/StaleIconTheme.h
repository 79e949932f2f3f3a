#pragma once

#include <QByteArray>
#include <QString>

namespace tarvo::bench {

// While it lives, the programs this benchmark starts see, first in XDG_DATA_DIRS, a hicolor icon
// theme of every folder the system's hicolor theme lists, with an icon-theme.cache older than
// those folders: Qt then no longer trusts the cache and looks for an icon the theme lacks in
// every folder, one file name after another.
class StaleIconTheme {
public:
    explicit StaleIconTheme(const QString& folder);
    ~StaleIconTheme();
    StaleIconTheme(const StaleIconTheme&) = delete;
    StaleIconTheme& operator=(const StaleIconTheme&) = delete;

private:
    QByteArray m_saved;
    bool m_wasSet = false;
};

} // namespace tarvo::bench
