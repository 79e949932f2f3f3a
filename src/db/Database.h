#pragma once

#include "Document.h"
#include "FileStamp.h"

#include <QString>
#include <functional>

namespace tarvo {

class ReadAhead;

// The open database: the document and the one file it is saved to.
struct Database {
    Document XMLDoc;
    QString db_file;
    // The file as this program last read or wrote it.
    FileStamp stamp;

    // Child 0 of the root, whatever its name; it must be an element.
    Node userTable() const { return userTableOf(XMLDoc); }
    static Node userTableOf(const Document& doc) { return doc.root().element(0, QStringLiteral("The user table")); }
    // Raises the reason given to refuseWrites, if any, instead of writing, and ChangedElsewhere
    // when another program changed the file since this program last read or wrote it.
    void save();
    void checkUnchanged() const;
    // Runs a write of the file, which returns whether it wrote; the stamp follows what it wrote,
    // also when the file was replaced but its folder not synced (NotDurable goes on).
    void stamped(const std::function<bool()>& write);

    // From here on nothing writes the file: start-up only reads it, and every save raises reason.
    void refuseWrites(const QString& reason) { m_writeRefusal = reason; }
    bool writesRefused() const { return !m_writeRefusal.isEmpty(); }
    const QString& writeRefusal() const { return m_writeRefusal; }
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
// document, rebuilds the sample account and saves; the save leaves a file alone that already
// holds exactly the bytes it would write. Before that, the temporary files of saves that never
// ended are removed (see Leftovers.h) and a file that was there already is copied into the backup
// folder (see Backup.h). A copy that cannot be written does not stop the start:
// its error is returned (empty when there was none); every other error throws. When writes are
// refused, the file is only opened as it is (and a missing one raises the refusal). A file that was
// read ahead (see ReadAhead.h) is taken from there instead of being read again.
QString Create_xml(Database& db, const QString& programFolder, ReadAhead* readAhead = nullptr);

} // namespace tarvo
