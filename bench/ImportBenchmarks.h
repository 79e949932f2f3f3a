#pragma once

#include "Case.h"
#include "Figures.h"

namespace tarvo::bench {

// Importing a statement file of the case's transactions (CSV, and OFX through libofx) into an
// empty statement, from reading the file to the save, against one save of the resulting file;
// and filling the preview with its lines.
void registerImportBenchmarks(const Case& c);
void printImportTable(const Case& c, const Figures& figures);
// Opening the case's OFX file up to the preview's lines against libofx's parser alone on the
// same file, turn about for the rounds given, and the table of it.
void measureAndPrintOfxOpen(const Case& c, int rounds);

} // namespace tarvo::bench
