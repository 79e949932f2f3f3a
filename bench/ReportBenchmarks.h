#pragma once

#include "Case.h"
#include "Figures.h"

namespace tarvo::bench {

// The report of a user with many statements: create_html against the floor of writing the same
// page bytes to as many files.
void registerReportBenchmarks(const Case& c);
void printReportTable(const Case& c, const Figures& figures);

} // namespace tarvo::bench
