/*
 * Turns words from the command line into places in the ledger, one level at a time: a user's place
 * is a child of the empty place, a card's of its user's, a statement's of its card's. Each chooser
 * reads one list and tells positionOf which texts a row answers to.
 */
#include "Choice.h"

#include "db/Error.h"

namespace cli {

namespace {

// The position of the first name that is `wanted`, else the record numbered `wanted`.
template <typename Rows, typename Names>
int positionOf(const Rows& rows, const QString& wanted, const QString& what, Names names)
{
    // The whole list is searched by name before the number is tried: with a user named "2" in
    // fifth place, "2" gives position 4, and without one it gives position 1.
    for (qsizetype i = 0; i < rows.rows.size(); ++i)
        if (names(rows.rows[i]).contains(wanted))
            return int(i);
    bool isNumber = false;
    const int number = wanted.toInt(&isNumber);
    if (isNumber && number >= 1 && number <= rows.rows.size())
        return number - 1;
    // A record past the one that stopped the reading cannot be found: say why.
    rows.rethrow();
    throw tarvo::Error(QStringLiteral("There is no %1 '%2'").arg(what, wanted));
}

} // namespace

tarvo::Place chooseUser(const tarvo::Ledger& ledger, const QString& name)
{
    const auto users = ledger.users();
    return tarvo::Place{}.child(
        positionOf(users, name, QStringLiteral("user"), [](const tarvo::UserRow& u) { return QStringList{u.name}; }));
}

tarvo::Place chooseCard(const tarvo::Ledger& ledger, const tarvo::Place& user, const QString& name)
{
    const auto cards = ledger.cards(user);
    return user.child(positionOf(cards, name, QStringLiteral("credit card account"),
                                 [](const tarvo::CardRow& c) { return QStringList{c.name}; }));
}

tarvo::Place chooseStatement(const tarvo::Ledger& ledger, const tarvo::Place& card, const QString& name)
{
    const tarvo::StatementRows statements = ledger.statementRows(card);
    return card.child(positionOf(statements, name, QStringLiteral("statement"), [](const tarvo::StatementRow& s) {
        return QStringList{s.start, tarvo::periodText(s.start, s.end)};
    }));
}

} // namespace cli
