#pragma once

#include "ImportRow.h"
#include "db/Node.h"

namespace tarvo {

// Marks the rows dated outside the statement's period and the rows the statement already holds
// (the same date, description, charge and credit texts).
void markRows(ImportRows& rows, Node statement);

} // namespace tarvo
