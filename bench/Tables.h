#pragma once

#include "Case.h"
#include "Figures.h"
#include "Memory.h"

#include <QList>
#include <map>

namespace tarvo::bench {

struct CaseMemory {
    MemoryUse open;   // growth of Document::open alone
    MemoryUse start;  // the started main window, less the same window on an empty database
    MemoryUse process; // the whole process of that started main window
};

// Prints, per size, every figure with its median, its spread and its ratio to the floors of
// the same run, then the targets with the ratios they are judged by.
void printTables(const QList<Case>& cases, const Figures& figures, const std::map<QString, CaseMemory>& memory);

} // namespace tarvo::bench
