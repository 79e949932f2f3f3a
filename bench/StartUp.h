#pragma once

#include "Figures.h"
#include "ProgramRun.h"

#include <QByteArray>
#include <QString>

namespace tarvo::bench {

// What the database file holds when the program starts.
enum class StartKind {
    // As generated, without the sample account, and no backup yet: the start copies the file
    // into backup/ and saves the rebuilt document.
    Rewritten,
    // As the previous start left it, already backed up: the start writes nothing.
    Unchanged,
};

// Starts a program (copied into folder) repeatedly on dbBytes prepared as kind says, on the
// given screen, and records under name the seconds from process start to "shown with its lists
// filled": its read of the database file (and for Rewritten the rename of its save) has been seen
// and its main thread then sleeps idle.
void measureStartUp(Figures& figures, const QString& name, const QString& binary, const QString& folder,
                    const QByteArray& dbBytes, int runs, ProgramRun::Screen screen, StartKind kind);

} // namespace tarvo::bench
