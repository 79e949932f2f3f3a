#pragma once

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>
#include <pugixml.hpp>

namespace tarvo {

// Positions (0-based, counting every child node) from the document element down to a node.
using Path = QList<int>;

// One change of the document that knows how to undo itself: applying an edit returns its
// inverse, and applying the inverse returns the edit again, byte for byte.
//
//  - Insert puts copies of the held nodes at `position` under the node at `parent`; its
//    inverse is a Remove of as many nodes there.
//  - Remove takes `count` nodes from `position` under `parent`; its inverse is an Insert that
//    holds copies of them (with everything below them, attributes in their order).
//  - SetAttributes gives attributes of the node at `target` their values (an absent value
//    removes the attribute; a new one goes behind the others); its inverse holds the values
//    they had, in reverse order.
//
// Edits address nodes by path, never by handle, so they stay valid when the document is
// re-read from its file.
struct Edit {
    enum Kind { Insert, Remove, SetAttributes };

    struct Attribute {
        QByteArray name;
        std::optional<QByteArray> value; // UTF-8; nullopt: the attribute is absent
    };

    Kind kind = SetAttributes;
    Path parent;      // Insert, Remove
    int position = 0; // Insert, Remove
    int count = 0;    // Remove
    Path target;      // SetAttributes
    QList<Attribute> attributes;
    // Insert: the nodes to insert, as the children of a document of their own.
    std::shared_ptr<pugi::xml_document> nodes;

    static Edit insert(Path parent, int position, std::shared_ptr<pugi::xml_document> nodes);
    static Edit remove(Path parent, int position, int count = 1);
    static Edit setAttributes(Path target, QList<Attribute> attributes);

    // Bytes the edit holds beyond its own size (the names and values of the nodes it keeps),
    // for the bound on the undo history.
    qsizetype heldBytes() const;
};

// Applies the edit to the document whose element is `root` and returns its inverse. A path or
// position that is not there, or memory running out, raises DbError and leaves the document
// unchanged.
Edit apply(pugi::xml_node root, const Edit& edit);

// Several edits that make one change (an undo step): applied in order, undone in reverse.
using Step = QList<Edit>;
// Applies every edit of the step and returns the step that undoes it. When an edit fails, the
// ones before it are undone again before the error goes on.
Step apply(pugi::xml_node root, const Step& step);
qsizetype heldBytes(const Step& step);

} // namespace tarvo
