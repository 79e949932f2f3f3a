#include "StatementImport.h"

namespace tarvo {

namespace {

// A new element's attribute: no lookup of an existing one is needed. Printable ASCII (dates,
// amounts, most descriptions) is copied as it is; anything else goes through the document's
// text rule and UTF-8.
void add(pugi::xml_node element, const char* name, const QString& text)
{
    char ascii[64];
    const qsizetype n = text.size();
    bool plain = n < qsizetype(sizeof ascii);
    for (qsizetype i = 0; plain && i < n; ++i) {
        const char16_t c = text[i].unicode();
        plain = c >= 0x20 && c < 0x7F;
        ascii[i] = char(c);
    }
    if (plain) {
        ascii[n] = 0;
        element.append_attribute(name).set_value(ascii);
    } else {
        element.append_attribute(name).set_value(xmlSafe(text).toUtf8().constData());
    }
}

} // namespace

void appendRows(Node statement, const ImportRows& rows)
{
    pugi::xml_node s = statement.raw();
    for (const ImportRow& row : rows) {
        pugi::xml_node t = s.append_child("Transactions");
        add(t, "Date", row.date);
        add(t, "Description", row.description);
        if (row.credit.isEmpty()) {
            add(t, "Charge", row.charge);
            add(t, "Credit", {});
        } else {
            add(t, "Credit", row.credit);
            add(t, "Charge", {});
        }
    }
}

} // namespace tarvo
