#include "CsvParser.h"

#include "ImportError.h"

namespace tarvo {

namespace {

[[noreturn]] void syntaxError(int line, const char* what)
{
    throw ImportError(QStringLiteral("line %1: %2").arg(line).arg(QString::fromLatin1(what)));
}

class Reader {
public:
    Reader(const QString& text, QChar delimiter) : m_text(text), m_delimiter(delimiter) {}

    std::vector<CsvRecord> records()
    {
        std::vector<CsvRecord> out;
        while (m_pos < m_text.size()) {
            if (atLineBreak()) {
                skipLineBreak();
                continue;
            }
            out.push_back(record());
        }
        return out;
    }

private:
    bool atLineBreak() const { return m_text[m_pos] == u'\r' || m_text[m_pos] == u'\n'; }

    void skipLineBreak()
    {
        if (m_text[m_pos] == u'\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n')
            ++m_pos;
        ++m_pos;
        ++m_line;
    }

    CsvRecord record()
    {
        CsvRecord r{m_line, {}};
        // A record mostly has as many fields as the one before it.
        r.fields.reserve(m_width);
        for (;;) {
            r.fields.append(field());
            if (m_pos >= m_text.size() || atLineBreak())
                break;
            ++m_pos; // the delimiter
        }
        if (m_pos < m_text.size())
            skipLineBreak();
        m_width = r.fields.size();
        return r;
    }

    QString field()
    {
        if (m_pos < m_text.size() && m_text[m_pos] == u'"')
            return quotedField();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != m_delimiter && !atLineBreak()) {
            if (m_text[m_pos] == u'"')
                syntaxError(m_line, "a quote inside a field that does not start with one");
            ++m_pos;
        }
        return m_text.mid(start, m_pos - start);
    }

    QString quotedField()
    {
        const int opened = m_line;
        ++m_pos;
        QString value;
        for (;;) {
            if (m_pos >= m_text.size())
                syntaxError(opened, "a quoted field is not closed");
            const QChar c = m_text[m_pos];
            if (c == u'"') {
                if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'"') {
                    value.append(u'"');
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                if (m_pos < m_text.size() && m_text[m_pos] != m_delimiter && !atLineBreak())
                    syntaxError(m_line, "text after the closing quote of a field");
                return value;
            }
            if (c == u'\n' || (c == u'\r' && !(m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n')))
                ++m_line;
            value.append(c);
            ++m_pos;
        }
    }

    const QString& m_text;
    const QChar m_delimiter;
    qsizetype m_pos = 0;
    int m_line = 1;
    qsizetype m_width = 0;
};

} // namespace

std::vector<CsvRecord> parseCsv(const QString& text, QChar delimiter)
{
    return Reader(text, delimiter).records();
}

QChar detectDelimiter(const QString& text)
{
    const qsizetype end = text.indexOf(u'\n');
    const QString header = end < 0 ? text : text.left(end);
    QChar best = u',';
    qsizetype bestFields = 1;
    for (const QChar candidate : {QChar(u','), QChar(u';'), QChar(u'\t')}) {
        try {
            const std::vector<CsvRecord> records = parseCsv(header, candidate);
            const qsizetype fields = records.empty() ? 0 : records.front().fields.size();
            if (fields > bestFields) {
                best = candidate;
                bestFields = fields;
            }
        } catch (const ImportError&) {
            // A delimiter that makes the header unreadable is not the file's.
        }
    }
    return best;
}

} // namespace tarvo
