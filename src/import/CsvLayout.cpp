/*
 * Works out which record of a CSV file holds the titles, which columns hold the date, the amounts
 * and the description, and how numbers, dates and signs are written, with reasons in words for
 * several of these choices. guessLayout settles the title row first, because the columns rest on
 * it: with titles they are chosen by words and checked against sample values, without titles by
 * the values alone. detectFormats comes after that, as it reads the chosen columns, and it can be
 * run again when they change. noteChoices then replaces the reasons of choices that differ from an
 * earlier layout.
 */
#include "CsvLayout.h"

#include "CsvWords.h"

#include <algorithm>
#include <functional>

namespace tarvo {

namespace {

QString quoted(const QString& title)
{
    return u'"' + title + u'"';
}

// The values of column c in the layout's transactions, at most limit of them.
QStringList column(const CsvRecords& records, int first, int c, size_t limit = size_t(-1))
{
    QStringList values;
    // Covers a column that is not chosen and a file that ends before first, where the subtraction
    // below would wrap round. limit counts values, so records too short for the column do not use
    // it up.
    if (c == CsvLayout::none || size_t(first) >= records.size())
        return values;
    values.reserve(qsizetype(std::min(limit, records.size() - size_t(first))));
    // Only the records that have the column are split.
    for (size_t r = size_t(first); r < records.size() && size_t(values.size()) < limit; ++r)
        if (c < records.width(r))
            values.append(records.at(r).fields[c]);
    return values;
}

// More than half of the values that are not blank read with reads; with nothing but blanks,
// when empty is true.
bool mostlyRead(const QStringList& values, bool (*reads)(const QString&), bool empty)
{
    int filled = 0;
    int read = 0;
    for (const QString& v : values)
        if (!v.trimmed().isEmpty()) {
            ++filled;
            read += reads(v) ? 1 : 0;
        }
    // Blanks do not vote. 3 of 5 filled values give 6 > 5 and pass; 2 of 4 give 4 > 4 and fail, so
    // exactly half is not enough.
    return filled == 0 ? empty : read * 2 > filled;
}

bool holdsDate(const CsvRecord& record)
{
    return std::any_of(record.fields.begin(), record.fields.end(), readsAsDate);
}

// A date in one field and an amount in another: a transaction.
bool holdsTransaction(const CsvRecord& record)
{
    // a != d keeps one field that reads both as a date and as an amount from passing for a whole
    // transaction.
    for (int d = 0; d < record.fields.size(); ++d)
        if (readsAsDate(record.fields[d]))
            for (int a = 0; a < record.fields.size(); ++a)
                if (a != d && readsAsAmount(record.fields[a]))
                    return true;
    return false;
}

// Titles that name a date column and an amount column, and no date among them.
bool namesColumns(const CsvRecord& record)
{
    // True when at least one title holds words of at least one of the kinds. The date test at the
    // end keeps out a transaction whose description happens to contain such words.
    const auto names = [&](std::initializer_list<TitleWords> kinds) {
        return std::any_of(record.fields.begin(), record.fields.end(), [&](const QString& title) {
            return std::any_of(kinds.begin(), kinds.end(), [&](TitleWords k) { return titleRank(title, k) >= 0; });
        });
    };
    return names({TitleWords::Date}) && names({TitleWords::Amount, TitleWords::Charge, TitleWords::Credit})
        && !holdsDate(record);
}

QString preambleLeftOut(int titleRow)
{
    // Rows count from 0, so titleRow is also the number of records above it: 0 adds nothing, 1
    // gives "the line above it is", 3 gives "the 3 lines above it are".
    return titleRow == 0 ? QString()
                         : QStringLiteral("; the %1 above it %2 the issuer's, left out")
                               .arg(titleRow == 1 ? QStringLiteral("line") : QStringLiteral("%1 lines").arg(titleRow))
                               .arg(titleRow == 1 ? QStringLiteral("is") : QStringLiteral("are"));
}

// The title row and why.
std::pair<int, QString> findTitleRow(const CsvRecords& records)
{
    // Only the leading records are split, once each, and both passes below work on these copies.
    const int n = int(std::min<size_t>(records.size(), CsvLayout::leadingRecords));
    std::vector<CsvRecord> leading;
    for (int r = 0; r < n; ++r)
        leading.push_back(records.at(size_t(r)));
    // Known title words win over position, so all leading records are searched for them before the
    // place of the first transaction is considered.
    for (int r = 0; r < n; ++r)
        if (namesColumns(leading[size_t(r)]))
            return {r, QStringLiteral("they name the columns") + preambleLeftOut(r)};
    for (int r = 0; r < n; ++r) {
        if (!holdsTransaction(leading[size_t(r)]))
            continue;
        // Titles that name nothing known stand right above the transactions.
        if (r > 0) {
            const CsvRecord& above = leading[size_t(r) - 1];
            // A line with a single field is more likely a heading than a row of titles, and one
            // with a date is more likely data. If record 3 is the first transaction and record 2
            // holds three fields without a date, the title row is 2.
            if (above.fields.size() > 1 && !holdsDate(above))
                return {r - 1, QStringLiteral("the line above the first one with a date and an amount") + preambleLeftOut(r - 1)};
        }
        return {CsvLayout::none, QStringLiteral("line %1 already holds a date and an amount").arg(leading[size_t(r)].line)};
    }
    // Neither titles nor a transaction among the leading records: the first record serves as the
    // titles, with no reason given.
    return {0, {}};
}

// Picks the columns from the titles: of the columns not yet taken whose title holds words of
// the kind and whose values suit, the one with the likeliest words (the leftmost of equals).
class TitledColumns {
public:
    // titleRow has to be a row of records. The records are held by reference and have to outlive
    // this object, while the titles are a copy.
    TitledColumns(const CsvRecords& records, int titleRow)
        : m_records(records), m_first(titleRow + 1), m_titles(records.at(size_t(titleRow)).fields)
    {
    }

