/*
 * Settles which encoding a file's bytes are in and turns bytes of another encoding into UTF-8. The
 * name is sought in the leading byte patterns first, then in the XML declaration, with a UTF-8
 * byte order mark used to cross-check what is declared. An empty name without a refusal means the
 * bytes need no decoding; any other name is what decodeToUtf8 takes.
 */
#include "FileEncoding.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <cstring>

namespace tarvo {

namespace {

bool startsWith(const char* data, size_t size, const char* prefix, size_t length)
{
    return size >= length && std::memcmp(data, prefix, length) == 0;
}

} // namespace

std::optional<Refusal> foreignEncoding(const char* data, size_t size, QByteArray& encoding)
{
    // Cleared first, so that each early return below that sets no name means UTF-8 even when the
    // caller passes a used array.
    encoding.clear();
    // Byte order marks and the first "<?" of the wide encodings; UTF-32 before UTF-16, whose
    // little-endian mark begins UTF-32's.
    static const struct {
        const char* bytes;
        // Given apart because the patterns hold zero bytes, where strlen would stop: it would
        // count "<\0?\0" as 1, not 4.
        size_t length;
        const char* encoding;
    } wide[] = {
        {"\xff\xfe\0\0", 4, "UTF-32LE"}, {"\0\0\xfe\xff", 4, "UTF-32BE"}, {"\xff\xfe", 2, "UTF-16LE"},
        {"\xfe\xff", 2, "UTF-16BE"},     {"<\0\0\0", 4, "UTF-32LE"},      {"\0\0\0<", 4, "UTF-32BE"},
        {"<\0?\0", 4, "UTF-16LE"},       {"\0<\0?", 4, "UTF-16BE"},
    };
    for (const auto& w : wide) {
        if (startsWith(data, size, w.bytes, w.length)) {
            encoding = w.encoding;
            return std::nullopt;
        }
    }
    const bool utf8Mark = startsWith(data, size, "\xef\xbb\xbf", 3);
    // The mark is stepped over so that "<?xml" can be looked for at the very start.
    if (utf8Mark) {
        data += 3;
        size -= 3;
    }
    // The declaration is ASCII in every encoding it can name here; it ends within a few hundred
    // bytes.
    const QByteArray head = QByteArray::fromRawData(data, qsizetype(std::min<size_t>(size, 512)));
    if (!head.startsWith("<?xml"))
        return std::nullopt;
    // Cuts the search off at the declaration's end, so that an encoding="..." in later content is
    // not taken for it; -1 means no end was found, and all of head is searched.
    const qsizetype end = head.indexOf("?>");
    static const QRegularExpression declared(QStringLiteral(R"(^<\?xml\s[^>]*?\bencoding\s*=\s*(["'])([^"']*)\1)"));
    const QRegularExpressionMatch m = declared.match(QString::fromLatin1(head.left(end < 0 ? head.size() : end)));
    if (!m.hasMatch())
        return std::nullopt;
    const QString name = m.captured(2);
    const QString lower = name.toLower();
    if (lower == u"utf-8" || lower == u"utf8")
        return std::nullopt;
    if (utf8Mark)
        return Refusal{Refusal::NotXml,
                       QStringLiteral("its byte order mark says UTF-8, but it declares the encoding '%1'").arg(name)};
    // Anchored only at the start, so "utf-16le" matches too. Bytes that get here begin with a
    // single-byte "<?xml".
    static const QRegularExpression wideName(QStringLiteral("^(utf-?(16|32)|ucs-?[24])"));
    if (wideName.match(lower).hasMatch())
        return Refusal{Refusal::NotXml,
                       QStringLiteral("it declares the encoding '%1', but the declaration is written in single bytes, "
                                      "as it never is in that encoding")
                           .arg(name)};
    encoding = name.toLatin1();
    return std::nullopt;
}

std::optional<Refusal> decodeToUtf8(const char* data, size_t size, const QByteArray& encoding, QByteArray& utf8)
{
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid())
        return Refusal{Refusal::NotFaithful,
                       QStringLiteral("it declares the encoding '%1', which this program cannot read")
                           .arg(QString::fromLatin1(encoding))};
    // The conversion runs when the result becomes a QString; with auto here, hasError() would be
    // asked before any byte was decoded.
    const QString text = decoder.decode(QByteArrayView(data, qsizetype(size)));
    if (decoder.hasError())
        return Refusal{Refusal::NotXml,
                       QStringLiteral("it holds bytes that are not valid %1").arg(QString::fromLatin1(encoding))};
    utf8 = text.toUtf8();
    return std::nullopt;
}

} // namespace tarvo
