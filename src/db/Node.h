#pragma once

#include <QString>
#include <pugixml.hpp>

namespace tarvo {

// A handle on one node of the database document, with the operations the commands use.
// Children are addressed by 0-based position among all child nodes (comments and processing
// instructions a person put into the file count too); every value is an attribute text.
// A handle is cheap to copy. It is valid while its node is in the document: deleting the node
// or an element above it, re-reading the document from its file (after a failed save), and
// opening or closing the document all invalidate it, and using it then is undefined. So no
// handle is kept beyond one command or one showing of a window; records are kept by their
// place (positions from the root) instead.
class Node {
public:
    Node() = default;
    explicit Node(pugi::xml_node node) : m_node(node) {}

    int childCount() const;
    // The child at a position; outside 0..childCount()-1 is an index error.
    Node child(int position) const;
    // The child at a position that must be an element (a record); a comment or other node there
    // is DbError "<what> is missing: child <position> of <this node> is <that node>".
    Node element(int position, const QString& what) const;
    // The value of an attribute; a missing attribute is a read error, never "".
    QString attr(const char* name) const;
    bool hasAttr(const char* name) const;
    // Replaces the value in place, or adds the attribute behind the others.
    void setAttr(const char* name, const QString& text);
    Node appendChild(const char* name);
    Node insertFirstChild(const char* name);
    // Removes the child at a position with everything below it.
    void deleteChild(int position);

    QString name() const;
    // What the node is, for messages: "element 'User'", "a comment", ...
    QString describe() const;
    bool isElement() const { return m_node.type() == pugi::node_element; }
    pugi::xml_node raw() const { return m_node; }

    // Iteration over the child nodes in document order, without the cost of positions.
    class Iterator {
    public:
        explicit Iterator(pugi::xml_node n) : m_n(n) {}
        Node operator*() const { return Node(m_n); }
        Iterator& operator++() { m_n = m_n.next_sibling(); return *this; }
        bool operator!=(const Iterator& o) const { return m_n != o.m_n; }
    private:
        pugi::xml_node m_n;
    };
    struct Children {
        pugi::xml_node parent;
        Iterator begin() const { return Iterator(parent.first_child()); }
        Iterator end() const { return Iterator(pugi::xml_node()); }
    };
    Children children() const { return Children{m_node}; }

private:
    pugi::xml_node m_node;
};

// Text as the document may hold it: characters that XML 1.0 cannot carry (control characters
// other than tab, line feed and carriage return) are dropped.
QString xmlSafe(const QString& text);

} // namespace tarvo
