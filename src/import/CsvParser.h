#pragma once

#include <QChar>
#include <QStringList>
#include <vector>

namespace tarvo {

// One record of a CSV text and the line it starts on (1-based).
struct CsvRecord {
    int line = 0;
    QStringList fields;
};

// Splits a CSV text into records as RFC 4180 reads it, with the delimiter given: a field in
// double quotes may hold the delimiter, line breaks and doubled quotes (""); a record ends at
// CR LF, LF or CR outside quotes; empty lines are skipped; a line break at the end of the text
// ends the last record. A quote that does not close, text after a closing quote, or a quote
// inside an unquoted field is an ImportError naming the line (the caller puts the file name in
// front).
std::vector<CsvRecord> parseCsv(const QString& text, QChar delimiter);

// The delimiter of ",", ";" and tab that splits the first record into the most fields, and
// "," when none of them splits it.
QChar detectDelimiter(const QString& text);

} // namespace tarvo
