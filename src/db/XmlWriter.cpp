#include "XmlWriter.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tarvo {

namespace {

constexpr size_t chunkSize = 1 << 20;
constexpr size_t minPiecesForThreads = 8;

// The characters that text and attribute values write as references, as pugixml picks them:
// control characters (in text all but tab, line feed and carriage return), '&' and '<'; '>' in
// text only, '"' in attribute values only. The terminating zero is in both, so a scan stops there.
enum : unsigned char { InText = 1, InAttribute = 2 };
constexpr std::array<unsigned char, 256> specials = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 32; ++c)
        table[size_t(c)] = (c == '\t' || c == '\n' || c == '\r') ? InAttribute : InText | InAttribute;
    table['&'] = table['<'] = InText | InAttribute;
    table['>'] = InText;
    table['"'] = InAttribute;
    return table;
}();

// pugixml hands out one shared empty text for a name or value that was never set, and writes
// such a name as ":anonymous" and leaves out the space before such a value; a value set to ""
// is unset again, so only these pointers tell the two apart.
const char* const unsetName = pugi::xml_node().name();
const char* const unsetValue = pugi::xml_node().value();
const char* const unsetAttributeName = pugi::xml_attribute().name();

const char* nameOf(const pugi::xml_node& node)
{
    const char* name = node.name();
    return name == unsetName ? ":anonymous" : name;
}

const char* nameOf(const pugi::xml_attribute& attribute)
{
    const char* name = attribute.name();
    return name == unsetAttributeName ? ":anonymous" : name;
}

// Gathers the output in one chunk handed to the writer whenever it is full.
class Output {
public:
    explicit Output(pugi::xml_writer& sink, size_t chunk = chunkSize)
        : m_sink(sink), m_buffer(new char[chunk]), m_chunk(chunk)
    {
        m_at = m_buffer.get();
        m_end = m_at + chunk;
    }

    // The bytes written so far.
    size_t size() const { return m_flushed + size_t(m_at - m_buffer.get()); }

    void put(char c)
    {
        if (m_at == m_end)
            flush();
        *m_at++ = c;
    }

    void put(const char* text, size_t size)
    {
        if (size > size_t(m_end - m_at)) {
            flush();
            if (size > m_chunk) {
                m_sink.write(text, size);
                m_flushed += size;
                return;
            }
        }
        std::memcpy(m_at, text, size);
        m_at += size;
    }

    template <size_t N>
    void put(const char (&literal)[N])
    {
        put(literal, N - 1);
    }

    void put(const char* text) { put(text, std::strlen(text)); }

    // Text with the characters special to kind written as references.
    void escaped(const char* text, unsigned char kind)
    {
        for (;;) {
            const char* run = text;
            while (!(specials[uchar(*text)] & kind))
                ++text;
            put(run, size_t(text - run));
            const char c = *text++;
            switch (c) {
            case 0:
                return;
            case '&':
                put("&amp;");
                break;
            case '<':
                put("&lt;");
                break;
            case '>':
                put("&gt;");
                break;
            case '"':
                put("&quot;");
                break;
            default: {
                const char reference[] = {'&', '#', char('0' + c / 10), char('0' + c % 10), ';'};
                put(reference, sizeof reference);
            }
            }
        }
    }

    void indent(unsigned depth)
    {
        static constexpr char tabs[] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
        while (depth > 0) {
            const unsigned n = std::min<unsigned>(depth, sizeof tabs - 1);
            put(tabs, n);
            depth -= n;
        }
    }

    void flush()
    {
        const size_t pending = size_t(m_at - m_buffer.get());
        if (pending > 0)
            m_sink.write(m_buffer.get(), pending);
        m_flushed += pending;
        m_at = m_buffer.get();
    }

private:
    using uchar = unsigned char;

    pugi::xml_writer& m_sink;
    std::unique_ptr<char[]> m_buffer;
    size_t m_chunk;
    size_t m_flushed = 0;
    char* m_at;
    char* m_end;
};

void writeAttributes(Output& out, const pugi::xml_node& node)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        out.put(' ');
        out.put(nameOf(a));
        out.put("=\"");
        out.escaped(a.value(), InAttribute);
        out.put('"');
    }
}

// Text between sections: a "]]>" inside is split over two sections.
void writeCdata(Output& out, const char* text)
{
    do {
        out.put("<![CDATA[");
        const char* run = text;
        while (*text && !(text[0] == ']' && text[1] == ']' && text[2] == '>'))
            ++text;
        if (*text)
            text += 2;
        out.put(run, size_t(text - run));
        out.put("]]>");
    } while (*text);
}

// A "--" or a final "-" inside a comment gets a space after its dash.
void writeComment(Output& out, const char* text)
{
    out.put("<!--");
    while (*text) {
        const char* run = text;
        while (*text && !(text[0] == '-' && (text[1] == '-' || text[1] == 0)))
            ++text;
        out.put(run, size_t(text - run));
        if (*text) {
            out.put("- ");
            ++text;
        }
    }
    out.put("-->");
}

