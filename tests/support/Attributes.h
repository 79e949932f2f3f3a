#pragma once

#include "db/Node.h"
#include "ledger/Record.h"

#include <QStringList>

// A node's attributes in document order, each as "name=value".
QStringList attributes(const tarvo::Node& node);
// A record's attributes as a node's are shown, in their order.
QStringList attributes(const tarvo::Record& record);
