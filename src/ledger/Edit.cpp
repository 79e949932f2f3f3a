/*
 * Changes a pugixml document through small reversible edits and gives back, for each edit applied,
 * the one that reverses it. The factories make an edit, and apply() picks the routine for its
 * kind, which walks the path to a live node, checks what it finds, makes the change and builds the
 * inverse. A Step runs its edits in order and collects their inverses back to front. A failure is
 * raised as DbError once the work already done has been taken back. heldBytes() estimates what an
 * inverse costs to keep, for the bound of the history.
 */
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

// pugixml copies what memory allows and says nothing of the rest: a node, attribute or text
// it could not get memory for is left out or left empty. A copy is only kept when it is whole.
bool sameTree(pugi::xml_node a, pugi::xml_node b)
{
    // pugixml returns an empty string, not null, for a node without a name or value, so strcmp
    // needs no null check.
    if (a.type() != b.type() || std::strcmp(a.name(), b.name()) != 0 || std::strcmp(a.value(), b.value()) != 0)
        return false;
    pugi::xml_attribute x = a.first_attribute();
    pugi::xml_attribute y = b.first_attribute();
    for (; x && y; x = x.next_attribute(), y = y.next_attribute())
        if (std::strcmp(x.name(), y.name()) != 0 || std::strcmp(x.value(), y.value()) != 0)
            return false;
    // One list ended before the other, so the copy lacks an attribute.
    if (x || y)
        return false;
    pugi::xml_node c = a.first_child();
    pugi::xml_node d = b.first_child();
    for (; c && d; c = c.next_sibling(), d = d.next_sibling())
        if (!sameTree(c, d))
            return false;
    return !c && !d;
}

// Copies source under parent, before `before` or behind the last child when it is null; raises
// DbError, with nothing added, when memory runs out on the way.
pugi::xml_node copyWhole(pugi::xml_node parent, pugi::xml_node source, pugi::xml_node before)
{
    const pugi::xml_node copy = before ? parent.insert_copy_before(source, before) : parent.append_copy(source);
    // A null handle means that not even the top node was made, so nothing has to be removed; a
    // partial copy is removed below before the error is raised.
    if (!copy)
        documentOutOfMemory();
    if (!sameTree(source, copy)) {
        parent.remove_child(copy);
        documentOutOfMemory();
    }
    return copy;
}

// Gives a null node for a negative position and for one past the end, so callers test the node.
// The cost grows with the position, as siblings are a linked list.
pugi::xml_node childAt(pugi::xml_node parent, int position)
{
    if (position < 0)
        return {};
    pugi::xml_node c = parent.first_child();
    for (int i = 0; c && i < position; ++i)
        c = c.next_sibling();
    return c;
}

// An empty path gives root itself; {0, 2} gives the third child of root's first child.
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

// An estimate, taken recursively: an element `Card` with the single attribute `Id="7"` counts 64 +
// 4 + 0 for the node and 48 + 2 + 1 for the attribute, 119 in all.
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
    // Finding no node is right only for an append, where the position equals the number of
    // children: with 3 children, position 3 appends, while 4 or -1 is refused.
    if (!before) {
        int count = 0;
        for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
            ++count;
        if (count != edit.position)
            notThere();
    }
    QList<pugi::xml_node> inserted;
    try {
        // `before` stays the same node throughout, so each copy lands behind the previous one and
        // the held order is kept.
        for (pugi::xml_node n : edit.nodes->children())
            inserted.append(copyWhole(parent, n, before));
    } catch (const DbError&) {
        // copyWhole() has removed the copy that failed; these are the whole ones made before it.
        for (pugi::xml_node n : std::as_const(inserted))
            parent.remove_child(n);
        throw;
    }
    return Edit::remove(edit.parent, edit.position, int(inserted.size()));
}

Edit applyRemove(pugi::xml_node root, const Edit& edit)
{
    pugi::xml_node parent = walk(root, edit.parent);
    pugi::xml_node first = childAt(parent, edit.position);
    pugi::xml_node n = first;
    // The full range is checked before anything changes, so a count that reaches past the last
    // child leaves the document as it was.
    for (int i = 0; i < edit.count; ++i, n = n.next_sibling())
        if (!n)
            notThere();
    auto kept = std::make_shared<pugi::xml_document>();
    n = first;
    // All copies are made before the first removal: when memory runs out here, only `kept` is
    // lost.
    for (int i = 0; i < edit.count; ++i, n = n.next_sibling())
        copyWhole(*kept, n, {});
    for (int i = 0; i < edit.count; ++i) {
        // The next sibling is read first, because remove_child() destroys the node `first` refers
        // to.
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
    // Each new value goes into an attribute of its own beside the one it replaces, and the old
    // ones are only removed once every new one is in: taking attributes out needs no memory, so
    // running out of it on the way leaves the element as it was.
    QList<Edit::Attribute> old;
    old.reserve(edit.attributes.size());
    QList<pugi::xml_attribute> added;
    QList<pugi::xml_attribute> replaced;
    try {
        for (const Edit::Attribute& a : edit.attributes) {
            const pugi::xml_attribute present = target.attribute(a.name.constData());
            // Prepending gives the inverse its reverse order. An absent value is noted as nullopt,
            // so that applying the inverse removes the attribute again.
            old.prepend({a.name, present ? std::optional<QByteArray>(present.value()) : std::nullopt});
            if (present)
                replaced.append(present);
            if (!a.value)
                continue;
            // Placed beside the old attribute, the new one takes over its place in the order when
            // the old one goes.
            pugi::xml_attribute fresh = present ? target.insert_attribute_after(a.name.constData(), present)
                                                      : target.append_attribute(a.name.constData());
            if (!fresh)
                documentOutOfMemory();
            // Listed before its value is set, so that a failing set_value() still gets the
            // attribute removed.
            added.append(fresh);
            if (!fresh.set_value(a.value->constData()))
                documentOutOfMemory();
        }
    } catch (const DbError&) {
        for (const pugi::xml_attribute& a : std::as_const(added))
            target.remove_attribute(a);
        throw;
    }
    for (const pugi::xml_attribute& a : std::as_const(replaced))
        target.remove_attribute(a);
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
        // `inverse` holds just the edits that went through, already in the order that undoes them.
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