// A "?>" inside an instruction is written "? >".
void writeInstructionValue(Output& out, const char* text)
{
    while (*text) {
        const char* run = text;
        while (*text && !(text[0] == '?' && text[1] == '>'))
            ++text;
        out.put(run, size_t(text - run));
        if (*text) {
            out.put("? >");
            text += 2;
        }
    }
}

// The nodes without children of their own.
void writeSimple(Output& out, const pugi::xml_node& node)
{
    switch (node.type()) {
    case pugi::node_pcdata:
        out.escaped(node.value(), InText);
        break;
    case pugi::node_cdata:
        writeCdata(out, node.value());
        break;
    case pugi::node_comment:
        writeComment(out, node.value());
        break;
    case pugi::node_pi:
        out.put("<?");
        out.put(nameOf(node));
        if (node.value() != unsetValue) {
            out.put(' ');
            writeInstructionValue(out, node.value());
        }
        out.put("?>");
        break;
    case pugi::node_declaration:
        out.put("<?");
        out.put(nameOf(node));
        writeAttributes(out, node);
        out.put("?>");
        break;
    case pugi::node_doctype:
        out.put("<!DOCTYPE");
        if (node.value() != unsetValue) {
            out.put(' ');
            out.put(node.value());
        }
        out.put('>');
        break;
    default:
        break;
    }
}

// An element's start tag, or all of it when it has no children; true when its children follow.
bool writeStart(Output& out, const pugi::xml_node& node)
{
    const char* name = nameOf(node);
    out.put('<');
    out.put(name);
    writeAttributes(out, node);
    const bool hasValue = node.value() != unsetValue;
    const bool hasChildren = bool(node.first_child());
    if (!hasValue) {
        if (!hasChildren) {
            out.put(" />");
            return false;
        }
        out.put('>');
        return true;
    }
    out.put('>');
    out.escaped(node.value(), InText);
    if (hasChildren)
        return true;
    out.put("</");
    out.put(name);
    out.put('>');
    return false;
}

enum : unsigned { NewLine = 1, Indent = 2 };

class Plan;

// The walk of pugixml's indenting writer over root and everything below it, root at depth and
// after what layout asks for: every node but text starts on a line of its own, indented by its
// depth, except right after text (mixed content stays on one line). The layout after root is
// returned; a plan takes the elements it defers instead of their bytes.
unsigned writeTree(Output& out, const pugi::xml_node& root, unsigned depth, unsigned layout, Plan* plan = nullptr);

// The elements four levels below the document element are written apart, on threads of their own:
// in a database these are the statements (below the database, the user table, a user and a card),
// each with its transactions, so that a large file is written by several cores. Runs of
// neighbouring elements make one piece of work, small enough that the pieces written ahead of the
// output add little to the memory a save needs.
constexpr unsigned pieceDepth = 4;
constexpr int elementsPerPiece = 4;

struct Piece {
    pugi::xml_node first;
    int count = 0;
    unsigned layout = 0; // before the first element
    size_t at = 0;       // where it goes among the other bytes
    std::string bytes;
};

class StringSink : public pugi::xml_writer {
public:
    explicit StringSink(std::string& out) : m_out(out) {}
    void write(const void* data, size_t size) override { m_out.append(static_cast<const char*>(data), size); }

private:
    std::string& m_out;
};

void writePiece(Piece& piece)
{
    StringSink sink(piece.bytes);
    Output out(sink, 1 << 16);
    unsigned layout = piece.layout;
    pugi::xml_node node = piece.first;
    for (int i = 0; i < piece.count; ++i, node = node.next_sibling())
        layout = writeTree(out, node, pieceDepth, layout);
    out.flush();
}

// The bytes between the pieces, and the pieces, in the order of the document.
class Plan {
public:
    explicit Plan(const Output& out) : m_out(out) {}

    void defer(const pugi::xml_node& element, unsigned layout)
    {
        // Neighbours have nothing written between them.
        if (!m_pieces.empty()) {
            Piece& last = m_pieces.back();
            if (last.count < elementsPerPiece && m_last.next_sibling() == element) {
                ++last.count;
                m_last = element;
                return;
            }
        }
        m_pieces.push_back({element, 1, layout, m_out.size(), {}});
        m_last = element;
    }

    std::vector<Piece>& pieces() { return m_pieces; }

private:
    const Output& m_out;
    std::vector<Piece> m_pieces;
    pugi::xml_node m_last;
};

