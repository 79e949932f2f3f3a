#pragma once

#include <QString>

namespace tarvo::bench {

// The memory of importing a large CSV file, measured in child processes (this program started
// again), so that each peak belongs to its step alone:
//   --memory-import FOLDER FILE   the import command's path on the database in FOLDER (one empty
//                                 statement): the file read, the preview filled, the ticked lines
//                                 taken, appended as one change and saved
//   --memory-own FOLDER           the database's own: the file with those lines opened and saved
// and, to measure the import alone, --import-memory-table ROWS FOLDER prints the table of
// printImportMemoryTable.
bool isImportMemoryChild(int argc, char** argv);
int importMemoryChild(int argc, char** argv);

// Generates a statement of `rows` transactions, runs both children and prints the table:
// peak memory of the import above the database's own, against the CSV file's size.
void printImportMemoryTable(const QString& self, const QString& folder, qint64 rows);

} // namespace tarvo::bench
