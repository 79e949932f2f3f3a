/*
 * Turns the values of a user, card, statement or transaction into the element name and ordered
 * attribute list of its record. Every value passes through one helper, which applies xmlSafe and
 * then encodes the text as UTF-8. No value is checked here and no document is touched.
 */
#include "Record.h"

#include "db/Node.h"

#include <cstring>

namespace tarvo {

namespace {

// The name is one of the literals below: it is referred to, not copied.
Edit::Attribute attribute(const char* name, const QString& text)
{
    // fromRawData keeps just the pointer, so a name built at run time would dangle once its buffer
    // went.
    return {QByteArray::fromRawData(name, qsizetype(std::strlen(name))), xmlSafe(text).toUtf8()};
}

} // namespace

Record userRecord(const QString& name)
{
    return {"User", {attribute("User_Name", name)}};
}

Record cardRecord(const QString& name, const QString& provider)
{
    return {"ccd", {attribute("Ccd_Name", name), attribute("Ccd_Provider", provider)}};
}

Record statementRecord(const QString& start, const QString& end, const QString& year, const QString& opening)
{
    return {"Statements", {attribute("Start_Date", start), attribute("End_Date", end), attribute("Year", year),
                           attribute("Opening_Balance", opening)}};
}

Record transactionRecord(const QString& date, const QString& description, const QString& charge,
                         const QString& credit)
{
    const Edit::Attribute dated = attribute("Date", date);
    const Edit::Attribute described = attribute("Description", description);
    // Charge is tested first: with charge "12.50" and credit "3.00" the record gets Charge "12.50"
    // and an empty Credit.
    if (!charge.isEmpty())
        return {"Transactions", {dated, described, attribute("Charge", charge), attribute("Credit", {})}};
    if (!credit.isEmpty())
        return {"Transactions", {dated, described, attribute("Credit", credit), attribute("Charge", {})}};
    return {"Transactions", {dated, described, attribute("Charge", QStringLiteral("0.00")), attribute("Credit", {})}};
}

} // namespace tarvo
