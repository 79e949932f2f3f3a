/*
 * Loads a statement file, picks its reader by the suffix, and serves its transactions as import
 * rows by index. CSV keeps the parsed records and makes a row afresh at each request, while OFX
 * and QIF keep finished rows; in both cases m_lines holds a small entry per line whose flags the
 * queries and marks work on. The records, layout, width and lines of a CSV file belong together,
 * so load and setLayout bring them in step. Reading the lines anew drops the marks, so mark has to
 * run again after setLayout or setQifDates.
 */
#include "ImportSource.h"

#include "CsvImport.h"
#include "CsvLayoutText.h"
#include "ImportError.h"
#include "ImportMarks.h"
#include "OfxImport.h"
#include "TextDecoding.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace tarvo {

namespace {

// The file's bytes, read in pieces so that progress hears of them.
QByteArray readBytes(const QString& path, const ReadProgress& progress)
{
    constexpr qint64 piece = qint64(4) << 20;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportError(QStringLiteral("Cannot read '%1': %2").arg(path, file.errorString()));
    const qint64 size = file.size();
    QByteArray bytes;
    bytes.reserve(size);
    for (;;) {
        // Told before each read, so it hears 0 at the start and the full count before the empty
        // read that ends the loop.
        if (progress)
            progress(bytes.size(), size);
        const QByteArray read = file.read(piece);
        // An empty result means either the end or a failure, so the error is checked first;
        // otherwise a broken read would pass for a shorter file.
        if (file.error() != QFileDevice::NoError)
            throw ImportError(QStringLiteral("Cannot read '%1': %2").arg(path, file.errorString()));
        if (read.isEmpty())
            return bytes;
        bytes += read;
    }
}

// The reading of a CSV file in its three parts (the bytes, the records, the rows), each a third
// of the way.
ReadProgress part(const ReadProgress& progress, int index)
{
    if (!progress)
        return {};
    // For index 1, 50 of 100 becomes 150 of 300, so each part goes on where the one before ended.
    return [progress, index](qint64 done, qint64 total) {
        progress(index * total + done, 3 * total);
    };
}

} // namespace

ImportSource ImportSource::load(const QString& path, const ReadProgress& progress)
{
    ImportSource source;
    source.m_path = path;
    QByteArray bytes = readBytes(path, part(progress, 0));
    if (bytes.trimmed().isEmpty()) {
        source.m_empty = true;
        return source;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"ofx" || suffix == u"qfx") {
        // libofx opens the path itself, while the bytes serve to check what it read.
        OfxFile ofx = readOfx(path, bytes);
        source.takeRows(std::move(ofx.rows));
        source.m_damage = ofx.damage;
        source.m_balance = ofx.balance;
        return source;
    }
    QString text = decodeStatementText(bytes);
    bytes = QByteArray(); // the text is all that is read from here on
    if (suffix == u"qif") {
        try {
            source.m_qifRecords = parseQif(text);
        } catch (const ImportError& e) {
            // parseQif is not given the path, so it is added here.
            throw ImportError(QStringLiteral("Cannot import '%1': %2").arg(path, e.message()));
        }
        source.m_qif = detectQifLayout(source.m_qifRecords);
        source.takeRows(rowsFromQif(source.m_qifRecords, *source.m_qif));
        return source;
    }
    const QChar delimiter = detectDelimiter(text);
    source.m_records = source.parse(std::move(text), delimiter, part(progress, 1));
    source.m_layout = guessLayout(source.m_records, delimiter);
    source.m_width = titleWidth(source.m_records, *source.m_layout);
    source.m_lines = csvLines(source.m_records, *source.m_layout, part(progress, 2));
    return source;
}

QStringList ImportSource::header() const
{
    const int title = m_layout->titleRow;
    if (title != CsvLayout::none)
        return size_t(title) < m_records.size() ? m_records.at(size_t(title)).fields : QStringList();
    // As many as the widest of the first lines has.
    qsizetype width = 0;
    for (size_t r = 0; r < std::min(m_records.size(), size_t(CsvLayout::sampleRows)); ++r)
        width = std::max(width, m_records.width(r));
    QStringList names;
    for (qsizetype c = 0; c < width; ++c)
        names << QStringLiteral("Column %1").arg(c + 1);
    return names;
}

QStringList ImportSource::leadingLines() const
{
    QStringList lines;
    for (size_t r = 0; r < std::min(size_t(CsvLayout::leadingRecords), m_records.size()); ++r) {
        const QString text = m_records.at(r).fields.join(m_layout->delimiter);
        // A text of 61 characters becomes 59 and the ellipsis, so none is longer than 60.
        lines << QStringLiteral("%1: %2").arg(m_records.line(r)).arg(text.size() > 60 ? text.left(59) + u'…' : text);
    }
    return lines;
}

QString ImportSource::layoutText() const
{
    const qsizetype doubtful =
        std::count_if(m_lines.begin(), m_lines.end(), [](const Line& line) { return line.flags & Doubtful; });
    return describeLayout(*m_layout, header(), m_records, doubtful);
}

CsvText ImportSource::parse(QString text, QChar delimiter, const ReadProgress& progress) const
{
    try {
        return CsvText(std::move(text), delimiter, progress);
    } catch (const ImportError& e) {
        throw ImportError(QStringLiteral("Cannot import '%1': %2").arg(m_path, e.message()));
    }
}

