#include "TransactionSearch.h"

#include "TextFold.h"
#include "db/Error.h"
#include "ledger/RecordTexts.h"
#include "platform/AllCores.h"
#include "records/AmountText.h"
#include "records/DateText.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <numeric>

namespace tarvo {

namespace {

// The fewest statements of a run read on a thread of its own: fewer cost less than the thread.
constexpr int statementsPerPart = 8;

// Runs work(k) for every k below jobs, on all cores and this thread among them. Once all are
// done, the exception of the first job that raised one is raised here.
template <typename Work>
void onAllCores(size_t jobs, const Work& work)
{
    std::vector<std::exception_ptr> errors(jobs);
    std::atomic<size_t> next{0};
    const auto run = [&] {
        for (size_t k = next++; k < jobs; k = next++) {
            try {
                work(k);
            } catch (...) {
                errors[k] = std::current_exception();
            }
        }
    };
    platform::runOnAllCores(jobs, run);
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
}

// Cents of the amount texts the program writes ("-1,234.50", "7", "0.5"): digits with commas
// anywhere, at most two decimals, few enough digits to be exact. Other texts are empty here.
std::optional<qint64> plainCents(QUtf8StringView text)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == '-';
    if (negative)
        ++i;
    qint64 cents = 0;
    int digits = 0;
    for (; i < text.size() && (text[i] == ',' || (text[i] >= '0' && text[i] <= '9')); ++i) {
        if (text[i] != ',') {
            cents = cents * 10 + (text[i] - '0');
            ++digits;
        }
    }
    int decimals = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && decimals < 3 && text[i] >= '0' && text[i] <= '9'; ++i, ++decimals)
            cents = cents * 10 + (text[i] - '0');
    }
    if (i != text.size() || digits + decimals == 0 || decimals > 2 || digits + decimals > 15)
        return std::nullopt;
    for (; decimals < 2; ++decimals)
        cents *= 10;
    return negative ? -cents : cents;
}

} // namespace

std::optional<qint64> amountCents(QUtf8StringView text)
{
    // Most stored amounts read here; the rest as the records read them.
    if (const std::optional<qint64> plain = plainCents(text))
        return plain;
    return amountCents(text.toString());
}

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
    m_descriptions.clear();
    m_byDate.clear();
    m_dateRank.clear();
    for (std::vector<int>& ranks : m_ranks)
        ranks.clear();
}

void TransactionIndex::build(Node userTable)
{
    clear();
    // Users, cards and statements first, a few thousand at most; their periods and transactions
    // after.
    std::vector<pugi::xml_node> statements;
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
                m_statements.push_back({Place{{u, c, s}}, name, cardText, {}, userKey, cardKey, 0});
                statements.push_back(statement.raw());
                ++s;
            }
            ++c;
        }
        ++u;
    }
    // The document is only read: runs of statements are read on all cores, a few runs per core
    // so that one with long statements does not keep the others waiting. Their transactions are
    // counted first (with the periods read), so that each run writes its entries in place.
    const int count = int(statements.size());
    const int parts = std::clamp(count / statementsPerPart, 1, 4 * std::max(QThread::idealThreadCount(), 1));
    std::vector<Part> runs(static_cast<size_t>(parts));
    try {
        onAllCores(runs.size(), [&](size_t k) {
            Part& part = runs[k];
            part.first = int(qint64(count) * qint64(k) / parts);
            part.end = int(qint64(count) * qint64(k + 1) / parts);
            part.entries = 0;
            for (int i = part.first; i < part.end; ++i) {
                const Node node(statements[size_t(i)]);
                Statement& statement = m_statements[size_t(i)];
                statement.period = periodText(node);
                const QDate start = periodStart(node);
                statement.startDay = start.isValid() ? int(start.toJulianDay()) : 0;
                for (pugi::xml_node n = node.raw().first_child(); n; n = n.next_sibling())
                    part.entries += n.type() == pugi::node_element;
            }
        });
        size_t entries = 0;
        for (Part& part : runs) {
            part.firstEntry = entries;
            entries += part.entries;
        }
        m_entries.resize(entries);
        m_descriptions.resize(runs.size());
        onAllCores(runs.size(), [&](size_t k) { read(runs[k], int(k), statements); });
    } catch (...) {
        clear();
        throw;
    }
    sortByDay();
}

void TransactionIndex::read(const Part& part, int block, const std::vector<pugi::xml_node>& statements)
{
    QByteArray& descriptions = m_descriptions[size_t(block)];
    Entry* entry = m_entries.data() + part.firstEntry;
    for (int statementIndex = part.first; statementIndex < part.end; ++statementIndex) {
        int t = 0;
        for (Node transaction : Node(statements[size_t(statementIndex)]).children()) {
            if (!transaction.isElement()) { // a comment a person put between the records
                ++t;
                continue;
            }
            const StoredTransaction stored = storedTexts(transaction);
            const QDate date = dateOrInvalid(stored[TransactionField::Date]);
            const qsizetype description = descriptions.size();
            appendFolded(descriptions, stored[TransactionField::Description]);
            const QUtf8StringView charge = stored[TransactionField::Charge];
            const QUtf8StringView credit = stored[TransactionField::Credit];
            *entry++ = {transaction.raw().internal_object(), statementIndex, t++,
                        date.isValid() ? date.toJulianDay() : 0, description, descriptions.size() - description,
                        block, !charge.isEmpty(), !credit.isEmpty(), amountCents(charge).value_or(noAmount),
                        amountCents(credit).value_or(noAmount)};
        }
    }
}

