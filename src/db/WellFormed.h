#pragma once

#include "Refusal.h"

#include <cstddef>
#include <optional>
#include <pugixml.hpp>

namespace tarvo {

// The deepest nesting of elements a database file may have. The database needs six levels; a
// file nested far deeper is no database, costs every save time and space with the square of its
// depth, and overflows the stack when a command deletes such a branch.
inline constexpr int maxElementDepth = 16;

// What the parser lets through but XML forbids or a save could not write back as it was read, in
// two steps around the parser. Other faults of form are the parser's to find.
//
// On the UTF-8 text, before it is parsed: bytes that are not UTF-8, characters XML forbids, and
// references other than the five entities of XML and characters XML allows (the parser would
// keep them as text, and a save would write "&amp;me;").
std::optional<Refusal> checkText(const char* text, size_t size);

// On the parsed tree, before anything is built on it: nesting deeper than maxElementDepth, an
// attribute twice in one element, and a document type with declarations of its own (entities,
// attribute defaults), which the parser ignores. The tree's release is flat at any depth.
std::optional<Refusal> checkTree(pugi::xml_document& doc);

} // namespace tarvo
