#pragma once

#include "Figures.h"
#include "ProgramRun.h"

#include <QByteArray>
#include <QList>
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

// One program started again and again for one figure: copied into folder, on dbBytes prepared
// as kind says, on the given screen.
struct StartPlan {
    QString name;
    QString binary;
    QString folder;
    QByteArray dbBytes;
    ProgramRun::Screen screen;
    StartKind kind;
    int runs;
};

// Records under each plan's name the seconds from process start to "shown with its lists
// filled": its read of the database file (and for Rewritten the rename of its save) has been
// seen, on X its window has been mapped, and every thread then sleeps idle. The plans take turns,
// one start each per round in an order that moves on by one every round, so that a change in the
// machine's load meets every figure alike and the ratios of figures measured together hold.
void measureStartUps(Figures& figures, const QList<StartPlan>& plans);

} // namespace tarvo::bench
