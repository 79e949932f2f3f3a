#pragma once

#include <QString>
#include <stdexcept>

namespace tarvo {

// Errors of the document layer and of text conversion. They end the command that meets them and
// reach the person through the error box; the message is the program's own text.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// The database file or the document: cannot be read, parsed or saved; a position or an
// attribute that is not there.
class DbError : public Error {
    using Error::Error;
};

// A save of a change that did not end as it should. Whatever happened, memory equals the file by
// the time it is raised, so the lists only need reading again.
class SaveProblem : public DbError {
    using DbError::DbError;
};

// A file that was written and renamed into place, but whose folder could not be synced: it holds
// the new bytes, yet a power cut might still bring back the file as it was. Not a failure to save.
class NotDurable : public SaveProblem {
    using SaveProblem::SaveProblem;
};

// The database file is not the one this program last read or wrote: another program changed it,
// and a save would write over that change.
class ChangedElsewhere : public DbError {
    using DbError::DbError;
};

// A database file, or a copy of it, that cannot be read, and why.
inline DbError databaseUnreadable(const QString& path, const QString& reason)
{
    return DbError(QStringLiteral("Cannot read the database file '%1': %2").arg(path, reason));
}

// pugixml tells of memory running out only by an empty node or attribute, or false.
[[noreturn]] inline void documentOutOfMemory()
{
    throw DbError(QStringLiteral("Not enough memory to change the database document"));
}

// An amount or date text that is no number or no date.
class ConversionError : public Error {
    using Error::Error;
};

} // namespace tarvo