void ImportSource::setLayout(CsvLayout layout, bool detect, const ReadProgress& progress)
{
    const bool newDelimiter = layout.delimiter != m_layout->delimiter;
    // The records are parsed again only for another delimiter; otherwise they are read where
    // they are, not copied.
    CsvText parsed;
    // The bytes are not read again, so progress starts at the second third here, and at the last
    // third when the delimiter stays.
    if (newDelimiter)
        parsed = parse(m_records.text(), layout.delimiter, part(progress, 1));
    const CsvText& records = newDelimiter ? parsed : m_records;
    // Another delimiter splits the lines into other columns, and another title row names them
    // otherwise: the columns and formats picked for the old ones say nothing about them.
    if (newDelimiter) {
        layout = guessLayout(records, layout.delimiter);
    } else if (layout.titleRow != m_layout->titleRow) {
        layout = guessLayout(records, layout.delimiter, layout.titleRow);
    } else {
        noteChoices(*m_layout, layout);
        if (detect)
            detectFormats(layout, records);
    }
    // The parsing and the steps that report progress are done before the first member changes, so
    // an exception from them leaves the old records and layout in step.
    std::vector<Line> lines = csvLines(records, layout, part(progress, 2));
    m_width = titleWidth(records, layout);
    if (newDelimiter)
        m_records = std::move(parsed);
    m_layout = layout;
    m_lines = std::move(lines);
    // The new lines carry no marks, and their indexes may stand for other records.
    m_presentAs.clear();
}

void ImportSource::setNegativeIsCharge(bool negativeIsCharge)
{
    m_negativeIsCharge = negativeIsCharge;
    // Amounts are stored afresh from the signed one, so the choice can be switched back and forth;
    // rows without one are passed over.
    for (ImportRow& row : m_rows)
        if (row.signedAmount)
            storeAmount(row, *row.signedAmount, negativeIsCharge);
}

void ImportSource::setQifDates(DateOrder dates)
{
    m_qif->dates = dates;
    takeRows(rowsFromQif(m_qifRecords, *m_qif));
    // rowsFromQif is not told the chosen sign, so it is applied to the new rows.
    setNegativeIsCharge(m_negativeIsCharge);
}

ImportSource::Line ImportSource::lineOf(const ImportRow& row)
{
    Line line;
    // A line that fails keeps no flags at all, so it neither starts ticked nor counts as doubtful.
    if (!row.converts())
        return line;
    line.day = qint32(row.day.toJulianDay());
    // startsTicked wants Converts alone: a doubtful line has 1 | 2 = 3 and starts without a tick.
    line.flags = Converts | (row.doubt.isEmpty() ? 0 : Doubtful) | (row.otherAccount.isEmpty() ? 0 : OtherAccount);
    return line;
}

std::vector<ImportSource::Line> ImportSource::csvLines(const CsvText& records, const CsvLayout& layout,
                                                       const ReadProgress& progress)
{
    std::vector<Line> lines;
    const size_t first = size_t(layout.firstRow());
    // Also guards the subtraction below, which is unsigned and would wrap round to a huge size.
    if (first >= records.size())
        return lines;
    lines.reserve(records.size() - first);
    const qsizetype width = titleWidth(records, layout);
    for (size_t r = first; r < records.size(); ++r) {
        if (progress && (r - first) % recordsPerReport == 0)
            progress(qint64(r), qint64(records.size()));
        lines.push_back(lineOf(csvRow(records.at(r), layout, width)));
    }
    return lines;
}

void ImportSource::takeRows(ImportRows rows)
{
    m_rows = std::move(rows);
    m_lines.clear();
    m_lines.reserve(m_rows.size());
    for (const ImportRow& row : m_rows)
        m_lines.push_back(lineOf(row));
    m_presentAs.clear();
}

ImportRow ImportSource::line(size_t i) const
{
    ImportRow row = isCsv() ? csvRow(m_records.at(size_t(m_layout->firstRow()) + i), *m_layout, m_width) : m_rows[i];
    row.outsidePeriod = m_lines[i].flags & OutsidePeriod;
    row.alreadyPresent = m_lines[i].flags & Present;
    row.presentAs = m_presentAs.value(i);
    return row;
}

ImportRows ImportSource::rows() const
{
    ImportRows rows;
    rows.reserve(m_lines.size());
    for (size_t i = 0; i < m_lines.size(); ++i)
        rows.push_back(line(i));
    return rows;
}

// The lines as markLines reads and marks them.
class ImportSource::Marking final : public MarkedLines {
public:
    explicit Marking(ImportSource& source) : m_source(source) {}
    size_t size() const override { return m_source.m_lines.size(); }
    bool converts(size_t line) const override { return m_source.converts(line); }
    // Means something only for a line that converts; for others the stored day is 0.
    QDate day(size_t line) const override { return QDate::fromJulianDay(m_source.m_lines[line].day); }
    bool ofOtherAccount(size_t line) const override { return m_source.m_lines[line].flags & OtherAccount; }
    ImportRow row(size_t line) const override { return m_source.line(line); }
    void setOutsidePeriod(size_t line, bool outside) override
    {
        quint8& flags = m_source.m_lines[line].flags;
        // Clears both marks before setting its own, so for each line this must come before
        // setPresent: 17 (converts, present) becomes 9 when outside and 1 when not.
        flags = (flags & ~(OutsidePeriod | Present)) | (outside ? OutsidePeriod : 0);
    }
    void setPresent(size_t line, const QString& presentAs) override
    {
        m_source.m_lines[line].flags |= Present;
        m_source.m_presentAs.insert(line, presentAs);
    }

private:
    ImportSource& m_source;
};

void ImportSource::mark(const Period& period, const QList<TransactionRow>& statement)
{
    // Only a line that converts is ever present, and each of those is marked anew.
    m_presentAs.clear();
    Marking lines(*this);
    markLines(lines, period, statement);
}

} // namespace tarvo
