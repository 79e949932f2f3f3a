#include "Record.h"

#include "db/Node.h"

namespace tarvo {

namespace {

Edit::Attribute attribute(const char* name, const QString& text)
{
    return {QByteArray(name), xmlSafe(text).toUtf8()};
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
    Record r{"Transactions", {attribute("Date", date), attribute("Description", description)}};
    if (!charge.isEmpty()) {
        r.attributes << attribute("Charge", charge) << attribute("Credit", {});
    } else if (!credit.isEmpty()) {
        r.attributes << attribute("Credit", credit) << attribute("Charge", {});
    } else {
        r.attributes << attribute("Charge", QStringLiteral("0.00")) << attribute("Credit", {});
    }
    return r;
}

} // namespace tarvo
