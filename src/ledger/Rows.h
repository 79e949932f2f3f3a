#pragma once

#include "db/Error.h"

#include <QList>
#include <exception>

namespace tarvo {

// The rows of one level in document order. Reading stops at the first record that does not read:
// the rows before it are kept, followed by the incomplete row of the record that stopped it, and
// `stop` holds the error, so that a list shows what it could read before it reports the rest.
template <typename Row>
struct Rows {
    QList<Row> rows;
    std::exception_ptr stop;
    // Raises the error that stopped the reading, if any.
    void rethrow() const
    {
        if (stop)
            std::rethrow_exception(stop);
    }
};

// Reads one row per child of `parent` with `read(child, row)`, which fills the row as far as it
// gets before an error of the program's own stops it.
template <typename Row, typename Parent, typename Read>
Rows<Row> readRows(const Parent& parent, Read read)
{
    Rows<Row> result;
    for (const auto child : parent.children()) {
        Row row;
        try {
            read(child, row);
        } catch (const Error&) {
            result.rows << row;
            result.stop = std::current_exception();
            break;
        }
        result.rows << row;
    }
    return result;
}

} // namespace tarvo
