#include "ImportMarks.h"

#include "db/Error.h"
#include "ledger/StatementRows.h"
#include "records/AmountText.h"
#include "records/DateText.h"

#include <QHash>
#include <QSet>
#include <deque>
#include <map>

namespace tarvo {

namespace {

// What a line and a transaction must share to be the same one: the description as people
// compare it (no case, one blank for a run of them) and the amount on its side.
QString sameKey(const QString& description, const QString& charge, const QString& credit)
{
    const bool isCredit = charge.isEmpty();
    return description.simplified().toCaseFolded() + QChar(0) + (isCredit ? u'+' : u'-')
           + format_uang(prosess_uang(isCredit ? credit : charge));
}

// The lines not yet matched, by what they share and then by day, each day's in file order.
using Waiting = QHash<QString, std::map<qint64, std::deque<size_t>>>;

// Takes the first line waiting d days before or after day, the earlier in the file of the two.
std::optional<size_t> takeNear(std::map<qint64, std::deque<size_t>>& days, qint64 day, qint64 d)
{
    std::deque<size_t>* best = nullptr;
    for (const qint64 at : {day - d, day + d}) {
        const auto it = days.find(at);
        if (it != days.end() && !it->second.empty() && (!best || it->second.front() < best->front()))
            best = &it->second;
    }
    if (!best)
        return {};
    const size_t row = best->front();
    best->pop_front();
    return row;
}

struct Present {
    qint64 day;
    QString key;
    QString shown; // "date description amount" as stored
};

// The statement's transactions that can be compared: a date and an amount that read.
std::vector<Present> presentTransactions(const QList<TransactionRow>& statement)
{
    std::vector<Present> present;
    for (const TransactionRow& t : statement) {
        const QDate day = dateOrInvalid(t.date);
        if (!day.isValid())
            continue;
        try {
            const QString amount = t.charge.isEmpty() ? t.credit + QStringLiteral(" credit") : t.charge;
            present.push_back({day.toJulianDay(), sameKey(t.description, t.charge, t.credit),
                               QStringList{t.date, t.description, amount}.join(u' ')});
        } catch (const ConversionError&) {
            // An amount that does not read matches nothing.
        }
    }
    return present;
}

} // namespace

void markLines(MarkedLines& lines, const Period& period, const QList<TransactionRow>& statement)
{
    const std::vector<Present> present = presentTransactions(statement);
    // Only lines that share what a transaction of the statement has wait for one: a file of
    // millions of new lines keeps no index of them.
    QSet<QString> keys;
    for (const Present& p : present)
        keys.insert(p.key);
    Waiting waiting;
    for (size_t r = 0; r < lines.size(); ++r) {
        if (!lines.converts(r))
            continue;
        const QDate day = lines.day(r);
        lines.setOutsidePeriod(r, day < period.start || day > period.end);
        if (lines.ofOtherAccount(r) || keys.isEmpty())
            continue;
        const ImportRow row = lines.row(r);
        QString key = sameKey(row.description, row.charge, row.credit);
        if (keys.contains(key))
            waiting[std::move(key)][day.toJulianDay()].push_back(r);
    }
    if (waiting.isEmpty())
        return;
    // Exact days first, so that a transaction a day off never takes the line of one on the day.
    std::vector<bool> matched(present.size(), false);
    for (qint64 d = 0; d <= sameTransactionDays; ++d)
        for (size_t p = 0; p < present.size(); ++p) {
            const auto it = waiting.find(present[p].key);
            if (matched[p] || it == waiting.end())
                continue;
            if (const std::optional<size_t> r = takeNear(*it, present[p].day, d)) {
                matched[p] = true;
                lines.setPresent(*r, present[p].shown);
            }
        }
}

void markRows(ImportRows& rows, const Period& period, const QList<TransactionRow>& statement)
{
    class Rows final : public MarkedLines {
    public:
        explicit Rows(ImportRows& rows) : m_rows(rows) {}
        size_t size() const override { return m_rows.size(); }
        bool converts(size_t line) const override { return m_rows[line].converts(); }
        QDate day(size_t line) const override { return m_rows[line].day; }
        bool ofOtherAccount(size_t line) const override { return !m_rows[line].otherAccount.isEmpty(); }
        ImportRow row(size_t line) const override { return m_rows[line]; }
        void setOutsidePeriod(size_t line, bool outside) override
        {
            m_rows[line].outsidePeriod = outside;
            m_rows[line].alreadyPresent = false;
            m_rows[line].presentAs.clear();
        }
        void setPresent(size_t line, const QString& presentAs) override
        {
            m_rows[line].alreadyPresent = true;
            m_rows[line].presentAs = presentAs;
        }

    private:
        ImportRows& m_rows;
    };
    Rows lines(rows);
    markLines(lines, period, statement);
}

} // namespace tarvo
