#include "DateText.h"

#include "db/Error.h"

namespace tarvo {

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QDate dateFromText(const QString& text)
{
    const QDate date = QDate::fromString(text, QStringLiteral("M/d/yyyy"));
    if (!date.isValid())
        throw ConversionError(QStringLiteral("'%1' is not a valid date").arg(text));
    return date;
}

QString yearText(const QDate& date)
{
    return QString::number(date.year());
}

} // namespace tarvo
