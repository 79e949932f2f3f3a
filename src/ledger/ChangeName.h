#pragma once

#include "Record.h"
#include "db/Node.h"

#include <QString>

namespace tarvo {

// The name of a change as the Undo and Redo entries show it: what was done to which record, by
// the record's own text: `Delete Card "Visa"`, `Edit Statement "05/24/2007 to 06/23/2007"`,
// `Add Transaction "Coffee"`. The record is the one written (add, edit) or removed (delete).
QString changeName(const QString& action, const Record& record);
QString changeName(const QString& action, const Node& element);
// Several records of one kind in one change: "Add 12 Transactions".
QString changeName(const QString& action, const Record& first, qsizetype count);

} // namespace tarvo
