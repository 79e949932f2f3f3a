#pragma once

#include <pugixml.hpp>

namespace tarvo {

// Writes a document to writer exactly as pugixml's save(writer, "\t", format_default,
// encoding_utf8) does (the same escapes, indents, empty-element tags and the declaration added
// when the document has none), several times faster: the save of a large database spends most
// of its time serialising. The bytes reach writer in chunks of about a megabyte.
void writeXml(const pugi::xml_document& doc, pugi::xml_writer& writer);

} // namespace tarvo
