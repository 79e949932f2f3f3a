#pragma once

#include "Case.h"
#include "Figures.h"

#include <QList>

namespace tarvo::bench {

// The find window at each size of at least 10k transactions: opened (built, found, painted),
// and each keystroke in the description and amount fields to the last paint of the results.
// The chart of a card of 1,200 statements: opened, and drawn at its first zoom and zoomed out.
// Each figure runs times.
void measureFindWindow(Figures& figures, const Case& c, int runs);
void measureChartWindow(Figures& figures, const Case& c, int runs);

void printViewTable(const QList<Case>& findCases, const Case& chartCase, const Figures& figures);
// Both, for the find at every case of at least 10k transactions, then their table.
void measureAndPrintViews(const QList<Case>& cases, const Case& chartCase);

} // namespace tarvo::bench
