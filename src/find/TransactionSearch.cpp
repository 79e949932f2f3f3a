#include "TransactionSearch.h"

#include "TextFold.h"
#include "db/Error.h"
#include "ledger/RecordTexts.h"
#include "records/AmountText.h"
#include "records/DateText.h"

#include <algorithm>
#include <cmath>

namespace tarvo {

std::optional<qint64> amountCents(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    try {
        const double value = prosess_uang(text);
        // Beyond this a cent is no longer exact, and llround would overflow.
        if (!(std::fabs(value) < 9e15))
            return std::nullopt;
        return std::llround(value * 100);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

void TransactionIndex::clear()
{
    m_users.clear();
    m_statements.clear();
    m_entries.clear();
    m_amounts.clear();
}

void TransactionIndex::build(Node userTable)
{
    clear();
    int u = 0;
    for (Node user : userTable.children()) {
        const QString name = userName(user);
        m_users << name;
        const QByteArray userKey = foldText(QUtf8StringView(name.toUtf8()));
        int c = 0;
        for (Node card : user.children()) {
            const QString cardText = cardName(card);
            const QByteArray cardKey = foldText(QUtf8StringView(cardText.toUtf8()));
            int s = 0;
            for (Node statement : card.children()) {
                const QDate start = periodStart(statement);
                m_statements.push_back({Place{{u, c, s}}, name, cardText, periodText(statement), userKey, cardKey,
                                        start.isValid() ? int(start.toJulianDay()) : 0});
                const int statementIndex = int(m_statements.size()) - 1;
                int t = 0;
                for (Node transaction : statement.children()) {
                    if (!transaction.isElement()) { // a comment a person put between the records
                        ++t;
                        continue;
                    }
                    const QDate date = readDate(storedText(transaction, TransactionField::Date));
                    m_entries.push_back({transaction.raw(), statementIndex, t++, date.isValid() ? date.toJulianDay() : 0,
                                         foldText(storedText(transaction, TransactionField::Description)),
                                         !storedText(transaction, TransactionField::Charge).isEmpty(),
                                         !storedText(transaction, TransactionField::Credit).isEmpty()});
                }
                ++s;
            }
            ++c;
        }
        ++u;
    }
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) { return a.day < b.day; });
}

const std::vector<TransactionIndex::Amounts>& TransactionIndex::amounts() const
{
    if (m_amounts.size() != m_entries.size()) {
        m_amounts.clear();
        m_amounts.reserve(m_entries.size());
        for (const Entry& e : m_entries) {
            const Node n(e.node);
            m_amounts.push_back({e.charge ? amountCents(transactionText(n, TransactionField::Charge)) : std::nullopt,
                                 e.credit ? amountCents(transactionText(n, TransactionField::Credit)) : std::nullopt});
        }
    }
    return m_amounts;
}

bool TransactionIndex::matches(const Entry& e, const Amounts* a, const FindCriteria& c, qint64 from, qint64 to) const
{
    using Kind = FindCriteria::Kind;
    if (c.user && m_statements[size_t(e.statement)].place.user() != *c.user)
        return false;
    if (c.kind == Kind::Charges && !e.charge)
        return false;
    if (c.kind == Kind::Credits && !e.credit)
        return false;
    if ((from || to) && (e.day == 0 || e.day < from || (to && e.day > to)))
        return false;
    if (!c.text.isEmpty() && !QByteArrayView(e.description).contains(c.text))
        return false;
    if (a) {
        const auto within = [&](const std::optional<qint64>& cents) {
            return cents && (!c.lowest || *cents >= *c.lowest) && (!c.highest || *cents <= *c.highest);
        };
        const bool charge = c.kind != Kind::Credits && within(a->charge);
        const bool credit = c.kind != Kind::Charges && within(a->credit);
        if (!charge && !credit)
            return false;
    }
    return true;
}

std::vector<int> TransactionIndex::find(const FindCriteria& c) const
{
    const bool byAmount = c.lowest || c.highest;
    const std::vector<Amounts>* all = byAmount ? &amounts() : nullptr;
    const qint64 from = c.from.isValid() ? c.from.toJulianDay() : 0;
    const qint64 to = c.to.isValid() ? c.to.toJulianDay() : 0;
    std::vector<int> found;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (matches(m_entries[i], all ? &(*all)[i] : nullptr, c, from, to))
            found.push_back(int(i));
    return found;
}

void TransactionIndex::sort(std::vector<int>& found, FindColumn column, bool descending) const
{
    const auto ordered = [&](auto key) {
        std::stable_sort(found.begin(), found.end(), [&](int a, int b) {
            return descending ? key(b) < key(a) : key(a) < key(b);
        });
    };
    const auto statement = [this](int i) -> const Statement& { return m_statements[size_t(m_entries[size_t(i)].statement)]; };
    switch (column) {
    case FindColumn::User: ordered([&](int i) { return std::pair(statement(i).userKey, statement(i).place.user()); }); break;
    case FindColumn::Card: ordered([&](int i) { return std::pair(statement(i).cardKey, statement(i).place.card()); }); break;
    case FindColumn::Period: ordered([&](int i) { return statement(i).startDay; }); break;
    case FindColumn::Date: ordered([&](int i) { return i; }); break;
    case FindColumn::Description: ordered([&](int i) -> const QByteArray& { return m_entries[size_t(i)].description; }); break;
    // No amount orders before every amount.
    case FindColumn::Charge: ordered([&](int i) { return amounts()[size_t(i)].charge; }); break;
    case FindColumn::Credit: ordered([&](int i) { return amounts()[size_t(i)].credit; }); break;
    }
}

QString TransactionIndex::text(int entry, FindColumn column) const
{
    const Entry& e = m_entries[size_t(entry)];
    const Statement& s = m_statements[size_t(e.statement)];
    const Node n(e.node);
    switch (column) {
    case FindColumn::User: return s.user;
    case FindColumn::Card: return s.card;
    case FindColumn::Period: return s.period;
    case FindColumn::Date: return transactionText(n, TransactionField::Date);
    case FindColumn::Description: return transactionText(n, TransactionField::Description);
    case FindColumn::Charge: return transactionText(n, TransactionField::Charge);
    case FindColumn::Credit: return transactionText(n, TransactionField::Credit);
    }
    return {};
}

Place TransactionIndex::place(int entry) const
{
    const Entry& e = m_entries[size_t(entry)];
    return m_statements[size_t(e.statement)].place.child(e.position);
}

} // namespace tarvo
