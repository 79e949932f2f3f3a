#include "Document.h"

#include "Error.h"
#include "FileEncoding.h"
#include "SaveFile.h"
#include "WellFormed.h"
#include "XmlWriter.h"
#include "platform/Files.h"

#include <QFile>
#include <cstring>
#include <exception>
#include <functional>
#include <utility>

namespace tarvo {

namespace {

// A document type naming an outside definition is kept, so a save writes it back.
constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments
                                | pugi::parse_pi | pugi::parse_doctype;

// Line and column (1-based, in characters) of a byte offset into UTF-8 text, for error messages.
std::pair<int, int> lineAndColumn(QByteArrayView bytes, qsizetype offset)
{
    int line = 1;
    int column = 1;
    for (qsizetype i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 1;
        } else if ((uchar(bytes[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}

DbError refusalError(const QString& name, const Refusal& refusal, QByteArrayView text)
{
    QString message = refusal.kind == Refusal::NotXml
                        ? QStringLiteral("The database file '%1' is not valid XML: %2")
                        : QStringLiteral("The database file '%1' is not opened, so that it stays as it is: %2");
    message = message.arg(name, refusal.reason);
    if (refusal.offset >= 0) {
        const auto [line, column] = lineAndColumn(text, refusal.offset);
        message += QStringLiteral(" (line %1, column %2)").arg(line).arg(column);
    }
    return DbError(message);
}

// A buffer from the parser's allocator, freed unless handed on to the parser.
class ParserBuffer {
public:
    explicit ParserBuffer(void* buffer) : m_buffer(buffer) {}
    ParserBuffer(ParserBuffer&& other) noexcept : m_buffer(other.release()) {}
    ParserBuffer& operator=(ParserBuffer&& other) noexcept
    {
        std::swap(m_buffer, other.m_buffer);
        return *this;
    }
    ~ParserBuffer()
    {
        if (m_buffer)
            pugi::get_memory_deallocation_function()(m_buffer);
    }
    static ParserBuffer copyOf(const QByteArray& bytes, const QString& nameForErrors)
    {
        void* buffer = pugi::get_memory_allocation_function()(size_t(bytes.size()) + 1);
        if (!buffer)
            throw DbError(QStringLiteral("Not enough memory to open '%1'").arg(nameForErrors));
        std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
        return ParserBuffer(buffer);
    }
    const char* chars() const { return static_cast<const char*>(m_buffer); }
    void* release() { return std::exchange(m_buffer, nullptr); }

private:
    void* m_buffer;
};

class BufferWriter : public pugi::xml_writer {
public:
    explicit BufferWriter(QByteArray& out) : m_out(out) {}
    void write(const void* data, size_t size) override
    {
        m_out.append(static_cast<const char*>(data), qsizetype(size));
    }

private:
    QByteArray& m_out;
};

// Gathers the serialiser's small chunks into large writes to the file. pugixml cannot pass an
// error on, so the first one is kept, later chunks are dropped, and finish() raises it.
class FileWriter : public pugi::xml_writer {
public:
    explicit FileWriter(CheckedFile& file) : m_file(file) { m_chunk.reserve(chunkSize); }
    void write(const void* data, size_t size) override
    {
        m_chunk.append(static_cast<const char*>(data), qsizetype(size));
        if (m_chunk.size() >= chunkSize)
            flush();
    }
    void finish()
    {
        flush();
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    static constexpr qsizetype chunkSize = 1 << 20;

    void flush()
    {
        if (!m_error) {
            try {
                m_file.write(m_chunk.constData(), m_chunk.size());
            } catch (const DbError&) {
                m_error = std::current_exception();
            }
        }
        m_chunk.resize(0); // keeps the capacity
    }

    CheckedFile& m_file;
    QByteArray m_chunk;
    std::exception_ptr m_error;
};

// Every saved file declares version 1.0 and UTF-8, whatever the parsed file declared: the bytes
// written are always UTF-8.
void declareUtf8(pugi::xml_document& doc)
{
    pugi::xml_node decl = doc.first_child();
    if (decl.type() != pugi::node_declaration)
        decl = doc.prepend_child(pugi::node_declaration);
    for (const char* name : {"version", "encoding"})
        if (!decl.attribute(name))
            decl.append_attribute(name);
    decl.attribute("version").set_value("1.0");
    decl.attribute("encoding").set_value("utf-8");
}

} // namespace

Document::Document() = default;
Document::~Document() = default;

void Document::open(const QString& path)
{
    opening([&] { return readAndParse(path); });
}

void Document::openBytes(const QByteArray& bytes, const QString& nameForErrors)
{
    opening([&] {
        return parseChecked(ParserBuffer::copyOf(bytes, nameForErrors).release(), size_t(bytes.size()), nameForErrors,
                            [&] { return bytes; });
    });
}

void Document::opening(const std::function<std::unique_ptr<pugi::xml_document>()>& parse)
{
    close();
    try {
        m_doc = parse();
        m_open = true;
    } catch (const DbError& e) {
        m_openError = e.message();
        throw;
    }
}

std::unique_ptr<pugi::xml_document> Document::readAndParse(const QString& path)
{
    QFile file;
    // Only a regular file: a FIFO or a device of that name would hang the start or never end.
    const QString refused = platform::openRegularFile(file, path);
    if (!refused.isEmpty())
        throw DbError(QStringLiteral("Cannot open the database file '%1': %2").arg(path, refused));
    // The file is read straight into the buffer the parser keeps, so that opening holds one copy
    // of the file in memory beside the tree, not three.
    const qint64 size = file.size();
    void* buffer = pugi::get_memory_allocation_function()(size_t(size) + 1);
    if (!buffer)
        throw DbError(QStringLiteral("Not enough memory to open '%1'").arg(path));
    ParserBuffer owned(buffer);
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file.read(static_cast<char*>(buffer) + done, size - done);
        if (n < 0)
            throw databaseUnreadable(path, file.errorString());
        if (n == 0)
            break;
        done += n;
    }
    // The parser changes its buffer in place: an error's line and column are counted on the file.
    return parseChecked(owned.release(), size_t(done), path, [&] {
        QFile again;
        return platform::openRegularFile(again, path).isEmpty() ? again.readAll() : QByteArray();
    });
}

std::unique_ptr<pugi::xml_document> Document::parseChecked(void* buffer, size_t size, const QString& nameForErrors,
                                                           const std::function<QByteArray()>& originalBytes)
{
    ParserBuffer text(buffer);
    std::function<QByteArray()> parsedBytes = originalBytes;
    // The parser is only ever given UTF-8; it would keep the bytes of an encoding it does not
    // know under the UTF-8 declaration of every save.
    QByteArray decoded;
    QByteArray encoding;
    if (const std::optional<Refusal> refusal = foreignEncoding(text.chars(), size, encoding))
        throw refusalError(nameForErrors, *refusal, {});
    if (!encoding.isEmpty()) {
        if (const std::optional<Refusal> refusal = decodeToUtf8(text.chars(), size, encoding, decoded))
            throw refusalError(nameForErrors, *refusal, {});
        text = ParserBuffer::copyOf(decoded, nameForErrors);
        size = size_t(decoded.size());
        parsedBytes = [&decoded] { return decoded; };
    }
    if (const std::optional<Refusal> refusal = checkText(text.chars(), size))
        throw refusalError(nameForErrors, *refusal, QByteArrayView(text.chars(), qsizetype(size)));

    auto doc = std::make_unique<pugi::xml_document>();
    // The document owns the buffer from here on, also when parsing fails.
    const pugi::xml_parse_result result =
        doc->load_buffer_inplace_own(text.release(), size, parseOptions, pugi::encoding_utf8);
    // A failed parse leaves a partial tree: only the result tells.
    if (!result) {
        const auto [line, column] = lineAndColumn(parsedBytes(), qsizetype(result.offset));
        throw DbError(QStringLiteral("The database file '%1' is not valid XML: %2 (line %3, column %4)")
                          .arg(nameForErrors, QString::fromUtf8(result.description()))
                          .arg(line)
                          .arg(column));
    }
    // The parser takes fragments; a database file has exactly one root element.
    int roots = 0;
    for (pugi::xml_node n = doc->first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element || n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            ++roots;
    if (roots != 1)
        throw DbError(QStringLiteral("The database file '%1' is not valid XML: %2")
                          .arg(nameForErrors, roots == 0 ? QStringLiteral("no root element")
                                                         : QStringLiteral("more than one root element or text outside it")));
    if (const std::optional<Refusal> refusal = checkTree(*doc))
        throw refusalError(nameForErrors, *refusal, parsedBytes());
    return doc;
}

void Document::checkOpen() const
{
    // A file that was refused stays refused: every later command names the reason again.
    if (!m_open)
        throw DbError(m_openError.isEmpty() ? QStringLiteral("The database document is not open")
                                            : QStringLiteral("The database document is not open: %1").arg(m_openError));
}

Node Document::root() const
{
    checkOpen();
    const pugi::xml_node root = m_doc->document_element();
    if (!root)
        throw DbError(QStringLiteral("The database document has no root element"));
    return Node(root);
}

void Document::write(pugi::xml_writer& writer)
{
    checkOpen();
    declareUtf8(*m_doc);
    writeXml(*m_doc, writer);
}

QByteArray Document::serialize()
{
    QByteArray out;
    BufferWriter writer(out);
    write(writer);
    return out;
}

void Document::save(const QString& path)
{
    checkOpen();
    // Streamed to the file in the serialiser's chunks: no second copy of the document in memory.
    CheckedFile file(path, CheckedFile::Atomic, QStringLiteral("Cannot save the database file"));
    FileWriter writer(file);
    write(writer);
    writer.finish();
    file.commit();
}

void Document::close()
{
    m_doc.reset();
    m_open = false;
    m_openError.clear();
}

} // namespace tarvo
