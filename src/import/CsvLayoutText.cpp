/*
 * Puts a CSV layout into words through small functions that make one line of text each, full stop
 * included. describeLayout calls them in a fixed order, drops the sign or quotes line where there
 * is nothing to tell, and joins the rest. The layout supplies the choices and their reasons; the
 * records supply the title's line number, a sample date and the stray quote flags. Nothing is
 * detected or changed here, and no state is kept between calls.
 */
#include "CsvLayoutText.h"

namespace tarvo {

namespace {

// An empty reason adds no parentheses. The caller puts the punctuation after the result, so a
// reason stands inside the sentence.
QString withReason(const QString& text, const QString& reason)
{
    return reason.isEmpty() ? text : text + QStringLiteral(" (") + reason + u')';
}

QString titleLine(const CsvLayout& layout, const CsvText& records)
{
    if (layout.titleRow == CsvLayout::none)
        return withReason(QStringLiteral("No title row"), layout.titleReason) + QStringLiteral(": every line is a transaction.");
    const int line = size_t(layout.titleRow) < records.size() ? records.line(size_t(layout.titleRow)) : layout.titleRow + 1;
    return withReason(QStringLiteral("Titles on line %1").arg(line), layout.titleReason) + u'.';
}

QString columnsLine(const CsvLayout& layout, const QStringList& titles)
{
    // A column of none (-1) or one past the titles comes out as "no date" instead of indexing the
    // list.
    const auto named = [&](const char* what, int c) {
        return c >= 0 && c < titles.size() ? QStringLiteral("%1 \"%2\"").arg(QLatin1String(what), titles[c])
                                           : QStringLiteral("no %1").arg(QLatin1String(what));
    };
    QStringList parts{named("date", layout.dateColumn), named("description", layout.descriptionColumn)};
    // With neither an amount nor a charge column, "no amount" is still said, so the gap shows.
    if (layout.amountColumn != CsvLayout::none || layout.chargeColumn == CsvLayout::none)
        parts << named("amount", layout.amountColumn);
    if (layout.chargeColumn != CsvLayout::none || layout.creditColumn != CsvLayout::none)
        parts << named("charges", layout.chargeColumn) << named("credits", layout.creditColumn);
    if (layout.directionColumn != CsvLayout::none)
        parts << named("side", layout.directionColumn);
    return withReason(QStringLiteral("Columns: ") + parts.join(QStringLiteral(", ")), layout.amountReason) + u'.';
}

QString signLine(const CsvLayout& layout)
{
    const QString sign = layout.negativeIsCharge ? QStringLiteral("Sign: negative amounts are charges, positive ones credits")
                                                 : QStringLiteral("Sign: positive amounts are charges, negative ones credits");
    return (layout.signReason.isEmpty() ? sign + QStringLiteral(", the usual way (nothing in the file tells)")
                                        : withReason(sign, layout.signReason))
        + u'.';
}

QString formatsLine(const CsvLayout& layout, const CsvText& records)
{
    // Indexed by the value of DateOrder, so the texts must stand in the order of its enumerators.
    static const char* const orders[] = {"month, day, year", "day, month, year", "year, month, day"};
    QString example;
    // Stops at the first date that is not blank, since at() splits a record anew on each call;
    // records too short to have the column are passed over.
    for (size_t r = size_t(layout.firstRow()); r < records.size() && example.isEmpty() && layout.dateColumn >= 0; ++r) {
        const CsvRecord record = records.at(r);
        if (layout.dateColumn < record.fields.size())
            example = record.fields[layout.dateColumn].trimmed();
    }
    QString line = QStringLiteral("Dates: ") + QLatin1String(orders[int(layout.dates)]);
    if (!example.isEmpty())
        line += QStringLiteral(" (as \"%1\")").arg(example);
    if (layout.datesAmbiguous)
        line += QStringLiteral(", though every date also reads in another order");
    return line + QStringLiteral("; numbers as ")
        + (layout.numbers == NumberStyle::DecimalPoint ? QStringLiteral("1,234.56.") : QStringLiteral("1.234,56."));
}

QString quotesLine(const CsvLayout& layout, const CsvText& records, qsizetype doubtful)
{
    qsizetype quoted = 0;
    // Counting from firstRow leaves out quotes in the preamble and titles.
    for (size_t r = size_t(layout.firstRow()); r < records.size(); ++r)
        quoted += records.strayQuote(r) ? 1 : 0;
    if (quoted == 0)
        return {};
    QString line = quoted == 1 ? QStringLiteral("1 line holds a quote inside a field, read as a letter")
                               : QStringLiteral("%1 lines hold a quote inside a field, read as a letter").arg(quoted);
    // For example, 3 quoted and 1 doubtful end in "1 of them is in doubt and starts unticked".
    if (doubtful > 0)
        line += QStringLiteral("; %1 of them %2 in doubt and start%3 unticked")
                    .arg(doubtful)
                    .arg(doubtful == 1 ? QStringLiteral("is") : QStringLiteral("are"))
                    .arg(doubtful == 1 ? QStringLiteral("s") : QString());
    return line + u'.';
}

} // namespace

QString describeLayout(const CsvLayout& layout, const QStringList& titles, const CsvText& records,
                       qsizetype doubtful)
{
    QStringList lines{titleLine(layout, records), columnsLine(layout, titles)};
    // negativeIsCharge has a meaning just for a single amount column without a direction column.
    if (layout.amountColumn != CsvLayout::none && layout.directionColumn == CsvLayout::none)
        lines << signLine(layout);
    lines << formatsLine(layout, records);
    const QString quotes = quotesLine(layout, records, doubtful);
    // An empty entry would leave a line break at the end of the joined text.
    if (!quotes.isEmpty())
        lines << quotes;
    return lines.join(u'\n');
}

} // namespace tarvo
