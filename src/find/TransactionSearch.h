#pragma once

#include "db/Node.h"
#include "ledger/Place.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarvo {

// What a find asks for; an empty part asks nothing.
struct FindCriteria {
    enum class Kind { Both, Charges, Credits };

    std::optional<int> user;  // the position of the one user searched; all users when empty
    QByteArray text;          // folded (foldText) text the description must contain
    std::optional<qint64> lowest;  // cents: the amount at least and at most this
    std::optional<qint64> highest;
    QDate from;               // the date on or after, on or before (invalid: no limit)
    QDate to;
    Kind kind = Kind::Both;
};

// The columns of a find's results, in the order the results list shows them.
enum class FindColumn { User, Card, Period, Date, Description, Charge, Credit };
inline constexpr int findColumnCount = 7;

// Every transaction of the document, read once, so that each find is one pass over memory: the
// folded description, the date and the amounts, with the node for the texts shown. The handles
// are valid as long as the document is not changed; the index is built again after every
// change (Ledger::onDocumentChanged). A find returns the transactions in date order (document
// order among equal dates).
class TransactionIndex {
public:
    // Reads the transactions of every user of the table.
    void build(Node userTable);
    void clear();
    int size() const { return int(m_entries.size()); }
    // The name of every user, by position.
    const QStringList& userNames() const { return m_users; }

    // The entries that meet the criteria, in date order.
    std::vector<int> find(const FindCriteria& criteria) const;
    // Orders found entries by a column; equal ones keep their order.
    void sort(std::vector<int>& found, FindColumn column, bool descending) const;

    // The text of an entry's cell, as the lists of the main window show it.
    QString text(int entry, FindColumn column) const;
    Place place(int entry) const;

private:
    struct Statement {
        Place place;
        QString user;
        QString card;
        QString period;
        QByteArray userKey; // folded names, for ordering
        QByteArray cardKey;
        int startDay = 0;
    };
    // Every member is written when the entry is read: none has a default, so that making room
    // for the entries leaves their memory untouched (see Uninitialised).
    struct Entry {
        pugi::xml_node_struct* node; // a pugi::xml_node, whose constructor would write it
        int statement;
        int position;
        qint64 day; // Julian day; 0 for a date that does not read
        qsizetype description; // where the folded description starts in its block
        qsizetype length;
        int block; // of m_descriptions
        bool charge; // a Charge, a Credit text is there
        bool credit;
        // Their cents, read with the rest while the transaction is at hand; noAmount for none or
        // for a text that is no amount.
        qint64 chargeCents;
        qint64 creditCents;
    };
    static constexpr qint64 noAmount = std::numeric_limits<qint64>::min();
    // Elements made by a resize are left uninitialised: the thread that reads an entry writes it
    // whole, and that write is the first touch of its memory, on that thread.
    template <typename T>
    struct Uninitialised : std::allocator<T> {
        template <typename U>
        struct rebind {
            using other = Uninitialised<U>;
        };
        Uninitialised() = default;
        template <typename U>
        Uninitialised(const Uninitialised<U>&) noexcept {}
        template <typename U>
        void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
        template <typename U, typename... Args>
        void construct(U* p, Args&&... args) { ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...); }
    };
    // A run of statements whose transactions one thread reads into their places in m_entries.
    struct Part {
        int first; // statements first to end - 1
        int end;
        size_t entries; // its transactions, counted before any is read
        size_t firstEntry; // the place in m_entries of its first
    };
    void read(const Part& part, int block, const std::vector<pugi::xml_node>& statements);
    bool matches(const Entry& e, const FindCriteria& c, qint64 from, qint64 to) const;
    // The entries' date order (the document's order among equal dates), and each one's place in it.
    void sortByDay();
    // Each entry's place in the order of a text column (User, Card or Description), equal texts
    // alike: made on the first ordering by that column, so that each find after it orders by
    // numbers instead of comparing texts.
    const std::vector<int>& ranks(FindColumn column) const;
    QByteArrayView description(const Entry& e) const
    {
        return QByteArrayView(m_descriptions[size_t(e.block)]).sliced(e.description, e.length);
    }

    QStringList m_users;
    std::vector<Statement> m_statements;
    static_assert(std::is_trivially_default_constructible_v<Entry>);
    std::vector<Entry, Uninitialised<Entry>> m_entries;
    std::vector<int> m_byDate;
    std::vector<int> m_dateRank;
    // The folded descriptions end to end, one block for each part read (instead of a text per
    // transaction).
    std::vector<QByteArray> m_descriptions;
    mutable std::vector<int> m_ranks[3];
};

// Cents of an amount text as the records read it; empty for a text that is no amount.
std::optional<qint64> amountCents(const QString& text);
std::optional<qint64> amountCents(QUtf8StringView text);

} // namespace tarvo
