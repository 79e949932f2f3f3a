/*
 * Wraps pugixml so that a position or attribute that is not there, or an allocation that fails,
 * raises an error where pugixml would hand back an empty handle. Names and values cross between
 * Qt's UTF-16 and the document's UTF-8 here, and values pass through xmlSafe on their way in.
 */
#include "Node.h"

#include "Error.h"

#include <algorithm>

namespace tarvo {

namespace {

QString describeNode(pugi::xml_node n)
{
    switch (n.type()) {
    case pugi::node_element: return QStringLiteral("element '%1'").arg(QString::fromUtf8(n.name()));
    case pugi::node_comment: return QStringLiteral("a comment");
    case pugi::node_pi: return QStringLiteral("a processing instruction");
    case pugi::node_pcdata:
    case pugi::node_cdata: return QStringLiteral("a text node");
    default: return QStringLiteral("a node");
    }
}

} // namespace

int Node::childCount() const
{
    int count = 0;
    for (pugi::xml_node c = m_node.first_child(); c; c = c.next_sibling())
        ++count;
    return count;
}

// Walks the siblings from the first child, so the cost grows with the position; a loop over all
// the children is cheaper through children(). An empty handle has no children, so every position
// on it raises the error.
Node Node::child(int position) const
{
    if (position >= 0) {
        int i = 0;
        for (pugi::xml_node c = m_node.first_child(); c; c = c.next_sibling(), ++i)
            if (i == position)
                return Node(c);
    }
    throw DbError(QStringLiteral("List index out of bounds (%1): %2 has %3 child nodes")
                      .arg(position)
                      .arg(describeNode(m_node))
                      .arg(childCount()));
}

Node Node::element(int position, const QString& what) const
{
    // A position out of range already raises child()'s index error; the check below is for a node
    // of the wrong kind.
    const Node n = child(position);
    if (!n.isElement())
        throw DbError(QStringLiteral("%1 is missing: child %2 of %3 is %4")
                          .arg(what)
                          .arg(position)
                          .arg(describe(), n.describe()));
    return n;
}

QString Node::attr(const char* name) const
{
    const pugi::xml_attribute a = m_node.attribute(name);
    if (!a)
        throw DbError(QStringLiteral("Attribute '%1' is missing on %2")
                          .arg(QString::fromUtf8(name), describeNode(m_node)));
    return QString::fromUtf8(a.value());
}

bool Node::hasAttr(const char* name) const
{
    return bool(m_node.attribute(name));
}

void Node::setAttr(const char* name, const QString& text)
{
    pugi::xml_attribute a = m_node.attribute(name);
    if (!a)
        a = m_node.append_attribute(name);
    // The UTF-8 bytes are a temporary that lasts until this expression ends, which is enough
    // because set_value copies them.
    if (!a || !a.set_value(xmlSafe(text).toUtf8().constData()))
        documentOutOfMemory();
}

Node Node::appendChild(const char* name)
{
    const pugi::xml_node n = m_node.append_child(name);
    if (!n)
        documentOutOfMemory();
    return Node(n);
}

Node Node::insertFirstChild(const char* name)
{
    const pugi::xml_node n = m_node.prepend_child(name);
    if (!n)
        documentOutOfMemory();
    return Node(n);
}

void Node::deleteChild(int position)
{
    // child() raises its error before anything is removed, so a bad position leaves the document
    // unchanged.
    m_node.remove_child(child(position).raw());
}

QString Node::name() const
{
    return QString::fromUtf8(m_node.name());
}

QString Node::describe() const
{
    return describeNode(m_node);
}

QString xmlSafe(const QString& text)
{
    const auto unsafe = [](QChar c) {
        const char16_t u = c.unicode();
        // Tab, line feed and carriage return stay, while U+FFFE and U+FFFF go although they are no
        // control characters: "a", U+0001, "b" becomes "ab".
        return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF;
    };
    // Almost every text is safe as it is: it is shared, not copied.
    if (std::none_of(text.begin(), text.end(), unsafe))
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!unsafe(c))
            out.append(c);
    return out;
}

} // namespace tarvo
