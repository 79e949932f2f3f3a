/*
 * Reads through the ledger's users, cards, statements and transactions and writes a line for each
 * problem met on the way. check walks the users and cards, checkCard the statements, and
 * checkStatement the marks and transactions, all reporting into one Findings, whose count decides
 * the result. A list that stopped early ends only its own level, so the walk goes on with the next
 * card or user. Errors thrown by the ledger calls themselves are not caught here.
 */
#include "Commands.h"

#include "db/Error.h"

namespace cli {

namespace {

// A stored exception can only be looked at by throwing it again. The pointer must not be null, so
// callers test stop first; anything but a tarvo::Error passes through.
QString messageOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const tarvo::Error& e) {
        return e.message();
    }
}

// Whether row i is the one whose reading stopped the rows.
template <typename Rows>
bool stoppedAt(const Rows& rows, qsizetype i)
{
    // Relies on the row that failed being the last one in the list; those before it were read in
    // full.
    return rows.stop && i == rows.rows.size() - 1;
}

// The problems found, one line each: where ("user / card / statement") and what.
class Findings {
public:
    // Keeps a reference, so the stream must outlive this object.
    explicit Findings(QTextStream& out) : m_out(out) {}
    void add(const QStringList& where, const QString& what)
    {
        // Written at once, so earlier findings are already in the stream if a later read throws.
        m_out << where.join(QStringLiteral(" / ")) << ": " << what << '\n';
        ++m_count;
    }
    int count() const { return m_count; }

private:
    QTextStream& m_out;
    int m_count = 0;
};

void checkStatement(const tarvo::Ledger& ledger, const tarvo::Place& place, const tarvo::StatementRow& row,
                    const QStringList& where, Findings& findings)
{
    // Each mark is a sentence that names what it concerns.
    for (const QString* mark : {&row.marks.startDate, &row.marks.endDate, &row.marks.openingBalance,
                                &row.marks.transactions})
        if (!mark->isEmpty())
            findings.add(where, *mark);
    // The transactions list and the report read every value of every transaction.
    const tarvo::StatementTransactions transactions = ledger.transactions(place);
    // The failed transaction is the last in the list, so the list's size is its number counted
    // from 1: with three rows it is transaction 3.
    if (transactions.rows.stop)
        findings.add(where + QStringList{QStringLiteral("transaction %1").arg(transactions.rows.rows.size())},
                     messageOf(transactions.rows.stop));
}

void checkCard(const tarvo::Ledger& ledger, const tarvo::Place& card, const QStringList& where, Findings& findings)
{
    const tarvo::StatementRows statements = ledger.statementRows(card);
    for (qsizetype s = 0; s < statements.rows.size(); ++s) {
        const tarvo::StatementRow& row = statements.rows[s];
        if (stoppedAt(statements, s)) {
            // Named by number, since the dates of a row that failed may not have been read.
            findings.add(where + QStringList{QStringLiteral("statement %1").arg(s + 1)}, messageOf(statements.stop));
            break;
        }
        // Places count from 0, while the numbers in the messages count from 1.
        checkStatement(ledger, card.child(int(s)), row, where + QStringList{tarvo::periodText(row.start, row.end)},
                       findings);
    }
}

} // namespace

Status check(const tarvo::Ledger& ledger, QTextStream& out)
{
    Findings findings(out);
    const tarvo::Rows<tarvo::UserRow> users = ledger.users();
    for (qsizetype u = 0; u < users.rows.size(); ++u) {
        if (stoppedAt(users, u)) {
            findings.add({QStringLiteral("user %1").arg(u + 1)}, messageOf(users.stop));
            break;
        }
        const tarvo::Place user = tarvo::Place{}.child(int(u));
        const QString userName = users.rows[u].name;
        const tarvo::Rows<tarvo::CardRow> cards = ledger.cards(user);
        for (qsizetype c = 0; c < cards.rows.size(); ++c) {
            if (stoppedAt(cards, c)) {
                findings.add({userName, QStringLiteral("card %1").arg(c + 1)}, messageOf(cards.stop));
                // Leaves only this user's cards; the next user is still checked.
                break;
            }
            checkCard(ledger, user.child(int(c)), {userName, cards.rows[c].name}, findings);
        }
    }
    // One finding gives "1 problem found.", two give "2 problems found."
    out << (findings.count() == 0 ? QStringLiteral("No problems found.")
                                  : QStringLiteral("%1 problem%2 found.").arg(findings.count()).arg(findings.count() == 1 ? "" : "s"))
        << '\n';
    return findings.count() == 0 ? Clean : Problems;
}

} // namespace cli
