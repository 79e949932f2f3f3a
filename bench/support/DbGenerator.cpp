/*
 * Builds a database of invented users, cards, statements and transactions as XML bytes.
 * generateDatabase fills the empty skeleton from the outside in and hands one Random down to every
 * helper, so the same shape and seed give the same file. Adding, dropping or reordering a draw
 * changes all the data that follows it.
 */
#include "DbGenerator.h"

#include "db/Database.h"
#include "records/AmountText.h"
#include "records/DateText.h"

#include <array>

namespace tarvo::bench {

namespace {

constexpr std::array merchants = {
    "SHELL", "WOOLWORTHS", "COLES EXPRESS", "BP CONNECT", "ANGUS AND ROBERTSON", "DIY WAREHOUSE",
    "GROCERY ONLINE", "FARMER FRESH", "BEACHFRONT RESTAURANT", "WINERY/CELLAR", "METRO FRESH SUPERMAR",
    "GOOD CUTS", "PHARMACITY CHEMIST #4", "BEER SHOP W4102", "QANTAS AIRWAYS", "TELSTRA BILL PAYMENT",
    "CITY PARKING", "CAFE \"LA PIAZZA\"", "BOOKS & MORE", "KMART", "MYER", "OFFICEWORKS", "BUNNINGS",
};
constexpr std::array places = {
    "LA", "SYDNEY", "PARKWOOD", "MLV", "VPAR", "CE", "DUNSBOROUGH", "APPS", "ACVE", "BCT", "PERTH",
    "ADELAIDE", "NORTH RYDE", "ST KILDA", "",
};

// A small generator with a fixed sequence on every platform (std:: distributions differ).
class Random {
public:
    // The 1 added keeps seed 0 from giving state 0, which the shifts and xors in next() would
    // never leave.
    explicit Random(unsigned seed) : m_state(seed * 2654435761u + 1) {}
    unsigned next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // From 0 to n - 1; n must be above 0, as it is the divisor.
    int below(int n) { return int(next() % unsigned(n)); }

private:
    unsigned m_state;
};

QString description(Random& random)
{
    const QString merchant = QString::fromLatin1(merchants[random.below(int(merchants.size()))]);
    const QString place = QString::fromLatin1(places[random.below(int(places.size()))]);
    return place.isEmpty() ? merchant : merchant + u' ' + place;
}

// Cents as amount text; mostly small purchases, now and then a large one.
QString amount(Random& random)
{
    // One in ten is from 100.00 to 4099.99, the others from 1.00 to 150.99.
    const int cents = random.below(10) == 0 ? 10000 + random.below(400000) : 100 + random.below(15000);
    return format_uang(cents / 100.0L);
}

void addStatement(Node card, const QDate& start, int transactions, Random& random)
{
    // A period ends the day before the next one starts: from 15 January to 14 February, which
    // makes 31 days below, both ends counted.
    const QDate end = start.addMonths(1).addDays(-1);
    Node statement = card.appendChild("Statements");
    statement.setAttr("Start_Date", dateText(start));
    statement.setAttr("End_Date", dateText(end));
    statement.setAttr("Year", yearText(start));
    statement.setAttr("Opening_Balance", amount(random));
    const int days = int(start.daysTo(end)) + 1;
    for (int t = 0; t < transactions; ++t) {
        // Dates rise through the period, as a statement lists them.
        const QDate date = start.addDays(qint64(t) * days / transactions + random.below(2));
        Node transaction = statement.appendChild("Transactions");
        // The random extra day can pass the end of the period: the last of 200 transactions in 31
        // days falls on day offset 30, and one more would be in the next statement, so the date is
        // held at the end.
        transaction.setAttr("Date", dateText(std::min(date, end)));
        transaction.setAttr("Description", description(random));
        if (random.below(10) == 0) {
            transaction.setAttr("Credit", amount(random));
            transaction.setAttr("Charge", {});
        } else {
            transaction.setAttr("Charge", amount(random));
            transaction.setAttr("Credit", {});
        }
    }
}

} // namespace

// The name also serves as folder name and as key for the kept window and the memory figures, so
// two shapes of one run need different totals. 10000 gives "10k", 2000000 gives "2M", and 1500
// stays "1500".
QString DbShape::name() const
{
    const qint64 n = total();
    if (n == 0)
        return QStringLiteral("none");
    if (n >= 1000000 && n % 1000000 == 0)
        return QStringLiteral("%1M").arg(n / 1000000);
    if (n >= 1000 && n % 1000 == 0)
        return QStringLiteral("%1k").arg(n / 1000);
    return QString::number(n);
}

QList<DbShape> standardShapes()
{
    return {{0, 0, 0, 0}, {1, 1, 100, 10}, {1, 2, 100, 50}, {2, 5, 100, 100}, {5, 10, 100, 200}};
}

// A count that is not a standard size becomes a single statement holding all of them: 2500 gives
// {1, 1, 1, 2500}.
DbShape standardShape(qint64 transactions)
{
    for (const DbShape& shape : standardShapes())
        if (shape.total() == transactions)
            return shape;
    return {1, 1, 1, int(transactions)};
}

QByteArray generateDatabase(const DbShape& shape, unsigned seed)
{
    Random random(seed);
    Document doc;
    doc.openBytes(QByteArray(skeleton), QStringLiteral("generated"));
    Node users = doc.root().child(0);
    for (int u = 0; u < shape.users; ++u) {
        Node user = users.appendChild("User");
        user.setAttr("User_Name", QStringLiteral("Household member %1").arg(u + 1));
        for (int c = 0; c < shape.cards; ++c) {
            Node card = user.appendChild("ccd");
            card.setAttr("Ccd_Name", QStringLiteral("Card %1 of member %2").arg(c + 1).arg(u + 1));
            // Every third card, from the third on, has no provider, so that case is in the data
            // too.
            card.setAttr("Ccd_Provider", c % 3 == 2 ? QString() : QStringLiteral("ABC Credit Card Provider"));
            // The day stays within 1 to 28, which every month has, so addMonths never shortens it
            // and the periods follow each other without a gap or an overlap.
            QDate start(2000, 1, 1 + random.below(28));
            for (int s = 0; s < shape.statements; ++s, start = start.addMonths(1))
                addStatement(card, start, shape.transactions, random);
        }
    }
    return doc.serialize();
}

} // namespace tarvo::bench
