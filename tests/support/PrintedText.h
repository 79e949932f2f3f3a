#pragma once

#include <QString>

// The size of the body text of a printed PDF page in points, read with pdftotext -bbox (from
// poppler-utils): the median height of the words' boxes, divided by 1.15, which is how much
// taller than its font's size a word's box is. 0 when the words cannot be read; the reason
// then goes to why.
double printedBodySize(const QString& pdf, QString& why);
// Whether pdftotext is there: the Linux test machines have it from the setup script; under Wine
// only a Windows build of it would do, which Debian has not.
bool canReadPrintedPages();
