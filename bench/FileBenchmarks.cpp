/*
 * Registers timings of file work on one database: plain system calls and bare pugixml as the
 * floor, then Document's own open and save. The floor helpers throw on failure, while failures
 * inside the measured loops mark the run as skipped with an error. Writes go to floor.xml and
 * saved.xml beside the database, so the file that the reading figures use stays as generated. The
 * lambdas capture copies, so they do not depend on the Case passed in.
 */
#include "FileBenchmarks.h"

#include "Registration.h"
#include "db/Document.h"
#include "db/FileStamp.h"
#include "platform/Files.h"

#include <QFile>
#include <cstdlib>
#include <fcntl.h>
#include <pugixml.hpp>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvo::bench {

namespace {

// The whole file into a buffer from the given allocator, the least any reader must do.
char* readAllBytes(const QByteArray& path, size_t& size, void* (*allocate)(size_t))
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0)
        throw std::runtime_error("cannot read " + path.toStdString());
    size = size_t(st.st_size);
    // The caller owns the buffer and must free it in the way that matches the allocator passed in.
    // The extra byte means that even an empty file asks for memory.
    char* buffer = static_cast<char*>(allocate(size + 1));
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        // A read may deliver less than asked, hence the loop. A result of 0 before the full size
        // means the file has become shorter, and going on would loop for ever.
        if (n <= 0)
            throw std::runtime_error("cannot read " + path.toStdString());
        done += size_t(n);
    }
    ::close(fd);
    return buffer;
}

void writeSyncRename(const QByteArray& path, const QByteArray& bytes)
{
    const QByteArray temporary = path + ".floor";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot write " + temporary.toStdString());
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            throw std::runtime_error("cannot write " + temporary.toStdString());
        done += n;
    }
    // The order matters: the bytes are synced before the rename, so the final name does not come
    // to stand for contents that are not yet on disk. Each step runs only if the one before it
    // succeeded.
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.constData(), path.constData()) != 0)
        throw std::runtime_error("cannot sync or rename " + temporary.toStdString());
}

} // namespace

void registerFileBenchmarks(const Case& c)
{
    const QByteArray path = QFile::encodeName(c.dbFile);
    const QByteArray floorTarget = QFile::encodeName(c.folder + QStringLiteral("/floor.xml"));

    registerFigure(c, "floor_read", [path](benchmark::State& state) {
        for (auto _ : state) {
            size_t size = 0;
            char* buffer = readAllBytes(path, size, std::malloc);
            benchmark::DoNotOptimize(buffer);
            std::free(buffer);
        }
    });
    registerFigure(c, "floor_read_parse", [path](benchmark::State& state) {
        pugi::xml_document doc;
        for (auto _ : state) {
            size_t size = 0;
            // load_buffer_inplace_own takes the buffer over and frees it with pugixml's own
            // function, so it has to come from pugixml's allocator and is not freed here. Each
            // load also discards the tree of the pass before.
            char* buffer = readAllBytes(path, size, pugi::get_memory_allocation_function());
            const unsigned options =
                pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;
            if (!doc.load_buffer_inplace_own(buffer, size, options, pugi::encoding_auto))
                state.SkipWithError("parse failed");
        }
    });
    registerFigure(c, "floor_write", [floorTarget, bytes = c.bytes](benchmark::State& state) {
        for (auto _ : state)
            writeSyncRename(floorTarget, bytes);
    });
    // The save's sync of the folder after its rename, timed alone: each time a fresh rename waits
    // to be made durable.
    registerFigure(c, "folder_sync", [floorTarget, folder = c.folder, bytes = c.bytes](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            writeSyncRename(floorTarget, bytes);
            state.ResumeTiming();
            const QString reason = platform::syncFolder(folder);
            // An empty reason means the sync succeeded.
            if (!reason.isEmpty())
                state.SkipWithError(qPrintable(reason));
        }
    });
    registerFigure(c, "open", [file = c.dbFile](benchmark::State& state) {
        Document doc;
        for (auto _ : state)
            doc.open(file);
    });
    registerFigure(c, "save", [c](benchmark::State& state) {
        Document doc;
        // Opened once outside the loop, so that the passes time the save alone.
        doc.open(c.dbFile);
        const QString target = c.folder + QStringLiteral("/saved.xml");
        for (auto _ : state)
            doc.save(target);
    });
    // What every save asks first: is the file still the one last read or written?
    registerFigure(c, "save_check", [c](benchmark::State& state) {
        const FileStamp stamp = FileStamp::of(c.dbFile);
        for (auto _ : state)
            if (!stamp.matches(c.dbFile))
                state.SkipWithError("the file changed");
    });
}

} // namespace tarvo::bench
