#include "TextFold.h"

#include <QString>

namespace tarvo {

namespace {

bool isAscii(QUtf8StringView text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Appends c, where a blank starts a run that ends in one space before the next other character.
template <typename Text, typename Char>
void appendFolded(Text& folded, Char c, bool blank, bool& pendingBlank)
{
    if (blank) {
        pendingBlank = !folded.isEmpty();
        return;
    }
    if (pendingBlank)
        folded.append(Char(' '));
    pendingBlank = false;
    folded.append(c);
}

// The common case, descriptions in plain ASCII, without a QString or a normalisation.
QByteArray foldAscii(QUtf8StringView text)
{
    QByteArray folded;
    folded.reserve(text.size());
    bool pendingBlank = false;
    for (char c : text) {
        const bool blank = c == ' ' || (c >= '\t' && c <= '\r');
        appendFolded(folded, c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c, blank, pendingBlank);
    }
    return folded;
}

} // namespace

QByteArray foldText(QUtf8StringView text)
{
    if (isAscii(text))
        return foldAscii(text);
    // Decomposed, an accented letter is its base letter followed by combining marks, which go.
    // Full case folding makes "ß" "ss"; Qt folds one character to one only.
    const QString decomposed = text.toString()
                                   .toCaseFolded()
                                   .replace(QChar(0x00DF), QStringLiteral("ss"))
                                   .normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    bool pendingBlank = false;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        appendFolded(folded, c, c.isSpace(), pendingBlank);
    }
    return folded.toUtf8();
}

} // namespace tarvo
