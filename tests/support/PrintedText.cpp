/*
 * Has pdftotext list each word with its box, collects the box heights and derives the font size
 * from their median. Each failure returns 0 and sets why.
 */
#include "PrintedText.h"

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

bool canReadPrintedPages()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

double printedBodySize(const QString& pdf, QString& why)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        why = QStringLiteral("pdftotext (poppler-utils) is needed to read the printed page");
        return 0;
    }
    QProcess boxes;
    boxes.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!boxes.waitForFinished() || boxes.exitCode() != 0) {
        why = QStringLiteral("pdftotext failed: ") + QString::fromUtf8(boxes.readAllStandardError());
        return 0;
    }
    // Captures yMin and yMax only; a word from 100.0 to 111.5 has height 11.5.
    static const QRegularExpression word(QStringLiteral("<word xMin=\"[^\"]+\" yMin=\"([^\"]+)\" "
                                                        "xMax=\"[^\"]+\" yMax=\"([^\"]+)\">"));
    QList<double> heights;
    for (const QRegularExpressionMatch& m : word.globalMatch(QString::fromUtf8(boxes.readAllStandardOutput())))
        heights << m.captured(2).toDouble() - m.captured(1).toDouble();
    // Too few words would make the median meaningless, and an empty list would have no middle
    // element to read.
    if (heights.size() < 20) {
        why = QStringLiteral("only %1 words on the page").arg(heights.size());
        return 0;
    }
    std::sort(heights.begin(), heights.end());
    // The median keeps a few large headings from shifting the result. A middle height of 11.5
    // gives 10 points.
    return heights[heights.size() / 2] / 1.15;
}
