#pragma once

#include <QString>

namespace tarvo::bench {

// The undo history's memory on a large database, measured in a child process (this program
// started again with --memory-history FOLDER, the folder holding the database): every card of
// the generated users deleted one at a time, so that the history holds all their transactions,
// one undo of the last delete, then enough small edits to push the deletes out of the history.
bool isHistoryChild(int argc, char** argv);
int historyChild(int argc, char** argv);

// Runs the child on a copy of the database file and prints its table.
void printHistoryTable(const QString& self, const QString& dbFile, const QString& folder, const QString& sizeName);

} // namespace tarvo::bench
