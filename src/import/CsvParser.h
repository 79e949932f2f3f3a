#pragma once

#include "ReadProgress.h"

#include <QChar>
#include <QStringList>
#include <vector>

namespace tarvo {

// One record of a CSV text and the line it starts on (1-based).
struct CsvRecord {
    int line = 0;
    QStringList fields;
    // A field that does not start with a quote holds one (JOE"S PIZZA): it is read as a letter.
    bool strayQuote = false;
};

// Splits a CSV text into records as RFC 4180 reads it, with the delimiter given: a field in
// double quotes may hold the delimiter, line breaks and doubled quotes (""); a record ends at
// CR LF, LF or CR outside quotes; empty lines are skipped; a line break at the end of the text
// ends the last record. A quote inside a field that does not start with one is a letter of
// the field, and its record says so. A quote that does not close or text after a closing quote
// is an ImportError naming the line (the caller puts the file name in front). progress hears of
// the position in the text.
std::vector<CsvRecord> parseCsv(const QString& text, QChar delimiter, const ReadProgress& progress = {});

// Records read one at a time by their index, however they are held.
class CsvRecords {
public:
    virtual ~CsvRecords() = default;
    virtual size_t size() const = 0;
    virtual CsvRecord at(size_t i) const = 0;
    // The number of fields of record i, which at(i) may take longer to tell.
    virtual qsizetype width(size_t i) const = 0;
};

// The records of a list made beforehand.
class CsvRecordList final : public CsvRecords {
public:
    explicit CsvRecordList(const std::vector<CsvRecord>& records) : m_records(records) {}
    size_t size() const override { return m_records.size(); }
    CsvRecord at(size_t i) const override { return m_records[i]; }
    qsizetype width(size_t i) const override { return m_records[i].fields.size(); }

private:
    const std::vector<CsvRecord>& m_records;
};

// The records of a CSV text as parseCsv reads them, each held as its place in the text and split
// into its fields only when asked for: a file of millions of lines is held as its text and a few
// bytes a line, not as millions of lists of strings. A text that parseCsv finds unreadable is the
// same ImportError here.
class CsvText final : public CsvRecords {
public:
    CsvText() = default;
    CsvText(QString text, QChar delimiter, const ReadProgress& progress = {});

    const QString& text() const { return m_text; }
    QChar delimiter() const { return m_delimiter; }
    size_t size() const override { return m_places.size(); }
    CsvRecord at(size_t i) const override;
    qsizetype width(size_t i) const override;
    int line(size_t i) const { return m_places[i].line; }
    bool strayQuote(size_t i) const { return m_places[i].strayQuote; }

    // Where a record starts in the text, the line it starts on, its number of fields (up to
    // wide), and whether a field of it holds a quote read as a letter.
    struct Place {
        static constexpr quint16 wide = 0xFFFF;
        qsizetype start = 0;
        int line = 0;
        quint16 width = 0;
        bool strayQuote = false;
    };

private:
    QString m_text;
    QChar m_delimiter = u',';
    std::vector<Place> m_places;
};

// The delimiter of ",", ";" and tab that splits most of the file's first lines (past an
// issuer's preamble) into the same number of fields, more than one; of two that split as many
// lines, the one making more fields; "," when none of them splits a line.
QChar detectDelimiter(const QString& text);

} // namespace tarvo
