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
    source.m_records = source.parse(delimiter, part(progress, 1));
    source.m_layout = guessLayout(source.m_records, delimiter);
    source.m_rows = rowsFromCsv(source.m_records, *source.m_layout, part(progress, 2));
    return source;
}

QStringList ImportSource::header() const
{
    const int title = m_layout->titleRow;
    if (title != CsvLayout::none)
        return size_t(title) < m_records.size() ? m_records[size_t(title)].fields : QStringList();
    // As many as the widest of the first lines has.
    qsizetype width = 0;
    for (size_t r = 0; r < std::min(m_records.size(), size_t(CsvLayout::sampleRows)); ++r)
        width = std::max(width, m_records[r].fields.size());
    QStringList names;
    for (qsizetype c = 0; c < width; ++c)
        names << QStringLiteral("Column %1").arg(c + 1);
    return names;
}

QStringList ImportSource::leadingLines() const
{
    QStringList lines;
    for (size_t r = 0; r < std::min(size_t(CsvLayout::leadingRecords), m_records.size()); ++r) {
        const QString text = m_records[r].fields.join(m_layout->delimiter);
        lines << QStringLiteral("%1: %2").arg(m_records[r].line).arg(text.size() > 60 ? text.left(59) + u'…' : text);
    }
    return lines;
}

QString ImportSource::layoutText() const
{
    return describeLayout(*m_layout, header(), m_records, m_rows);
}

std::vector<CsvRecord> ImportSource::parse(QChar delimiter, const ReadProgress& progress) const
{
    try {
        return parseCsv(m_text, delimiter, progress);
    } catch (const ImportError& e) {
        throw ImportError(QStringLiteral("Cannot import '%1': %2").arg(m_path, e.message()));
    }
}

void ImportSource::setLayout(CsvLayout layout, bool detect, const ReadProgress& progress)
{
    const bool newDelimiter = layout.delimiter != m_layout->delimiter;
    // The records are parsed again only for another delimiter; otherwise they are read where
    // they are, not copied.
    std::vector<CsvRecord> parsed;
    if (newDelimiter)
        parsed = parse(layout.delimiter, part(progress, 1));
    const std::vector<CsvRecord>& records = newDelimiter ? parsed : m_records;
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
    m_rows = rowsFromCsv(records, layout, part(progress, 2));
    if (newDelimiter)
        m_records = std::move(parsed);
    m_layout = layout;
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
