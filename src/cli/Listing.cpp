#include "Commands.h"

#include "Choice.h"
#include "ledger/ListColumns.h"

namespace cli {

namespace {

// One line of tab-separated cells.
void line(QTextStream& out, const QStringList& cells)
{
    out << cells.join(u'\t') << '\n';
}

// Writes the rows that read, then says what stopped the reading.
template <typename Rows, typename Cells>
Status listRows(const Rows& rows, const QStringList& titles, QTextStream& out, QTextStream& err, Cells cells)
{
    line(out, titles);
    const qsizetype complete = rows.rows.size() - (rows.stop ? 1 : 0);
    for (qsizetype i = 0; i < complete; ++i)
        line(out, cells(rows.rows[i]));
    try {
        rows.rethrow();
    } catch (const tarvo::Error& e) {
        err << e.message() << '\n';
        return Problems;
    }
    return Clean;
}

} // namespace

Status list(const tarvo::Ledger& ledger, const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.isEmpty())
        return listRows(ledger.users(), {QStringLiteral("User Name")}, out, err,
                        [](const tarvo::UserRow& u) { return QStringList{u.name}; });
    const tarvo::Place user = chooseUser(ledger, args[0]);
    if (args.size() == 1)
        return listRows(ledger.cards(user), tarvo::cardColumns(), out, err,
                        [](const tarvo::CardRow& c) { return QStringList{c.name, c.provider}; });
    // The statements list's columns, with the figures computed from the transactions.
    return listRows(ledger.statementRows(chooseCard(ledger, user, args[1])), tarvo::statementColumns(), out, err,
                    tarvo::statementCells);
}

} // namespace cli
