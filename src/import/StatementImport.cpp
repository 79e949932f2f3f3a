#include "StatementImport.h"

namespace tarvo {

void appendRows(Node statement, const ImportRows& rows)
{
    for (const ImportRow& row : rows) {
        Node t = statement.appendChild("Transactions");
        t.setAttr("Date", row.date);
        t.setAttr("Description", row.description);
        if (row.credit.isEmpty()) {
            t.setAttr("Charge", row.charge);
            t.setAttr("Credit", {});
        } else {
            t.setAttr("Credit", row.credit);
            t.setAttr("Charge", {});
        }
    }
}

} // namespace tarvo
