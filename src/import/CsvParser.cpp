#include "CsvParser.h"

#include "ImportError.h"

#include <algorithm>
#include <map>

namespace tarvo {

namespace {

[[noreturn]] void syntaxError(int line, const char* what)
{
    throw ImportError(QStringLiteral("line %1: %2").arg(line).arg(QString::fromLatin1(what)));
}

// Reads records from a position of the text on. Splitting alone (keep false) makes no field
// texts: it finds where records start and the faults parseCsv reports.
class Reader {
public:
    Reader(const QString& text, QChar delimiter, bool keep, qsizetype pos = 0, int line = 1)
        : m_text(text), m_delimiter(delimiter), m_keep(keep), m_pos(pos), m_line(line)
    {
    }

    // Each record to the end of the text, with where it starts, to take.
    template <typename Take>
    void each(const ReadProgress& progress, Take take)
    {
        size_t read = 0;
        while (m_pos < m_text.size()) {
            if (atLineBreak()) {
                skipLineBreak();
                continue;
            }
            if (progress && read % recordsPerReport == 0)
                progress(m_pos, m_text.size());
            const CsvText::Place place{m_pos, m_line, 0, false};
            take(place, record());
            ++read;
        }
    }

    CsvRecord record()
    {
        CsvRecord r{m_line, {}, false};
        m_strayQuote = false;
        m_fields = 0;
        // A record mostly has as many fields as the one before it.
        if (m_keep)
            r.fields.reserve(m_width);
        for (;;) {
            QString value = field();
            ++m_fields;
            if (m_keep)
                r.fields.append(std::move(value));
            if (m_pos >= m_text.size() || atLineBreak())
                break;
            ++m_pos; // the delimiter
        }
        if (m_pos < m_text.size())
            skipLineBreak();
        m_width = r.fields.size();
        r.strayQuote = m_strayQuote;
        return r;
    }

    // The number of fields of the record read last.
    qsizetype fields() const { return m_fields; }

private:
    bool atLineBreak() const { return m_text[m_pos] == u'\r' || m_text[m_pos] == u'\n'; }

    void skipLineBreak()
    {
        if (m_text[m_pos] == u'\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n')
            ++m_pos;
        ++m_pos;
        ++m_line;
    }

    QString field()
    {
        if (m_pos < m_text.size() && m_text[m_pos] == u'"')
            return quotedField();
        const qsizetype start = m_pos;
        bool quote = false;
        while (m_pos < m_text.size() && m_text[m_pos] != m_delimiter && !atLineBreak()) {
            quote = quote || m_text[m_pos] == u'"';
            ++m_pos;
        }
        m_strayQuote = m_strayQuote || quote;
        return m_keep ? m_text.mid(start, m_pos - start) : QString();
    }

    QString quotedField()
    {
        const int opened = m_line;
        ++m_pos;
        // The field's text is taken in runs between doubled quotes, not a character at a time.
        QString value;
        qsizetype run = m_pos;
        for (;;) {
            if (m_pos >= m_text.size())
                syntaxError(opened, "a quoted field is not closed");
            const QChar c = m_text[m_pos];
            if (c == u'"') {
                if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'"') {
                    if (m_keep)
                        value.append(QStringView(m_text).sliced(run, m_pos + 1 - run)); // with one of the quotes
                    m_pos += 2;
                    run = m_pos;
                    continue;
                }
                if (m_keep && value.isEmpty())
                    value = m_text.sliced(run, m_pos - run);
                else if (m_keep)
                    value.append(QStringView(m_text).sliced(run, m_pos - run));
                ++m_pos;
                if (m_pos < m_text.size() && m_text[m_pos] != m_delimiter && !atLineBreak())
                    syntaxError(m_line, "text after the closing quote of a field");
                return value;
            }
            if (c == u'\n' || (c == u'\r' && !(m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n')))
                ++m_line;
            ++m_pos;
        }
    }

    const QString& m_text;
    const QChar m_delimiter;
    const bool m_keep;
    qsizetype m_pos = 0;
    int m_line = 1;
    qsizetype m_width = 0;
    qsizetype m_fields = 0;
    bool m_strayQuote = false;
};

// The text up to its lines-th line break, or all of it.
QString firstLines(const QString& text, int lines)
{
    qsizetype end = -1;
    for (int i = 0; i < lines; ++i) {
        end = text.indexOf(u'\n', end + 1);
        if (end < 0)
            return text;
    }
    return text.left(end);
}

// How many of the records have the commonest number of fields above one, and that number.
std::pair<int, qsizetype> commonestWidth(const std::vector<CsvRecord>& records)
{
    std::map<qsizetype, int> counts;
    for (const CsvRecord& r : records)
        if (r.fields.size() > 1)
            ++counts[r.fields.size()];
    std::pair<int, qsizetype> best{0, 1};
    for (const auto& [width, count] : counts)
        if (count >= best.first)
            best = {count, width};
    return best;
}

} // namespace

std::vector<CsvRecord> parseCsv(const QString& text, QChar delimiter, const ReadProgress& progress)
{
    std::vector<CsvRecord> records;
    Reader(text, delimiter, true).each(progress, [&](const CsvText::Place&, CsvRecord&& r) {
        records.push_back(std::move(r));
    });
    return records;
}

CsvText::CsvText(QString text, QChar delimiter, const ReadProgress& progress)
    : m_text(std::move(text)), m_delimiter(delimiter)
{
    // A record ends at a line break or at the end: as many places as the commoner of the two
    // breaks, but for a file that mixes them.
    const QStringView view(m_text);
    m_places.reserve(size_t(std::max(view.count(u'\n'), view.count(u'\r')) + 1));
    Reader reader(m_text, delimiter, false);
    reader.each(progress, [&](Place place, const CsvRecord& r) {
        place.width = quint16(std::min(reader.fields(), qsizetype(Place::wide)));
        place.strayQuote = r.strayQuote;
        m_places.push_back(place);
    });
    m_places.shrink_to_fit();
}

qsizetype CsvText::width(size_t i) const
{
    return m_places[i].width < Place::wide ? m_places[i].width : at(i).fields.size();
}

CsvRecord CsvText::at(size_t i) const
{
    const Place& place = m_places[i];
    return Reader(m_text, m_delimiter, true, place.start, place.line).record();
}

QChar detectDelimiter(const QString& text)
{
    // Enough lines to see past an issuer's preamble to the transactions.
    const QString head = firstLines(text, 30);
    QChar best = u',';
    std::pair<int, qsizetype> bestWidth{0, 1};
    for (const QChar candidate : {QChar(u','), QChar(u';'), QChar(u'\t')}) {
        // The head may end inside a quoted line break; then its first line is judged alone.
        for (const QString& part : {head, firstLines(head, 1)}) {
            try {
                const std::pair<int, qsizetype> width = commonestWidth(parseCsv(part, candidate));
                if (width > bestWidth) {
                    best = candidate;
                    bestWidth = width;
                }
                break;
            } catch (const ImportError&) {
                // A delimiter that makes these lines unreadable is not the file's.
            }
        }
    }
    return best;
}

} // namespace tarvo
