#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace tarvo {

// One line of a card issuer's file as it will be stored: the date as date text, the amounts as
// amount texts (one of Charge and Credit holds the amount, the other is empty). A line whose date
// or amount does not convert carries the reason instead and is never imported.
struct ImportRow {
    int line = 0;  // where the line starts in the file (1-based), for the person to find it
    QDate day;     // the date, and as text
    QString date;
    QString description;
    QString charge;
    QString credit;
    QString problem;  // empty when the line converted
    bool outsidePeriod = false;
    bool alreadyPresent = false;
    // In a file with the statements of several accounts, the end of the account number of a
    // line that is not the card's; empty otherwise.
    QString otherAccount;
    // The transaction of the statement the line matches, as "date description amount", when
    // alreadyPresent.
    QString presentAs;
    // Something about a line that converted for the person to look at (a description the file
    // did not give, say); it does not untick the line.
    QString remark;
    // In a file of one signed amount per line (OFX, QIF): the amount as the file writes it, which
    // charge and credit hold as the sign's meaning says.
    std::optional<long double> signedAmount;
    // What may have been read wrongly in a line that converted; such a line starts unticked.
    QString doubt;

    bool converts() const { return problem.isEmpty(); }
    // Doubtful lines and lines outside the statement's period, already in it or of another
    // account start unticked.
    bool startsTicked() const
    {
        return converts() && doubt.isEmpty() && !outsidePeriod && !alreadyPresent && otherAccount.isEmpty();
    }
};

using ImportRows = std::vector<ImportRow>;

// The charge and credit texts of a signed amount, the way a hand-entered transaction stores
// them: a charge as a positive amount text with an empty credit, a credit the other way round.
// Which sign is a charge is the file's own (negativeIsCharge) or the person's choice.
void storeAmount(ImportRow& row, long double amount, bool negativeIsCharge);

} // namespace tarvo
