#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace tarvo::bench {

// How many users, cards per user, statements per card and transactions per statement.
struct DbShape {
    int users = 1;
    int cards = 1;
    int statements = 1;
    int transactions = 1;
    qint64 total() const { return qint64(users) * cards * statements * transactions; }
    QString name() const;
};

// The shapes measured: none (no user: the program adds only its sample account), then about 1k,
// 10k, 100k and 1M transactions, every card with 100 statements.
QList<DbShape> standardShapes();
// The standard shape with the given total, e.g. 100000.
DbShape standardShape(qint64 transactions);

// A database file as the program writes it, filled with made-up but plausible records: shop
// names as descriptions, dates inside each statement's period, about one credit in ten. The same
// shape and seed give the same bytes. No sample user.
QByteArray generateDatabase(const DbShape& shape, unsigned seed = 1);

} // namespace tarvo::bench
