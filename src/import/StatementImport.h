#pragma once

#include "ImportRow.h"
#include "db/Node.h"

namespace tarvo {

// Appends the rows as Transactions elements behind the statement's last child, in their order,
// each with the attributes a hand-entered transaction gets, in the same order (Date,
// Description, then the side holding the amount first). The rows must convert.
void appendRows(Node statement, const ImportRows& rows);

} // namespace tarvo
