#pragma once

#include "Edit.h"

#include <algorithm>

namespace tarvo {

// Where a record is, as 0-based positions from the user table down: {} is the user table,
// {2} the third user, {2, 0} that user's first card, {2, 0, 1, 4} the fifth transaction of the
// card's second statement. The main window's selection maps onto it: the user list's item
// index, the card row - 1, stat_no - 1 (or the statement row - 1), the transaction row - 1.
// A position that is not there (-1 for no selection) fails when the place is walked.
struct Place {
    QList<int> positions;

    // 0 for the user table, 1 for a user, ... 4 for a transaction.
    int depth() const { return int(positions.size()); }
    // The position at each level, -1 below the place's own level.
    int user() const { return positions.value(0, -1); }
    int card() const { return positions.value(1, -1); }
    int statement() const { return positions.value(2, -1); }
    int transaction() const { return positions.value(3, -1); }
    // The position at the place's own level.
    int position() const { return positions.value(depth() - 1, -1); }
    Place parent() const { return {positions.mid(0, std::max(depth() - 1, 0))}; }
    Place child(int position) const { return {positions + QList<int>{position}}; }
    // Path from the document element: the user table is its child 0.
    Path path() const { return Path{0} + positions; }
    static Place fromPath(const Path& path) { return {path.mid(1, 4)}; }
    bool operator==(const Place&) const = default;
};

} // namespace tarvo
