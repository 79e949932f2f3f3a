#pragma once

#include "platform/Browser.h"

namespace info {

// The help window's page viewer: shows the help pages with the place of the database filled in.
// A page marks the words that stand for it, readable as they are outside the program:
// <!--database-file-->the folder where the program is<!--/database-file-->; while the path is
// known, the words between the marks give way to the path as plain text.
class HelpBrowser : public platform::Browser {
    Q_OBJECT
public:
    using platform::Browser::Browser;
    // The database file the pages name; the empty text keeps the pages' own words.
    void setDatabaseFile(const QString& path) { m_databaseFile = path; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString m_databaseFile;
};

} // namespace info
