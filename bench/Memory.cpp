/*
 * Measures memory in a process of its own. measureInChild starts the program again with a mode and
 * a path; memoryChild does the work there and prints two byte counts, peak first, which the parent
 * reads back in that order. isMemoryChild recognises such a start, and memoryChild relies on that
 * check, since it reads argv[1] and argv[2] untested.
 */
#include "Memory.h"

#include "app/Un_Utama.h"
#include "db/Document.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace tarvo::bench {

namespace {

// VmHWM and VmRSS of this process from /proc/self/status.
MemoryUse ownMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    MemoryUse use;
    if (!status.open(QIODevice::ReadOnly))
        return use;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // Both labels are six characters long, so mid(6) leaves the padded number and its unit:
        // "VmRSS:   2048 kB" gives 2048, and times 1024 that is 2097152 bytes.
        const auto kb = [&] { return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024; };
        if (line.startsWith("VmHWM:"))
            use.peak = kb();
        else if (line.startsWith("VmRSS:"))
            use.resident = kb();
    }
    return use;
}

} // namespace

bool isMemoryChild(int argc, char** argv)
{
    return argc == 3 && (std::strcmp(argv[1], "--memory-open") == 0 || std::strcmp(argv[1], "--memory-start") == 0);
}

int memoryChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[2]);
    MemoryUse use;
    if (std::strcmp(argv[1], "--memory-open") == 0) {
        const MemoryUse before = ownMemory();
        Document doc;
        doc.open(path);
        const MemoryUse after = ownMemory();
        // doc is still alive at the second reading, so the resident growth includes the opened
        // document. The peak is a high-water mark: its growth is 0 if opening stays below an
        // earlier peak.
        use = {after.peak - before.peak, after.resident - before.resident};
    } else {
        platform::setProgramFolder(path);
        TFrm_Utama window;
        window.show();
        QCoreApplication::processEvents();
        use = ownMemory();
    }
    std::printf("%lld %lld\n", static_cast<long long>(use.peak), static_cast<long long>(use.resident));
    return 0;
}

MemoryUse measureInChild(const QString& self, const char* mode, const QString& path)
{
    QProcess child;
    child.start(self, {QString::fromLatin1(mode), path});
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        throw std::runtime_error("memory child failed: " + child.readAllStandardError().toStdString());
    const QList<QByteArray> numbers = child.readAllStandardOutput().trimmed().split(' ');
    return {numbers.value(0).toLongLong(), numbers.value(1).toLongLong()};
}

} // namespace tarvo::bench
