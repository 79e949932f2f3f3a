#include "WellFormed.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace tarvo {

namespace {

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// A block of bytes at once, without branches so that the compiler can use vector instructions:
// true when all of them are printable ASCII, tab, line feed or carriage return, the bulk of a
// database file.
constexpr size_t blockSize = 64;
bool plainAsciiBlock(const unsigned char* s)
{
    // As signed bytes, everything from 0x80 up is negative, so one comparison finds both the
    // control characters and the start of every multi-byte character.
    unsigned char bad = 0;
    for (size_t k = 0; k < blockSize; ++k) {
        const auto c = static_cast<signed char>(s[k]);
        bad |= static_cast<unsigned char>((c < 0x20) & (c != '\t') & (c != '\n') & (c != '\r'));
    }
    return bad == 0;
}

// The first byte that is not strict UTF-8 or encodes a character XML forbids; size when none.
size_t firstBadCharacter(const unsigned char* s, size_t size, bool& notUtf8)
{
    size_t i = 0;
    while (i < size) {
        if (size - i >= blockSize && plainAsciiBlock(s + i)) {
            i += blockSize;
            continue;
        }
        const unsigned char b = s[i];
        if (b < 0x80) {
            if (b >= 0x20 || b == '\t' || b == '\n' || b == '\r') {
                ++i;
                continue;
            }
            notUtf8 = false;
            return i;
        }
        const int length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        if (length == 0 || size - i < size_t(length)) {
            notUtf8 = true;
            return i;
        }
        char32_t c = b & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                notUtf8 = true;
                return i;
            }
            c = (c << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < least[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            notUtf8 = true;
            return i;
        }
        if (!isXmlChar(c)) {
            notUtf8 = false;
            return i;
        }
        i += size_t(length);
    }
    return size;
}

const char* find(const char* from, const char* end, char c)
{
    const void* at = from < end ? std::memchr(from, c, size_t(end - from)) : nullptr;
    return at ? static_cast<const char*>(at) : end;
}

// The reference that begins with the '&' at at: why it is refused, or nothing for one of the five
// entities of XML or a character XML allows. next is set past it.
std::optional<QString> badReference(const char* at, const char* end, const char*& next)
{
    // A reference runs to its ';' over a name, or '#' and digits, of any length.
    const auto inReference = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-'
            || c == '_' || c == ':' || (uchar(c) & 0x80);
    };
    const char* semicolon = at + 1;
    if (semicolon < end && *semicolon == '#')
        ++semicolon;
    while (semicolon < end && inReference(*semicolon))
        ++semicolon;
    next = at + 1;
    if (semicolon == end || *semicolon != ';')
        return QStringLiteral("an '&' that begins no reference");
    next = semicolon + 1;
    const std::string_view name(at + 1, size_t(semicolon - at - 1));
    if (name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot")
        return std::nullopt;
    const auto shown = [&] { return QString::fromUtf8(at, semicolon + 1 - at); };
    if (name.size() < 2 || name[0] != '#')
        return QStringLiteral("the entity reference '%1' is declared nowhere").arg(shown());
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    char32_t value = 0;
    bool ok = !digits.empty();
    for (char d : digits) {
        const int v = d >= '0' && d <= '9'            ? d - '0'
                    : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                    : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                  : -1;
        ok = ok && v >= 0 && value <= 0x10FFFF;
        value = ok ? value * (hex ? 16 : 10) + char32_t(v) : value;
    }
    if (!ok || !isXmlChar(value))
        return QStringLiteral("the character reference '%1' names a character XML forbids").arg(shown());
    return std::nullopt;
}

std::optional<Refusal> firstBadReferenceInContext(const char* from, const char* end, const char* begin);

QString ownDeclarations()
{
    return QStringLiteral("its document type declares entities or attributes of its own");
}

// A document type comes before any text or attribute: a reference that looked wrong lies within
// it or behind it. Declarations of its own are refused as checkTree refuses them; without any, the
// search goes on behind it.
std::optional<Refusal> doctypeDeclarations(const char* doctype, const char* end, const char* begin)
{
    for (const char* p = doctype; p < end; ++p) {
        if (*p == '"' || *p == '\'')
            p = find(p + 1, end, *p);
        else if (*p == '[')
            return Refusal{Refusal::NotFaithful, ownDeclarations(), doctype - begin};
        else if (*p == '>')
            return firstBadReferenceInContext(p + 1, end, begin);
    }
    return std::nullopt;
}

// The first reference refused where references count: in text and attribute values, not in
// comments, CDATA sections, processing instructions or a document type. Only asked when a
// reference looked wrong, so it may walk the markup slowly.
std::optional<Refusal> firstBadReferenceInContext(const char* from, const char* end, const char* begin)
{
    const char* p = from;
    char quote = 0; // inside a start tag: the quote of the attribute value being read
    bool inTag = false;
    while (p < end) {
        const std::string_view rest(p, size_t(end - p));
        const char c = *p;
        if (c == '&' && (!inTag || quote)) {
            const char* next = nullptr;
            if (const std::optional<QString> reason = badReference(p, end, next))
                return Refusal{Refusal::NotXml, *reason, p - begin};
            p = next;
            continue;
        }
        if (inTag) {
            if (quote ? c == quote : (c == '"' || c == '\''))
                quote = quote ? 0 : c;
            else if (!quote && c == '>')
                inTag = false;
            ++p;
            continue;
        }
        if (c != '<') {
            ++p;
            continue;
        }
        std::string_view close;
        if (rest.starts_with("<!--"))
            close = "-->";
        else if (rest.starts_with("<![CDATA["))
            close = "]]>";
        else if (rest.starts_with("<?"))
            close = "?>";
        else if (rest.starts_with("<!DOCTYPE"))
            return doctypeDeclarations(p, end, begin);
        if (close.empty()) {
            inTag = true;
            ++p;
            continue;
        }
        const size_t at = rest.find(close, 2);
        p = at == std::string_view::npos ? end : p + at + close.size();
    }
    return std::nullopt;
}

// A refusal found on the tree, placed where the node stands in the parsed text (an element at
// its '<', not at its name).
Refusal placed(const pugi::xml_node& node, Refusal::Kind kind, const QString& reason)
{
    const qsizetype offset = qsizetype(node.offset_debug());
    return Refusal{kind, reason, node.type() == pugi::node_element && offset > 0 ? offset - 1 : offset};
}

bool sameName(const char* a, const char* b)
{
    // Names of one element mostly differ in their first two characters: no call for those.
    return a[0] == b[0] && (a[0] == '\0' || (a[1] == b[1] && std::strcmp(a, b) == 0));
}

std::optional<Refusal> duplicateAttribute(const pugi::xml_node& element, std::vector<const char*>& names)
{
    names.clear();
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
        names.push_back(a.name());
    const char* twice = nullptr;
    if (names.size() <= 8) {
        for (size_t i = 1; i < names.size() && !twice; ++i)
            for (size_t j = 0; j < i && !twice; ++j)
                twice = sameName(names[i], names[j]) ? names[i] : nullptr;
    } else {
        std::sort(names.begin(), names.end(), [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
        const auto first = std::adjacent_find(names.begin(), names.end(), sameName);
        twice = first == names.end() ? nullptr : *first;
    }
    if (!twice)
        return std::nullopt;
    return placed(element, Refusal::NotXml,
              QStringLiteral("the attribute '%1' appears twice in one element").arg(QString::fromUtf8(twice)));
}

// Visits every node without recursion, whatever the depth; stops at the first refusal.
class TreeCheck : public pugi::xml_tree_walker {
public:
    bool for_each(pugi::xml_node& n) override
    {
        if (n.type() == pugi::node_element) {
            // depth() counts from 0 at the document's own children.
            if (depth() + 1 > maxElementDepth)
                refusal = placed(n, Refusal::NotFaithful,
                             QStringLiteral("its elements nest deeper than %1 levels").arg(maxElementDepth));
            else
                refusal = duplicateAttribute(n, m_names);
        } else if (n.type() == pugi::node_doctype && std::strchr(n.value(), '[')) {
            refusal = placed(n, Refusal::NotFaithful, ownDeclarations());
        }
        return !refusal;
    }

    std::optional<Refusal> refusal;

private:
    std::vector<const char*> m_names;
};

} // namespace

std::optional<Refusal> checkText(const char* text, size_t size)
{
    bool notUtf8 = false;
    const size_t bad = firstBadCharacter(reinterpret_cast<const unsigned char*>(text), size, notUtf8);
    if (bad < size)
        return Refusal{Refusal::NotXml,
                       notUtf8 ? QStringLiteral("it holds bytes that are not UTF-8, and declares no other encoding")
                               : QStringLiteral("it holds a character XML forbids"),
                       qsizetype(bad)};
    // Every reference is looked at out of context first; only one that looks wrong makes the
    // markup around it count.
    const char* end = text + size;
    for (const char* amp = find(text, end, '&'); amp != end;) {
        const char* next = nullptr;
        if (badReference(amp, end, next))
            return firstBadReferenceInContext(text, end, text);
        amp = find(next, end, '&');
    }
    return std::nullopt;
}

std::optional<Refusal> checkTree(pugi::xml_document& doc)
{
    TreeCheck check;
    doc.traverse(check);
    return check.refusal;
}

} // namespace tarvo
