#pragma once

#include "Case.h"
#include "Figures.h"

namespace tarvo::bench {

// The report of a user with many statements: create_html against the floor of writing the same
// page bytes to as many files.
void registerReportBenchmarks(const Case& c);

// The report window of the main window started on the case, opened (pages written, the chosen
// page shown) and closed (pages removed) runs times, each run beside the floors of writing the
// same page bytes to as many new files and removing them again, measured in the same loop.
void measureReportWindow(Figures& figures, const Case& c, int runs);

void printReportTable(const Case& c, const Figures& figures);

} // namespace tarvo::bench
