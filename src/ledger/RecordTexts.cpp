/*
 * Reads attributes straight from the pugixml node, where a missing one gives an empty value
 * instead of an error. The readers of a single value go through one lookup by name, while
 * storedTexts collects four in one walk. The views returned point into the document's memory; the
 * QString functions copy out of it.
 */
#include "RecordTexts.h"

#include "records/DateText.h"

#include <cstring>

namespace tarvo {

namespace {

QUtf8StringView attributeText(Node node, const char* name)
{
    return QUtf8StringView(node.raw().attribute(name).value());
}

// Indexed by TransactionField, so the order must follow the enum; storedTexts works out the same
// indices by hand.
const char* const fieldNames[] = {"Date", "Description", "Charge", "Credit"};

} // namespace

QUtf8StringView storedText(Node transaction, TransactionField field)
{
    return attributeText(transaction, fieldNames[int(field)]);
}

StoredTransaction storedTexts(Node transaction)
{
    StoredTransaction stored;
    bool found[4] = {};
    for (pugi::xml_attribute a = transaction.raw().first_attribute(); a; a = a.next_attribute()) {
        // "Charge" gives 2 and "Credit" 3; a name such as "Code" gives 3 as well and is turned
        // away by strcmp.
        const char* const name = a.name();
        // The second letter tells the four names apart; the whole name must still match.
        const int field = name[0] == 'D' ? (name[1] == 'a' ? 0 : 1) : name[0] == 'C' ? (name[1] == 'h' ? 2 : 3) : -1;
        // The first of a name counts, as for a reading by name.
        if (field >= 0 && !found[field] && std::strcmp(name, fieldNames[field]) == 0) {
            stored.texts[field] = QUtf8StringView(a.value());
            found[field] = true;
        }
    }
    return stored;
}

QString transactionText(Node transaction, TransactionField field)
{
    return storedText(transaction, field).toString();
}

QString userName(Node user)
{
    return attributeText(user, "User_Name").toString();
}

QString cardName(Node card)
{
    return attributeText(card, "Ccd_Name").toString();
}

QString periodText(const QString& start, const QString& end)
{
    return QStringLiteral("%1 to %2").arg(start, end);
}

QString periodText(Node statement)
{
    return periodText(attributeText(statement, "Start_Date").toString(), attributeText(statement, "End_Date").toString());
}

QDate periodStart(Node statement)
{
    return dateOrInvalid(attributeText(statement, "Start_Date"));
}

} // namespace tarvo
