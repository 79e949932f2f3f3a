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

// The delimiter of ",", ";" and tab that splits most of the file's first lines (past an
// issuer's preamble) into the same number of fields, more than one; of two that split as many
// lines, the one making more fields; "," when none of them splits a line.
QChar detectDelimiter(const QString& text);

} // namespace tarvo
