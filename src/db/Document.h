#pragma once

#include "Node.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

namespace tarvo {

// The XML document in memory: parsed from a file once, changed in place, written back whole.
class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Parses the file at path. On any failure the document stays closed, the file is not
    // touched, and the error names the file and the reason and place. A file is refused as well
    // when a save could not write it back as it was read (see WellFormed.h); one in another
    // encoding than UTF-8 is decoded. Until the next open, every use of a refused document
    // raises the same error, so that nothing writes over the file.
    void open(const QString& path);
    // Parses bytes already in memory (used by open and by the fuzz targets).
    void openBytes(const QByteArray& bytes, const QString& nameForErrors);
    bool isOpen() const { return m_open; }
    // The document element, whatever its name.
    Node root() const;
    // Serialises the whole document and replaces the file at path through a temporary file, so
    // that a failed or interrupted save leaves the old file whole.
    void save(const QString& path);
    // Saves as save() does unless the file at path already holds exactly the bytes a save would
    // write: then the file is left as it is. Returns whether the file was written. When it is,
    // beforeReplacing (if given) runs once the new bytes are all written, just before they take
    // the old file's place.
    bool saveIfChanged(const QString& path, const std::function<void()>& beforeReplacing = {});
    // Whether the file at path holds exactly the bytes a save would write: saveIfChanged would
    // leave it as it is.
    bool writesSameAs(const QString& path);
    // The bytes a save writes.
    QByteArray serialize();
    // Releases the document without writing it.
    void close();
    // Exchanges the contents of two documents (a document re-read from its file takes the
    // place of the one in use).
    void swap(Document& other) noexcept
    {
        std::swap(m_doc, other.m_doc);
        std::swap(m_open, other.m_open);
        std::swap(m_openError, other.m_openError);
    }

private:
    // Closes, then keeps what parse builds, or the error it raised.
    void opening(const std::function<std::unique_ptr<pugi::xml_document>()>& parse);
    static std::unique_ptr<pugi::xml_document> readAndParse(const QString& path);
    // Parses a buffer from pugixml's allocator, which the parser then owns.
    static std::unique_ptr<pugi::xml_document> parseChecked(void* buffer, size_t size, const QString& nameForErrors,
                                                            const std::function<QByteArray()>& originalBytes);
    void checkOpen() const;
    void write(pugi::xml_writer& writer);

    std::unique_ptr<pugi::xml_document> m_doc;
    bool m_open = false;
    QString m_openError;
};

} // namespace tarvo
