#include "Document.h"

#include "Error.h"
#include "SaveFile.h"
#include "platform/Files.h"

#include <QFile>
#include <cstring>
#include <exception>
#include <functional>

namespace tarvo {

namespace {

constexpr unsigned parseOptions =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;

// Line and column (1-based) of a byte offset, for the parser's error message.
std::pair<int, int> lineAndColumn(const QByteArray& bytes, qsizetype offset)
{
    int line = 1;
    int column = 1;
    for (qsizetype i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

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
    QFile file;
    // Only a regular file: a FIFO or a device of that name would hang the start or never end.
    const QString refused = platform::openRegularFile(file, path);
    if (!refused.isEmpty())
        throw DbError(QStringLiteral("Cannot open the database file '%1': %2").arg(path, refused));
    // The file is read straight into the buffer the parser keeps, so that opening holds one copy
    // of the file in memory beside the tree, not three.
    const qint64 size = file.size();
    char* buffer = static_cast<char*>(pugi::get_memory_allocation_function()(size_t(size) + 1));
    if (!buffer)
        throw DbError(QStringLiteral("Not enough memory to open '%1'").arg(path));
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file.read(buffer + done, size - done);
        if (n < 0) {
            pugi::get_memory_deallocation_function()(buffer);
            throw DbError(QStringLiteral("Cannot read the database file '%1': %2").arg(path, file.errorString()));
        }
        if (n == 0)
            break;
        done += n;
    }
    // The parser changes its buffer in place: an error's line and column are counted on the file.
    parseOwnBuffer(buffer, size_t(done), path, [&] {
        QFile again;
        return platform::openRegularFile(again, path).isEmpty() ? again.readAll() : QByteArray();
    });
}

void Document::openBytes(const QByteArray& bytes, const QString& nameForErrors)
{
    void* buffer = pugi::get_memory_allocation_function()(size_t(bytes.size()) + 1);
    if (!buffer)
        throw DbError(QStringLiteral("Not enough memory to open '%1'").arg(nameForErrors));
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    parseOwnBuffer(buffer, size_t(bytes.size()), nameForErrors, [&] { return bytes; });
}

void Document::parseOwnBuffer(void* buffer, size_t size, const QString& nameForErrors,
                              const std::function<QByteArray()>& originalBytes)
{
    close();
    auto doc = std::make_unique<pugi::xml_document>();
    // The document owns the buffer from here on, also when parsing fails.
    const pugi::xml_parse_result result = doc->load_buffer_inplace_own(buffer, size, parseOptions, pugi::encoding_auto);
    // A failed parse leaves a partial tree: only the result tells.
    if (!result) {
        const auto [line, column] = lineAndColumn(originalBytes(), qsizetype(result.offset));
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
    m_doc = std::move(doc);
    m_open = true;
}

Node Document::root() const
{
    if (!m_open)
        throw DbError(QStringLiteral("The database document is not open"));
    const pugi::xml_node root = m_doc->document_element();
    if (!root)
        throw DbError(QStringLiteral("The database document has no root element"));
    return Node(root);
}

void Document::write(pugi::xml_writer& writer)
{
    if (!m_open)
        throw DbError(QStringLiteral("The database document is not open"));
    declareUtf8(*m_doc);
    m_doc->save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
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
    if (!m_open)
        throw DbError(QStringLiteral("The database document is not open"));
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
}

} // namespace tarvo
