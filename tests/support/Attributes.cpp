#include "Attributes.h"

QStringList attributes(const tarvo::Node& node)
{
    QStringList out;
    for (pugi::xml_attribute a : node.raw().attributes())
        out << QString::fromUtf8(a.name()) + u'=' + QString::fromUtf8(a.value());
    return out;
}
