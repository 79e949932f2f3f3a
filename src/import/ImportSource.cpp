#include "ImportSource.h"

#include "CsvImport.h"
#include "CsvLayoutText.h"
#include "ImportError.h"
#include "OfxImport.h"
#include "TextDecoding.h"

#include <QFile>
#include <QFileInfo>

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
        if (progress)
            progress(bytes.size(), size);
        const QByteArray read = file.read(piece);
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
        OfxFile ofx = readOfx(path);
        source.m_rows = std::move(ofx.rows);
        source.m_damage = ofx.damage;
        source.m_balance = ofx.balance;
        return source;
    }
    source.m_text = decodeStatementText(bytes);
    bytes = QByteArray(); // the text is all that is read from here on
    if (suffix == u"qif") {
        try {
            source.m_qifRecords = parseQif(source.m_text);
        } catch (const ImportError& e) {
            throw ImportError(QStringLiteral("Cannot import '%1': %2").arg(path, e.message()));
        }
        source.m_qif = detectQifLayout(source.m_qifRecords);
        source.m_rows = rowsFromQif(source.m_qifRecords, *source.m_qif);
        return source;
    }
    const QChar delimiter = detectDelimiter(source.m_text);
    source.readCsv(
        delimiter, [&](const std::vector<CsvRecord>& records) { return guessLayout(records, delimiter); }, progress);
    return source;
}

void ImportSource::readCsv(QChar delimiter, const std::function<CsvLayout(const std::vector<CsvRecord>&)>& makeLayout,
                           const ReadProgress& progress)
{
    // The first records stay for the titles, the lines offered as the title row and the words
    // about the layout.
    constexpr size_t headRecords = size_t(std::max(CsvLayout::leadingRecords, CsvLayout::sampleRows)) + 1;
    CsvLayout layout;
    qsizetype width = 0;
    size_t transactions = 0;
    std::vector<CsvRecord> head;
    {
        std::vector<CsvRecord> records = parse(delimiter, part(progress, 1));
        layout = makeLayout(records);
        width = CsvRowReader::widthOf(records, layout);
        transactions = records.size() - std::min(records.size(), size_t(layout.firstRow()));
        const size_t kept = std::min(records.size(), headRecords);
        head.assign(std::make_move_iterator(records.begin()), std::make_move_iterator(records.begin() + qsizetype(kept)));
    }
    // The rows are read from the text again, a record at a time: the file is never held as
    // records beside its rows. The rows before go first.
    m_rows = {};
    ImportRows rows;
    rows.reserve(transactions);
    CsvFacts facts;
    const CsvRowReader reader(layout, width);
    size_t index = 0;
    parseCsv(
        m_text, delimiter,
        [&](CsvRecord&& record) {
            if (index >= size_t(layout.firstRow()))
                rows.push_back(reader.row(record));
            facts.note(record, index++, layout);
        },
        part(progress, 2));
    m_head = std::move(head);
    m_facts = std::move(facts);
    m_layout = layout;
    m_rows = std::move(rows);
}

QStringList ImportSource::header() const
{
    const int title = m_layout->titleRow;
    if (title != CsvLayout::none)
        return size_t(title) < m_head.size() ? m_head[size_t(title)].fields : QStringList();
    // As many as the widest of the first lines has.
    qsizetype width = 0;
    for (size_t r = 0; r < std::min(m_head.size(), size_t(CsvLayout::sampleRows)); ++r)
        width = std::max(width, m_head[r].fields.size());
    QStringList names;
    for (qsizetype c = 0; c < width; ++c)
        names << QStringLiteral("Column %1").arg(c + 1);
    return names;
}

QStringList ImportSource::leadingLines() const
{
    QStringList lines;
    for (size_t r = 0; r < std::min(size_t(CsvLayout::leadingRecords), m_head.size()); ++r) {
        const QString text = m_head[r].fields.join(m_layout->delimiter);
        lines << QStringLiteral("%1: %2").arg(m_head[r].line).arg(text.size() > 60 ? text.left(59) + u'…' : text);
    }
    return lines;
}

QString ImportSource::layoutText() const
{
    return describeLayout(*m_layout, header(), m_head, m_facts, m_rows);
}

std::vector<CsvRecord> ImportSource::parse(QChar delimiter, const ReadProgress& progress) const
{
    try {
        return parseCsv(m_text, delimiter, progress);
    } catch (const ImportError& e) {
        throw ImportError(QStringLiteral("Cannot import '%1': %2").arg(m_path, e.message()));
    }
}

void ImportSource::setLayout(CsvLayout layout, bool detect)
{
    const CsvLayout before = *m_layout;
    readCsv(layout.delimiter, [&](const std::vector<CsvRecord>& records) {
        // Another delimiter splits the lines into other columns, and another title row names
        // them otherwise: the columns and formats picked for the old ones say nothing about them.
        if (layout.delimiter != before.delimiter)
            return guessLayout(records, layout.delimiter);
        if (layout.titleRow != before.titleRow)
            return guessLayout(records, layout.delimiter, layout.titleRow);
        CsvLayout chosen = layout;
        noteChoices(before, chosen);
        if (detect)
            detectFormats(chosen, records);
        return chosen;
    });
}

void ImportSource::setNegativeIsCharge(bool negativeIsCharge)
{
    m_negativeIsCharge = negativeIsCharge;
    for (ImportRow& row : m_rows)
        if (row.signedAmount)
            storeAmount(row, *row.signedAmount, negativeIsCharge);
}

void ImportSource::setQifDates(DateOrder dates)
{
    m_qif->dates = dates;
    m_rows = rowsFromQif(m_qifRecords, *m_qif);
    setNegativeIsCharge(m_negativeIsCharge);
}

} // namespace tarvo
