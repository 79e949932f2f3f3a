#pragma once

#include "Document.h"

#include <QString>

namespace tarvo {

// The open database: the document and the one file it is saved to.
struct Database {
    Document XMLDoc;
    QString db_file;

    // Child 0 of the root, whatever its name; it must be an element.
    Node userTable() const { return XMLDoc.root().element(0, QStringLiteral("The user table")); }
    void save() { XMLDoc.save(db_file); }
};

inline constexpr const char* dbFileName = "TarvoDb.xml";

// The two lines written when there is no database file yet.
inline constexpr const char* skeleton =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<Database><User_Table /></Database>\r\n";

// Fixes db_file in the program folder, writes the skeleton when the file is missing, opens the
// document, rebuilds the sample account and saves.
void Create_xml(Database& db, const QString& programFolder);

} // namespace tarvo
