/*
 * Turns a signed amount into the row's charge or credit text.
 */
#include "ImportRow.h"

#include "records/AmountText.h"

#include <cmath>

namespace tarvo {

void storeAmount(ImportRow& row, long double amount, bool negativeIsCharge)
{
    // Zero counts as a charge whichever sign means one.
    const bool charge = negativeIsCharge ? amount <= 0 : amount >= 0;
    const QString text = format_uang(std::abs(amount));
    row.charge = charge ? text : QString();
    row.credit = charge ? QString() : text;
}

} // namespace tarvo
