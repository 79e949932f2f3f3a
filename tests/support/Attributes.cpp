/*
 * Turns the attributes of a node or a record into "name=value" strings of one form, so the two
 * lists can be compared directly.
 */
#include "Attributes.h"

QStringList attributes(const tarvo::Node& node)
{
    QStringList out;
    for (pugi::xml_attribute a : node.raw().attributes())
        out << QString::fromUtf8(a.name()) + u'=' + QString::fromUtf8(a.value());
    return out;
}

QStringList attributes(const tarvo::Record& record)
{
    QStringList out;
    // An attribute without a value gives "name=", just like one whose value is empty.
    for (const tarvo::Edit::Attribute& a : record.attributes)
        out << QString::fromLatin1(a.name) + u'=' + QString::fromUtf8(a.value.value_or(QByteArray()));
    return out;
}
