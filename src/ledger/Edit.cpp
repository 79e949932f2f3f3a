#include "Edit.h"

#include "db/Error.h"

#include <cstring>

namespace tarvo {

namespace {

// What pugixml spends per node and per attribute besides their texts, roughly.
constexpr qsizetype nodeOverhead = 64;
constexpr qsizetype attributeOverhead = 48;

[[noreturn]] void notThere()
{
    throw DbError(QStringLiteral("The record to change is no longer in the database document"));
}

pugi::xml_node childAt(pugi::xml_node parent, int position)
{
    if (position < 0)
        return {};
    pugi::xml_node c = parent.first_child();
    for (int i = 0; c && i < position; ++i)
        c = c.next_sibling();
    return c;
}

pugi::xml_node walk(pugi::xml_node root, const Path& path)
{
    pugi::xml_node n = root;
    for (int position : path) {
        n = childAt(n, position);
        if (!n)
            notThere();
    }
    return n;
}

qsizetype treeBytes(pugi::xml_node n)
{
    qsizetype bytes = nodeOverhead + qsizetype(std::strlen(n.name())) + qsizetype(std::strlen(n.value()));
    for (pugi::xml_attribute a : n.attributes())
        bytes += attributeOverhead + qsizetype(std::strlen(a.name())) + qsizetype(std::strlen(a.value()));
    for (pugi::xml_node c : n.children())
        bytes += treeBytes(c);
    return bytes;
}

Edit applyInsert(pugi::xml_node root, const Edit& edit)
{
    pugi::xml_node parent = walk(root, edit.parent);
    if (parent.type() != pugi::node_element)
        notThere();
    pugi::xml_node before = childAt(parent, edit.position);
    if (!before) {
        int count = 0;
        for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
            ++count;
        if (count != edit.position)
            notThere();
    }
    int inserted = 0;
    for (pugi::xml_node n : edit.nodes->children()) {
        const pugi::xml_node copy = before ? parent.insert_copy_before(n, before) : parent.append_copy(n);
        if (!copy)
            throw DbError(QStringLiteral("Not enough memory to change the database document"));
        ++inserted;
    }
    return Edit::remove(edit.parent, edit.position, inserted);
}

Edit applyRemove(pugi::xml_node root, const Edit& edit)
{
    pugi::xml_node parent = walk(root, edit.parent);
    pugi::xml_node first = childAt(parent, edit.position);
    pugi::xml_node n = first;
    for (int i = 0; i < edit.count; ++i, n = n.next_sibling())
        if (!n)
            notThere();
    auto kept = std::make_shared<pugi::xml_document>();
    n = first;
    for (int i = 0; i < edit.count; ++i, n = n.next_sibling())
        if (!kept->append_copy(n))
            throw DbError(QStringLiteral("Not enough memory to change the database document"));
    for (int i = 0; i < edit.count; ++i) {
        const pugi::xml_node next = first.next_sibling();
        parent.remove_child(first);
        first = next;
    }
    return Edit::insert(edit.parent, edit.position, std::move(kept));
}

Edit applyAttributes(pugi::xml_node root, const Edit& edit)
{
    pugi::xml_node target = walk(root, edit.target);
    if (target.type() != pugi::node_element)
        notThere();
    QList<Edit::Attribute> old;
    old.reserve(edit.attributes.size());
    for (const Edit::Attribute& a : edit.attributes) {
        pugi::xml_attribute present = target.attribute(a.name.constData());
        old.prepend({a.name, present ? std::optional<QByteArray>(present.value()) : std::nullopt});
        if (!a.value) {
            target.remove_attribute(present);
            continue;
        }
        if (!present)
            present = target.append_attribute(a.name.constData());
        present.set_value(a.value->constData());
    }
    return Edit::setAttributes(edit.target, std::move(old));
}

} // namespace

Edit Edit::insert(Path parent, int position, std::shared_ptr<pugi::xml_document> nodes)
{
    Edit e;
    e.kind = Insert;
    e.parent = std::move(parent);
    e.position = position;
    e.nodes = std::move(nodes);
    return e;
}

Edit Edit::remove(Path parent, int position, int count)
{
    Edit e;
    e.kind = Remove;
    e.parent = std::move(parent);
    e.position = position;
    e.count = count;
    return e;
}

Edit Edit::setAttributes(Path target, QList<Attribute> attributes)
{
    Edit e;
    e.kind = SetAttributes;
    e.target = std::move(target);
    e.attributes = std::move(attributes);
    return e;
}

qsizetype Edit::heldBytes() const
{
    qsizetype bytes = (parent.size() + target.size()) * qsizetype(sizeof(int));
    for (const Attribute& a : attributes)
        bytes += attributeOverhead + a.name.size() + (a.value ? a.value->size() : 0);
    if (nodes)
        for (pugi::xml_node n : nodes->children())
            bytes += treeBytes(n);
    return bytes;
}

Edit apply(pugi::xml_node root, const Edit& edit)
{
    switch (edit.kind) {
    case Edit::Insert: return applyInsert(root, edit);
    case Edit::Remove: return applyRemove(root, edit);
    case Edit::SetAttributes: break;
    }
    return applyAttributes(root, edit);
}

Step apply(pugi::xml_node root, const Step& step)
{
    Step inverse;
    inverse.reserve(step.size());
    try {
        for (const Edit& edit : step)
            inverse.prepend(apply(root, edit));
    } catch (const DbError&) {
        for (const Edit& undo : std::as_const(inverse))
            apply(root, undo);
        throw;
    }
    return inverse;
}

qsizetype heldBytes(const Step& step)
{
    qsizetype bytes = 0;
    for (const Edit& edit : step)
        bytes += edit.heldBytes();
    return bytes;
}

} // namespace tarvo