void TransactionIndex::sortByDay()
{
    const qsizetype n = qsizetype(m_entries.size());
    m_byDate.resize(size_t(n));
    std::iota(m_byDate.begin(), m_byDate.end(), 0);
    const auto day = [this](int i) { return m_entries[size_t(i)].day; };
    // Statements entered in order of their periods often list their transactions by date too.
    if (!std::is_sorted(m_byDate.begin(), m_byDate.end(), [&](int a, int b) { return day(a) < day(b); })) {
        // Dates that do not read (day 0) come first, then the others by day.
        qint64 lowest = std::numeric_limits<qint64>::max();
        qint64 highest = 0;
        for (const Entry& e : m_entries) {
            if (e.day != 0) {
                lowest = std::min(lowest, e.day);
                highest = std::max(highest, e.day);
            }
        }
        const qint64 span = highest >= lowest ? highest - lowest + 2 : 1;
        // Dates of a few centuries are counted into place in one pass, keeping the document's
        // order among equal days; dates far apart (a typing error in a year) are compared.
        if (span > std::max<qint64>(4096, 8 * n)) {
            std::stable_sort(m_byDate.begin(), m_byDate.end(), [&](int a, int b) { return day(a) < day(b); });
        } else {
            const auto slot = [&](int i) { return day(i) == 0 ? size_t(0) : size_t(day(i) - lowest + 1); };
            std::vector<int> starts(size_t(span) + 1, 0);
            for (int i = 0; i < n; ++i)
                ++starts[slot(i) + 1];
            std::partial_sum(starts.begin(), starts.end(), starts.begin());
            for (int i = 0; i < n; ++i)
                m_byDate[size_t(starts[slot(i)]++)] = i;
        }
    }
    m_dateRank.resize(size_t(n));
    for (int k = 0; k < n; ++k)
        m_dateRank[size_t(m_byDate[size_t(k)])] = k;
}

const std::vector<int>& TransactionIndex::ranks(FindColumn column) const
{
    const int slot = column == FindColumn::User ? 0 : column == FindColumn::Card ? 1 : 2;
    std::vector<int>& ranks = m_ranks[slot];
    if (ranks.size() == m_entries.size())
        return ranks;
    const auto statement = [this](int i) -> const Statement& { return m_statements[size_t(m_entries[size_t(i)].statement)]; };
    // Users and cards of the same name stay apart, in the order of their places.
    const auto less = [&](int a, int b) {
        switch (slot) {
        case 0: return std::pair(statement(a).userKey, statement(a).place.user()) < std::pair(statement(b).userKey, statement(b).place.user());
        case 1: return std::pair(statement(a).cardKey, statement(a).place.positions.mid(0, 2)) < std::pair(statement(b).cardKey, statement(b).place.positions.mid(0, 2));
        default: return description(m_entries[size_t(a)]) < description(m_entries[size_t(b)]);
        }
    };
    std::vector<int> order(m_entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), less);
    ranks.assign(m_entries.size(), 0);
    int rank = 0;
    for (size_t k = 1; k < order.size(); ++k) {
        if (less(order[k - 1], order[k]))
            ++rank;
        ranks[size_t(order[k])] = rank;
    }
    return ranks;
}

bool TransactionIndex::matches(const Entry& e, const FindCriteria& c, qint64 from, qint64 to) const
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
    if (!c.text.isEmpty() && !description(e).contains(c.text))
        return false;
    if (c.lowest || c.highest) {
        const auto within = [&](qint64 cents) {
            return cents != noAmount && (!c.lowest || cents >= *c.lowest) && (!c.highest || cents <= *c.highest);
        };
        const bool charge = c.kind != Kind::Credits && within(e.chargeCents);
        const bool credit = c.kind != Kind::Charges && within(e.creditCents);
        if (!charge && !credit)
            return false;
    }
    return true;
}

std::vector<int> TransactionIndex::find(const FindCriteria& c) const
{
    const qint64 from = c.from.isValid() ? c.from.toJulianDay() : 0;
    const qint64 to = c.to.isValid() ? c.to.toJulianDay() : 0;
    // Tested in the document's order, the order of the entries and their descriptions in
    // memory, then listed in date order.
    std::vector<char> met(m_entries.size());
    size_t count = 0;
    for (size_t i = 0; i < m_entries.size(); ++i)
        count += size_t(met[i] = matches(m_entries[i], c, from, to));
    std::vector<int> found;
    found.reserve(count);
    for (const int i : m_byDate)
        if (met[size_t(i)])
            found.push_back(i);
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
    case FindColumn::User:
    case FindColumn::Card:
    case FindColumn::Description: {
        const std::vector<int>& r = ranks(column);
        ordered([&](int i) { return r[size_t(i)]; });
        break;
    }
    case FindColumn::Period: ordered([&](int i) { return statement(i).startDay; }); break;
    case FindColumn::Date: ordered([&](int i) { return m_dateRank[size_t(i)]; }); break;
    // No amount orders before every amount.
    case FindColumn::Charge: ordered([&](int i) { return m_entries[size_t(i)].chargeCents; }); break;
    case FindColumn::Credit: ordered([&](int i) { return m_entries[size_t(i)].creditCents; }); break;
    }
}

QString TransactionIndex::text(int entry, FindColumn column) const
{
    const Entry& e = m_entries[size_t(entry)];
    const Statement& s = m_statements[size_t(e.statement)];
    const Node n{pugi::xml_node(e.node)};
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
