/*
 * Turns the text of a QIF file into import rows in three steps: parseQif cuts it into records,
 * detectQifLayout works out from all of them how dates and numbers are written, and rowsFromQif
 * converts each record with that layout. The steps hand over plain values and share no state, so
 * the layout has to come from the same records. Both later steps take dates through plainDate and
 * amounts through amountText, so the forms detected are the forms read. A record that does not
 * convert becomes a row with a problem; a text without a !Type line is refused whole.
 */
#include "QifImport.h"

#include "CsvImport.h"
#include "ImportError.h"
#include "db/Error.h"
#include "records/DateText.h"

#include <QRegularExpression>

namespace tarvo {

namespace {

bool isMoneySection(const QString& type)
{
    // In lower case, because the type is trimmed and lowered before the comparison: "Oth A "
    // matches "oth a".
    static const QStringList money{QStringLiteral("bank"), QStringLiteral("ccard"), QStringLiteral("cash"),
                                   QStringLiteral("oth a"), QStringLiteral("oth l")};
    return money.contains(type.trimmed().toLower());
}

QString field(const QifRecord& record, char16_t code)
{
    // A code the record lacks gives an empty text, so callers treat a missing field and a blank
    // one alike.
    return record.fields.value(QChar(code)).trimmed();
}

// The amount of a record: T, else U (which newer files write beside it).
QString amountText(const QifRecord& record)
{
    const QString t = field(record, u'T');
    return t.isEmpty() ? field(record, u'U') : t;
}

// A QIF date in the form dateOrInvalid takes: no blanks, four-digit year, one separator.
QString plainDate(const QString& text)
{
    static const QRegularExpression date(
        QStringLiteral("^([0-9]{1,2})([/.-])([0-9]{1,2})(['/.-])([0-9]{2}|[0-9]{4})$"));
    QString s = text;
    s.remove(u' ');
    const QRegularExpressionMatch m = date.match(s);
    const bool apostrophe = m.captured(4) == u"'";
    // An apostrophe may differ from the first separator, as in 1/5'24; any other mix, such as
    // 1/5-24, is handed back unchanged apart from its blanks.
    if (!m.hasMatch() || (!apostrophe && m.captured(4) != m.captured(2)))
        return s; // no date, or two separators: none that reads
    QString year = m.captured(5);
    if (year.size() == 2) {
        const int yy = year.toInt();
        // 24 gives 2024 and 85 gives 1985, but '85 gives 2085; 69 is the last year put in this
        // century without an apostrophe.
        year = QString::number(apostrophe || yy < 70 ? 2000 + yy : 1900 + yy);
    }
    // The first separator is used twice, so 1/5'24 becomes 1/5/2024.
    return m.captured(1) + m.captured(2) + m.captured(3) + m.captured(2) + year;
}

// P, else M, else N; with a remark when not P.
void describe(ImportRow& row, const QifRecord& record)
{
    const QString payee = field(record, u'P');
    const QString memo = field(record, u'M');
    const QString number = field(record, u'N');
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!payee.isEmpty())
        row.description = payee;
    else if (!memo.isEmpty()) {
        row.description = memo;
        row.remark = QStringLiteral("no payee (P): described by the memo (M)");
    } else if (!number.isEmpty()) {
        row.description = digits.match(number).hasMatch() ? QStringLiteral("Check ") + number : number;
        row.remark = QStringLiteral("no payee (P) or memo (M): described by the number (N)");
    } else
        throw ConversionError(QStringLiteral("the record has neither a payee (P) nor a memo (M)"));
}

} // namespace

std::vector<QifRecord> parseQif(const QString& text)
{
    std::vector<QifRecord> records;
    bool typed = false;
    bool money = false;
    QifRecord record;
    bool open = false; // a record has fields not yet ended by "^"
    int line = 0;
    // CR LF stands first in the pattern, so the pair counts as one line break and the line numbers
    // stay those of the file.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")));
    for (const QString& l : lines) {
        ++line;
        if (l.trimmed().isEmpty())
            continue;
        if (l.startsWith(u'!')) {
            // A new header ends an unfinished record.
            if (open && money)
                records.push_back(record);
            open = false;
            if (l.startsWith(QLatin1String("!Type:"), Qt::CaseInsensitive)) {
                // Set for sections that are passed over too: a file with investments alone gives
                // no records but no error either.
                typed = true;
                money = isMoneySection(l.mid(6));
            } else if (l.startsWith(QLatin1String("!Account"), Qt::CaseInsensitive))
                money = false; // the account list that precedes a section
            continue;
        }
        if (!open) {
            // Records are opened in every section, so that "^" and fields pair up everywhere;
            // money decides at the end whether one is kept.
            record = QifRecord();
            record.line = line;
            open = true;
        }
        if (l.startsWith(u'^')) {
            record.finished = true;
            // A "^" without fields ends nothing (some exporters write one after the header).
            if (money && !record.fields.isEmpty())
                records.push_back(record);
            open = false;
            continue;
        }
        if (!record.fields.contains(l.front()))
            record.fields.insert(l.front(), l.mid(1));
    }
    // The last record may lack its "^". It is kept with finished false, and rowsFromQif then
    // reports it instead of dropping it silently.
    if (open && money)
        records.push_back(record);
    if (!typed)
        throw ImportError(QStringLiteral("line 1: not a QIF file (no !Type line)"));
    return records;
}

QifLayout detectQifLayout(const std::vector<QifRecord>& records)
{
    QStringList dates;
    QStringList amounts;
    for (const QifRecord& r : records) {
        dates << plainDate(field(r, u'D'));
        amounts << amountText(r);
    }
    QifLayout layout;
    // Judged over all records together, since a date such as 1/5/2024 alone fits two orders. With
    // several left the first is taken and marked ambiguous; with none the default of QifLayout
    // stays.
    const QList<DateOrder> orders = possibleDateOrders(dates);
    if (!orders.isEmpty())
        layout.dates = orders.front();
    layout.datesAmbiguous = orders.size() > 1;
    layout.numbers = detectNumberStyle(amounts);
    return layout;
}

ImportRows rowsFromQif(const std::vector<QifRecord>& records, const QifLayout& layout)
{
    ImportRows rows;
    rows.reserve(records.size());
    // Each record gives exactly one row, failed or not, so rows and records keep the same
    // positions.
    for (const QifRecord& record : records) {
        ImportRow row;
        row.line = record.line;
        try {
            if (!record.finished)
                throw ConversionError(QStringLiteral("the record is not ended by ^"));
            const QString date = field(record, u'D');
            if (date.isEmpty())
                throw ConversionError(QStringLiteral("the record has no date (D)"));
            try {
                row.day = dateFromText(plainDate(date), layout.dates);
            } catch (const ConversionError&) {
                // Raised anew to quote the date as the file writes it, not as plainDate rewrote
                // it.
                throw ConversionError(QStringLiteral("'%1' is not a date").arg(date));
            }
            row.date = dateText(row.day);
            const QString amount = amountText(record);
            if (amount.isEmpty())
                throw ConversionError(QStringLiteral("the record has no amount (T)"));
            row.signedAmount = readAmount(amount, layout.numbers);
            storeAmount(row, *row.signedAmount, true);
            describe(row, record);
        } catch (const ConversionError& e) {
            // The failure may come after the day or the amount was stored, so the row starts
            // afresh and carries only its line and the reason.
            row = ImportRow();
            row.line = record.line;
            row.problem = e.message();
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace tarvo
