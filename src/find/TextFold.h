#pragma once

#include <QByteArray>
#include <QUtf8StringView>

namespace tarvo {

// A text as the find compares it (UTF-8): letters in lower case without their accents ("É" and
// "e" alike), every run of blanks one space, none at either end. A text folded this way contains
// another folded text exactly when the person would say the first contains the second.
QByteArray foldText(QUtf8StringView text);
// Appends the folded text to folded.
void appendFolded(QByteArray& folded, QUtf8StringView text);

} // namespace tarvo
