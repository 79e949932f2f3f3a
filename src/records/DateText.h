#pragma once

#include <QDate>
#include <QString>
#include <QUtf8StringView>

namespace tarvo {

// Dates as the document holds them: "MM/dd/yyyy", whatever the person's regional settings.
QString dateText(const QDate& date);
// Reads "MM/dd/yyyy" (one-digit month and day are accepted too); anything else is
// ConversionError "'<text>' is not a valid date".
QDate dateFromText(const QString& text);
// The same reading without the error: an invalid date for a text that is no date. Fast enough
// to run over every transaction of a list.
QDate dateOrInvalid(const QString& text);
// The same for a text as the document holds it (UTF-8), without making a QString of it.
QDate dateOrInvalid(QUtf8StringView text);
QString yearText(const QDate& date);

} // namespace tarvo
