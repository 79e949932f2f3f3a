#include "TextFold.h"

#include <QString>

namespace tarvo {

namespace {

// Appends c, where a blank starts a run that ends in one space before the next other character.
void appendChar(QString& folded, QChar c, bool& pendingBlank)
{
    if (c.isSpace()) {
        pendingBlank = !folded.isEmpty();
        return;
    }
    if (pendingBlank)
        folded.append(u' ');
    pendingBlank = false;
    folded.append(c);
}

// The common case, descriptions in plain ASCII, without a QString or a normalisation, written
// through a pointer (the folded text is never longer). False, with nothing appended, at the
// first other character.
bool appendAscii(QByteArray& folded, QUtf8StringView text)
{
    const qsizetype start = folded.size();
    if (folded.capacity() < start + text.size())
        folded.reserve(2 * (start + text.size()));
    folded.resize(start + text.size());
    char* const begin = folded.data() + start;
    char* out = begin;
    bool pendingBlank = false;
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            folded.resize(start);
            return false;
        }
        if (c == ' ' || (c >= '\t' && c <= '\r')) {
            pendingBlank = out != begin;
            continue;
        }
        if (pendingBlank)
            *out++ = ' ';
        pendingBlank = false;
        *out++ = c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
    }
    folded.resize(out - folded.data());
    return true;
}

} // namespace

QByteArray foldText(QUtf8StringView text)
{
    QByteArray folded;
    appendFolded(folded, text);
    return folded;
}

void appendFolded(QByteArray& folded, QUtf8StringView text)
{
    if (appendAscii(folded, text))
        return;
    // Decomposed, an accented letter is its base letter followed by combining marks, which go.
    // Full case folding makes "ß" "ss"; Qt folds one character to one only.
    const QString decomposed = text.toString()
                                   .toCaseFolded()
                                   .replace(QChar(0x00DF), QStringLiteral("ss"))
                                   .normalized(QString::NormalizationForm_KD);
    QString letters;
    letters.reserve(decomposed.size());
    bool pendingBlank = false;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        appendChar(letters, c, pendingBlank);
    }
    folded += letters.toUtf8();
}

} // namespace tarvo
