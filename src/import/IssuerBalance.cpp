/*
 * Words the comparison between the closing balance of the sums and the issuer's own, ending early
 * with the reason when the latter cannot be compared.
 */
#include "IssuerBalance.h"

#include "records/AmountText.h"
#include "records/DateText.h"

#include <cmath>

namespace tarvo {

QString balanceCheck(const IssuerBalance& issuer, bool negativeIsCharge, const StatementSums& sums,
                     const QString& opening)
{
    const QString closing = sums.closing(opening);
    const QString said = QStringLiteral("Closing balance with the ticked lines: %1").arg(closing);
    if (!issuer.problem.isEmpty())
        return said + QStringLiteral("; the issuer's balance cannot be compared: %1").arg(issuer.problem);
    // With negative amounts as charges, -120.50 from the issuer becomes 120.50, the sign that debt
    // has in the statement.
    const long double theirs = negativeIsCharge ? -issuer.amount : issuer.amount;
    const QString on = issuer.asOf.isValid() ? QStringLiteral(" on ") + dateText(issuer.asOf) : QString();
    const QString stated = QStringLiteral("; the issuer's balance%1: %2").arg(on, format_uang(theirs));
    // Both are amounts of cents: a difference that rounds to no cent is none.
    const long double difference = theirs - (long double)(prosess_uang(closing));
    // The sign is dropped here and told in words below: 120.50 against a closing 100.00 differs by
    // 20.50, higher.
    const QString cents = format_uang(std::abs(difference));
    if (cents == QStringLiteral("0.00"))
        return said + stated + QStringLiteral(", which agrees.");
    return said + stated
           + QStringLiteral(", which differs by %1 (the issuer's is %2).")
                 .arg(cents, difference > 0 ? QStringLiteral("higher") : QStringLiteral("lower"));
}

} // namespace tarvo
