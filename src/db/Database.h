#pragma once

#include "Document.h"

#include <QString>

namespace tarvo {

// The open database: the document and the one file it is saved to.
struct Database {
    Document XMLDoc;
    QString db_file;

    // Child 0 of the root, whatever its name.
    Node userTable() const { return XMLDoc.root().child(0); }
    // Raises the reason given to refuseWrites, if any, instead of writing.
    void save();

    // From here on nothing writes the file: start-up only reads it, and every save raises reason.
    void refuseWrites(const QString& reason) { m_writeRefusal = reason; }
    bool writesRefused() const { return !m_writeRefusal.isEmpty(); }
    void checkWritable() const;

private:
    QString m_writeRefusal;
};

inline constexpr const char* dbFileName = "TarvoDb.xml";

// The database file of the program in programFolder.
QString databaseFile(const QString& programFolder);

// The two lines written when there is no database file yet.
inline constexpr const char* skeleton =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<Database><User_Table /></Database>\r\n";

// Fixes db_file in the program folder, writes the skeleton when the file is missing, opens the
// document, rebuilds the sample account and saves. When writes are refused, the file is only
// opened as it is (and a missing one raises the refusal).
void Create_xml(Database& db, const QString& programFolder);

} // namespace tarvo
