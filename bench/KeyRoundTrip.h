#pragma once

#include "Case.h"
#include "Figures.h"

namespace tarvo::bench {

// The add-transaction round trip as a person makes it, on the X server of DISPLAY: the main
// window is started on a copy of the case's database and shows the transactions of the last
// statement of the last card of the last user; Insert is pressed through the X server's test
// extension, the dialog's fields are filled, Enter is pressed the same way, and the time from
// sending Enter to the end of the last paint of the refilled list (to the end of the refill when
// the rows in view did not change, so nothing was painted) is recorded under
// "add_transaction_keys/<size>". Every round trip is checked: one more transaction, listed and
// in the saved file.
void measureKeyRoundTrip(Figures& figures, const Case& c, int runs);

} // namespace tarvo::bench
