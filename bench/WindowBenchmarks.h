#pragma once

#include "Case.h"

namespace tarvo::bench {

// The main window at work, offscreen: one add-transaction round trip (dialog OK, element
// appended, saved, list refilled) and the statements list of a card with 100 statements.
void registerWindowBenchmarks(const Case& c);
// Closes the window the benchmarks kept, while the application still exists.
void releaseWindow();

} // namespace tarvo::bench
