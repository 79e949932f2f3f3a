#pragma once

#include "Ledger.h"

namespace tarvo {

// The document behind a ledger, for the tests and benchmarks that look at the elements
// themselves or put memory out of step with the file. No front end reads the records this way:
// they read the rows the ledger gives.
struct LedgerInternals {
    static Database& database(Ledger& ledger) { return ledger.m_db; }
    static Node at(const Ledger& ledger, const Place& place) { return ledger.at(place); }
};

} // namespace tarvo
