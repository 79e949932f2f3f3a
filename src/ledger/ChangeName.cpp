/*
 * Builds the short text that names a change from an action, the kind of record and the title a
 * person knows it by. Records and nodes differ only in how an attribute is looked up, so each
 * overload passes its own lookup to name(). A change of several records shows their number instead
 * of a title.
 */
#include "ChangeName.h"

#include "RecordTexts.h"

#include <functional>

namespace tarvo {

namespace {

using Attribute = std::function<QString(const char*)>;

struct Level {
    const char* element;
    const char* noun;
};
constexpr Level levels[] = {
    {"User", "User"}, {"ccd", "Card"}, {"Statements", "Statement"}, {"Transactions", "Transaction"}};

QString noun(const QString& element)
{
    for (const Level& level : levels)
        if (element == QLatin1String(level.element))
            return QString::fromLatin1(level.noun);
    return element;
}

// The text a person knows the record by: the name of a user or card, the period of a
// statement, the description of a transaction.
QString title(const QString& element, const Attribute& attr)
{
    if (element == QLatin1String("User"))
        return attr("User_Name");
    if (element == QLatin1String("ccd"))
        return attr("Ccd_Name");
    if (element == QLatin1String("Statements"))
        return periodText(attr("Start_Date"), attr("End_Date"));
    return attr("Description");
}

// A menu entry stays one short line, however long or broken the record's text.
QString shortened(QString text)
{
    constexpr qsizetype longest = 40;
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    // A text of 40 characters stays whole; one of 45 keeps its first 39 and gets the ellipsis as
    // the 40th.
    if (text.size() > longest)
        text = text.left(longest - 1) + QChar(0x2026);
    return text;
}

QString name(const QString& action, const QString& element, const Attribute& attr)
{
    // One call with all three texts fills the places in a single pass, so a "%1" inside a
    // description stays as it is.
    return QStringLiteral("%1 %2 \"%3\"").arg(action, noun(element), shortened(title(element, attr)));
}

// The returned function refers to the record and must not outlive it. An attribute that is absent
// or has no value reads as empty text.
Attribute attributesOf(const Record& record)
{
    return [&record](const char* wanted) {
        for (const Edit::Attribute& a : record.attributes)
            if (a.name == wanted && a.value)
                return QString::fromUtf8(*a.value);
        return QString();
    };
}

} // namespace

QString changeName(const QString& action, const Record& record)
{
    return name(action, QString::fromLatin1(record.element), attributesOf(record));
}

QString changeName(const QString& action, const Node& element)
{
    return name(action, element.name(), [&element](const char* wanted) {
        return element.hasAttr(wanted) ? element.attr(wanted) : QString();
    });
}

QString changeName(const QString& action, const Record& first, qsizetype count)
{
    if (count == 1)
        return changeName(action, first);
    // The action "Delete" with 3 cards gives "Delete 3 Cards".
    return QStringLiteral("%1 %2 %3s").arg(action).arg(count).arg(noun(QString::fromLatin1(first.element)));
}

} // namespace tarvo