unsigned writeTree(Output& out, const pugi::xml_node& root, unsigned depth, unsigned layout, Plan* plan)
{
    pugi::xml_node node = root;
    do {
        const pugi::xml_node_type type = node.type();
        if (plan && type == pugi::node_element && depth == pieceDepth) {
            plan->defer(node, layout);
            layout = NewLine | Indent;
        } else if (type == pugi::node_pcdata || type == pugi::node_cdata) {
            writeSimple(out, node);
            layout = 0;
        } else {
            if (layout & NewLine)
                out.put('\n');
            if (layout & Indent)
                out.indent(depth);
            if (type == pugi::node_element) {
                layout = NewLine | Indent;
                if (writeStart(out, node)) {
                    if (node.value() != unsetValue)
                        layout = 0;
                    node = node.first_child();
                    ++depth;
                    continue;
                }
            } else if (type == pugi::node_document) {
                layout = Indent;
                if (node.first_child()) {
                    node = node.first_child();
                    continue;
                }
            } else {
                writeSimple(out, node);
                layout = NewLine | Indent;
            }
        }
        while (node != root) {
            if (const pugi::xml_node next = node.next_sibling()) {
                node = next;
                break;
            }
            node = node.parent();
            if (node.type() == pugi::node_element) {
                --depth;
                if (layout & NewLine)
                    out.put('\n');
                if (layout & Indent)
                    out.indent(depth);
                out.put("</");
                out.put(nameOf(node));
                out.put('>');
                layout = NewLine | Indent;
            }
        }
    } while (node != root);
    return layout;
}

// Writes the pieces on worker threads, a bounded number ahead of the one the caller waits for,
// so that at most that many are held in memory at once.
class Workers {
public:
    explicit Workers(std::vector<Piece>& pieces) : m_pieces(pieces)
    {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const size_t threads = std::min<size_t>({maxThreads, cores, pieces.size()});
        m_ready.assign(pieces.size(), false);
        m_failed.resize(pieces.size());
        m_window = 2 * threads;
        for (size_t i = 0; i < threads; ++i)
            m_threads.emplace_back([this] { work(); });
    }

    ~Workers()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }

    // Waits until piece i is written; its error, if writing it failed, is raised.
    void await(size_t i)
    {
        std::unique_lock lock(m_mutex);
        // One more piece may be started: one idle worker is enough (waking all of them for every
        // piece costs more than the pieces).
        m_waitedFor = i;
        if (m_idle > 0)
            m_wake.notify_one();
        m_done.wait(lock, [&] { return bool(m_ready[i]); });
        if (m_failed[i])
            std::rethrow_exception(m_failed[i]);
    }

private:
    static constexpr size_t maxThreads = 8;

    void work()
    {
        for (;;) {
            size_t i = 0;
            {
                std::unique_lock lock(m_mutex);
                ++m_idle;
                m_wake.wait(lock, [&] { return m_stop || (m_next < m_pieces.size() && m_next < m_waitedFor + m_window); });
                --m_idle;
                if (m_stop)
                    return;
                i = m_next++;
            }
            std::exception_ptr failed;
            try {
                writePiece(m_pieces[i]);
            } catch (...) {
                failed = std::current_exception();
            }
            bool awaited = false;
            {
                const std::lock_guard lock(m_mutex);
                m_ready[i] = true;
                m_failed[i] = failed;
                awaited = i == m_waitedFor;
            }
            if (awaited)
                m_done.notify_one();
        }
    }

    std::vector<Piece>& m_pieces;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<char> m_ready;
    std::vector<std::exception_ptr> m_failed;
    size_t m_next = 0;
    size_t m_waitedFor = 0;
    size_t m_window = 0;
    size_t m_idle = 0; // workers waiting for a piece to start
    bool m_stop = false;
};

bool hasDeclaration(const pugi::xml_document& doc)
{
    for (pugi::xml_node child = doc.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_declaration)
            return true;
        if (child.type() == pugi::node_element)
            return false;
    }
    return false;
}

} // namespace

void writeXml(const pugi::xml_document& doc, pugi::xml_writer& writer)
{
    // First everything but the pieces, which are then written apart and put in their places.
    std::string between;
    StringSink betweenSink(between);
    Output planned(betweenSink);
    if (!hasDeclaration(doc))
        planned.put("<?xml version=\"1.0\"?>\n");
    Plan plan(planned);
    if (writeTree(planned, doc, 0, Indent, &plan) & NewLine)
        planned.put('\n');
    planned.flush();

    std::vector<Piece>& pieces = plan.pieces();
    // A few pieces are not worth the threads.
    std::optional<Workers> workers;
    if (pieces.size() >= minPiecesForThreads)
        workers.emplace(pieces);
    Output out(writer);
    size_t done = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        out.put(between.data() + done, pieces[i].at - done);
        done = pieces[i].at;
        if (workers)
            workers->await(i);
        else
            writePiece(pieces[i]);
        // Handed on as it is: the bytes are copied once less.
        out.flush();
        writer.write(pieces[i].bytes.data(), pieces[i].bytes.size());
        std::string().swap(pieces[i].bytes);
    }
    out.put(between.data() + done, between.size() - done);
    out.flush();
}

} // namespace tarvo
