#include "RecordTexts.h"

#include "records/DateText.h"

namespace tarvo {

namespace {

QUtf8StringView attributeText(Node node, const char* name)
{
    return QUtf8StringView(node.raw().attribute(name).value());
}

} // namespace

QUtf8StringView storedText(Node transaction, TransactionField field)
{
    static const char* const names[] = {"Date", "Description", "Charge", "Credit"};
    return attributeText(transaction, names[int(field)]);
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

QString periodText(Node statement)
{
    return QStringLiteral("%1 to %2").arg(attributeText(statement, "Start_Date").toString(),
                                          attributeText(statement, "End_Date").toString());
}

QDate periodStart(Node statement)
{
    return readDate(attributeText(statement, "Start_Date"));
}

} // namespace tarvo