    const QStringList& titles() const { return m_titles; }
    QStringList values(int c) const { return column(m_records, m_first, c, CsvLayout::sampleRows); }
    bool has(int c, TitleWords kind) const { return titleRank(m_titles[c], kind) >= 0; }
    // A column whose sampled values are all blank passes, since its title already speaks for it.
    bool valuesRead(int c, bool (*reads)(const QString&)) const { return mostlyRead(values(c), reads, true); }

    // A lower rank is a likelier title, and the strict comparison keeps the leftmost of equals:
    // ranks 2, 0 and 0 in columns 1, 3 and 5 give column 3 if it suits. suits is asked last
    // because it may read the sample values. The column found is withheld from later calls until
    // give returns it.
    int take(TitleWords kind, const std::function<bool(int)>& suits)
    {
        int best = CsvLayout::none;
        int bestRank = 0;
        for (int c = 0; c < m_titles.size(); ++c) {
            const int rank = titleRank(m_titles[c], kind);
            if (rank >= 0 && !m_taken.contains(c) && (best == CsvLayout::none || rank < bestRank) && suits(c)) {
                best = c;
                bestRank = rank;
            }
        }
        if (best != CsvLayout::none)
            m_taken.append(best);
        return best;
    }
    // take does not add none to the list, so giving none back changes nothing; takeAmountColumns
    // relies on this.
    void give(int c) { m_taken.removeOne(c); }
    bool taken(int c) const { return m_taken.contains(c); }

private:
    const CsvRecords& m_records;
    const int m_first;
    const QStringList m_titles;
    QList<int> m_taken;
};

// A column of debit/credit words beside an amount column without a negative amount.
int directionColumn(TitledColumns& t, int amountColumn)
{
    // Both number styles are tried because the file's own style is not settled until detectFormats
    // runs. One negative amount is enough to say that the sign, not a word, tells the sides apart.
    for (const QString& a : t.values(amountColumn))
        if (amountOf(a, NumberStyle::DecimalPoint).value_or(0) < 0 || amountOf(a, NumberStyle::DecimalComma).value_or(0) < 0)
            return CsvLayout::none;
    // Each sampled value has to be blank or name a side, and at least one has to name a side;
    // without the first test a column of nothing but blanks would pass.
    const auto saysSides = [&](int c) {
        const QStringList values = t.values(c);
        return std::any_of(values.begin(), values.end(), [](const QString& v) { return directionOf(v) != 0; })
            && std::all_of(values.begin(), values.end(),
                           [](const QString& v) { return v.trimmed().isEmpty() || directionOf(v) != 0; });
    };
    for (int c = 0; c < t.titles().size(); ++c) {
        // A title with words for both sides counts as a direction title, as does one with words of
        // that kind.
        const bool bothSides = t.has(c, TitleWords::Charge) && t.has(c, TitleWords::Credit);
        if (!t.taken(c) && (bothSides || t.has(c, TitleWords::Direction)) && saysSides(c))
            return c;
    }
    return CsvLayout::none;
}

void takeAmountColumns(CsvLayout& layout, TitledColumns& t)
{
    const auto amounts = [&](int c) { return t.valuesRead(c, readsAsAmount); };
    // Split columns first: "Debit Amount" and "Credit Amount" are not one signed amount.
    const int charge = t.take(TitleWords::Charge, [&](int c) { return !t.has(c, TitleWords::Credit) && amounts(c); });
    const int credit = t.take(TitleWords::Credit, [&](int c) { return !t.has(c, TitleWords::Charge) && amounts(c); });
    if (charge != CsvLayout::none && credit != CsvLayout::none) {
        layout.chargeColumn = charge;
        layout.creditColumn = credit;
        layout.amountReason = QStringLiteral("the file writes charges and credits in columns of their own");
        return;
    }
    // Only one side or neither was found. The columns are released so that a title holding both a
    // charge word and an amount word can still be taken as the amount below.
    t.give(charge);
    t.give(credit);
    layout.amountColumn =
        t.take(TitleWords::Amount, [&](int c) { return !t.has(c, TitleWords::AmountPart) && amounts(c); });
    if (layout.amountColumn == CsvLayout::none) {
        // One side only ("Debit"): its column, as the title says.
        layout.chargeColumn = t.take(TitleWords::Charge, amounts);
        layout.creditColumn = t.take(TitleWords::Credit, amounts);
        return;
    }
    // Collects further columns of amounts only to name them in the reason; the choice of columns
    // does not change here.
    QStringList leftOut;
    for (int c = 0; c < t.titles().size(); ++c)
        if (!t.taken(c) && (t.has(c, TitleWords::Amount) || t.has(c, TitleWords::AmountPart)) && amounts(c))
            leftOut << quoted(t.titles()[c]);
    if (!leftOut.isEmpty())
        layout.amountReason = QStringLiteral("the transaction's amount; %1 %2 left out")
                                  .arg(leftOut.join(QStringLiteral(", ")),
                                       leftOut.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"));
    // Searched for after the amount has been taken, since directionColumn reads that column's
    // values and passes over taken columns.
    layout.directionColumn = directionColumn(t, layout.amountColumn);
    if (layout.directionColumn != CsvLayout::none) {
        const QString side = QStringLiteral("%1 says which side each amount is on").arg(quoted(t.titles()[layout.directionColumn]));
        layout.amountReason = layout.amountReason.isEmpty() ? side : layout.amountReason + QStringLiteral("; ") + side;
    }
}

void takeTitledColumns(CsvLayout& layout, const CsvRecords& records)
{
    // The order matters, as each column taken is closed to the later steps. The description comes
    // last and accepts any values, so its title alone decides.
    TitledColumns t(records, layout.titleRow);
    layout.dateColumn = t.take(TitleWords::Date, [&](int c) { return t.valuesRead(c, readsAsDate); });
    takeAmountColumns(layout, t);
    layout.descriptionColumn = t.take(TitleWords::Description, [](int) { return true; });
}

// An amount with decimals ("12.50", "3,10"), unlike a reference number.
bool readsAsDecimalAmount(const QString& value)
{
    return readsAsAmount(value) && (value.contains(u'.') || value.contains(u','));
}

bool readsAsText(const QString& value)
{
    // A date may contain letters too, so whatever reads as a date is ruled out.
    return std::any_of(value.begin(), value.end(), [](QChar c) { return c.isLetter(); }) && !readsAsDate(value);
}

// Without titles, the columns are those whose values read as theirs from the first line
// holding a transaction on: the first of dates, the first of amounts (with decimals, rather
// than a reference number), and the first of texts.
void takeColumnsByValues(CsvLayout& layout, const CsvRecords& records)
{
    // Leading lines without a transaction would spoil the samples, so sampling starts at the first
    // transaction, or at record 0 when there is none.
    size_t firstTransaction = 0;
    while (firstTransaction < records.size() && !holdsTransaction(records.at(firstTransaction)))
        ++firstTransaction;
    const int from = int(firstTransaction == records.size() ? 0 : firstTransaction);
    int width = 0;
    // The widest sampled record sets the number of columns to try: widths of 3, 5 and 4 give 5.
    for (size_t r = size_t(from); r < std::min(records.size(), size_t(from + CsvLayout::sampleRows)); ++r)
        width = std::max(width, int(records.width(r)));
    // Unlike with titles, a blank column is turned down here, as nothing else speaks for it.
    const auto read = [&](int c, bool (*reads)(const QString&)) {
        return mostlyRead(column(records, from, c, CsvLayout::sampleRows), reads, false);
    };
    // Gives the leftmost column whose values read; skip keeps the amount off the column already
    // taken for the date.
    const auto first = [&](bool (*reads)(const QString&), int skip) {
        for (int c = 0; c < width; ++c)
            if (c != skip && read(c, reads))
                return c;
        return int(CsvLayout::none);
    };
    layout.dateColumn = first(readsAsDate, CsvLayout::none);
    // With 100234 in column 1 and 12.50 in column 2, the decimals decide for column 2. Whole
    // numbers get their turn only when no column of decimals is found.
    layout.amountColumn = first(readsAsDecimalAmount, layout.dateColumn);
    if (layout.amountColumn == CsvLayout::none)
        layout.amountColumn = first(readsAsAmount, layout.dateColumn);
    for (int c = 0; c < width && layout.descriptionColumn == CsvLayout::none; ++c)
        if (c != layout.dateColumn && c != layout.amountColumn && read(c, readsAsText))
            layout.descriptionColumn = c;
}

// A card statement is mostly charges, and the lines that read as payments are the other side.
void detectSign(CsvLayout& layout, const CsvRecords& records)
{
    // Needs an amount column and the number style already in the layout. Amounts that are zero or
    // do not read are not counted.
    int positive = 0;
    int negative = 0;
    int paymentsPositive = 0;
    int paymentsNegative = 0;
    QString payment;
    const size_t end = std::min(records.size(), size_t(layout.firstRow()) + CsvLayout::sampleRows);
    for (size_t r = size_t(layout.firstRow()); r < end; ++r) {
        const QStringList fields = records.at(r).fields;
        if (layout.amountColumn >= fields.size())
            continue;
        const long double amount = amountOf(fields[layout.amountColumn], layout.numbers).value_or(0);
        if (amount == 0)
            continue;
        (amount > 0 ? positive : negative) += 1;
        if (layout.descriptionColumn != CsvLayout::none && layout.descriptionColumn < fields.size()
            && readsAsPayment(fields[layout.descriptionColumn])) {
            (amount > 0 ? paymentsPositive : paymentsNegative) += 1;
            if (payment.isEmpty())
                payment = fields[layout.descriptionColumn];
        }
    }
    // Payments outweigh the majority. With 40 positive and 2 negative amounts, where the 2 read as
    // payments, negative is the payment side and negativeIsCharge becomes false. One payment of
    // each sign settles nothing, and the count of all amounts decides.
    if (paymentsPositive != paymentsNegative) {
        const int payments = std::max(paymentsPositive, paymentsNegative);
        layout.negativeIsCharge = paymentsPositive > paymentsNegative;
        const QString sign = layout.negativeIsCharge ? QStringLiteral("positive") : QStringLiteral("negative");
        layout.signReason = payments == 1 ? QStringLiteral("the line reading as a payment, %1, is %2").arg(quoted(payment), sign)
                                          : QStringLiteral("the %1 lines reading as payments, as %2, are %3")
                                                .arg(payments)
                                                .arg(quoted(payment), sign);
    } else if (positive != negative) {
        // 30 negative and 5 positive amounts make negative the charge side, with "30 of 35
        // amounts" in the reason.
        layout.negativeIsCharge = negative > positive;
        layout.signReason = QStringLiteral("%1 of %2 amounts are %3, and a card statement is mostly charges")
                                .arg(std::max(positive, negative))
                                .arg(positive + negative)
                                .arg(layout.negativeIsCharge ? QStringLiteral("negative") : QStringLiteral("positive"));
    } else {
        // Nothing speaks for either side, as with no amounts or 3 of each sign: negative is taken
        // as the charge, and the empty reason shows that no evidence was found.
        layout.negativeIsCharge = true;
        layout.signReason.clear();
    }
}

} // namespace

CsvLayout guessLayout(const std::vector<CsvRecord>& records, QChar delimiter, std::optional<int> titleRow)
{
    return guessLayout(CsvRecordList(records), delimiter, titleRow);
}

void detectFormats(CsvLayout& layout, const std::vector<CsvRecord>& records)
{
    detectFormats(layout, CsvRecordList(records));
}

CsvLayout guessLayout(const CsvRecords& records, QChar delimiter, std::optional<int> titleRow)
{
    CsvLayout layout;
    layout.delimiter = delimiter;
    // Without records only the delimiter is set; the code below needs at least one record to stand
    // on.
    if (records.size() == 0)
        return layout;
    if (titleRow) {
        // A picked row past the end is held to the last record: row 12 of 10 records becomes 9.
        layout.titleRow = std::min(*titleRow, int(records.size()) - 1);
        layout.titleReason = QStringLiteral("as picked here");
    } else {
        std::tie(layout.titleRow, layout.titleReason) = findTitleRow(records);
    }
    if (layout.titleRow == CsvLayout::none)
        takeColumnsByValues(layout, records);
    else
        takeTitledColumns(layout, records);
    detectFormats(layout, records);
    return layout;
}

void detectFormats(CsvLayout& layout, const CsvRecords& records)
{
    // Every value of the columns, each record split once and none of them kept.
    FormatCheck check;
    const auto has = [](const CsvRecord& record, int c) { return c != CsvLayout::none && c < record.fields.size(); };
    for (size_t r = size_t(layout.firstRow()); r < records.size(); ++r) {
        const CsvRecord record = records.at(r);
        for (const int c : {layout.amountColumn, layout.chargeColumn, layout.creditColumn})
            if (has(record, c))
                check.addAmount(record.fields[c]);
        if (has(record, layout.dateColumn))
            check.addDate(record.fields[layout.dateColumn]);
    }
    // Set before detectSign runs, which reads the amounts in this style.
    layout.numbers = check.numbers();
    // The first possible order is used, and more than one marks the dates as ambiguous. With none,
    // layout.dates keeps the value it had.
    const QList<DateOrder> orders = check.dateOrders();
    if (!orders.isEmpty())
        layout.dates = orders.front();
    layout.datesAmbiguous = orders.size() > 1;
    // The sign matters only for a single amount column with no direction column beside it.
    // Otherwise the reason is cleared, so that none from an earlier detection remains.
    if (layout.amountColumn != CsvLayout::none && layout.directionColumn == CsvLayout::none)
        detectSign(layout, records);
    else
        layout.signReason.clear();
}

void noteChoices(const CsvLayout& before, CsvLayout& after)
{
    const QString picked = QStringLiteral("as picked here");
    // The four columns are compared as a group, since together they say how amounts are read and a
    // change to one makes the old reason untrue.
    if (std::tie(after.amountColumn, after.chargeColumn, after.creditColumn, after.directionColumn)
        != std::tie(before.amountColumn, before.chargeColumn, before.creditColumn, before.directionColumn))
        after.amountReason = picked;
    if (after.negativeIsCharge != before.negativeIsCharge)
        after.signReason = picked;
}

} // namespace tarvo
