/*
 * Finds how much memory an import needs beyond what the database itself takes. The parent prepares
 * one folder with an emptied database and one with the full one, then starts a child for each: the
 * first imports the CSV file, the second only opens and saves. Separate processes are needed
 * because the kernel's peak value covers a whole process and would mix the two. The children
 * answer with numbers on standard output, which the parent reads by position.
 */
#include "ImportMemory.h"

#include "DbGenerator.h"
#include "db/Document.h"
#include "import/CsvExport.h"
#include "import/ImportSource.h"
#include "import/StatementImport.h"
#include "import/Un_Import_Preview.h"
#include "ledger/Ledger.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace tarvo::bench {

namespace {

// VmHWM (peak) or VmRSS (resident) of this process, in bytes.
qint64 ownStatus(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The field must be given with its colon: the text after it is read as a number of kB, and a
    // colon left in front would turn it into 0. "VmHWM:   2048 kB" gives 2048 × 1024 = 2097152
    // bytes. An unreadable status file or a missing field also gives 0.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field))).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

double mib(qint64 bytes)
{
    return double(bytes) / double(1 << 20);
}

// The statement of the generated user, behind the sample user that every start puts first.
const Place statementPlace{{1, 0, 0}};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QList<QByteArray> runChild(const QString& self, const QStringList& arguments)
{
    QProcess child;
    child.start(self, arguments);
    // Waits half an hour at most. A timeout, a failed start or an exit code other than 0 throws,
    // with what the child wrote to standard error.
    if (!child.waitForFinished(1800000) || child.exitCode() != 0)
        throw std::runtime_error("import memory child failed: " + child.readAllStandardError().toStdString());
    return child.readAllStandardOutput().trimmed().split(' ');
}

} // namespace

bool isImportMemoryChild(int argc, char** argv)
{
    // The argument counts differ by mode and are checked before the text, so importMemoryChild can
    // use argv[3] in the two modes that need it.
    return (argc == 4 && std::strcmp(argv[1], "--memory-import") == 0)
        || (argc == 3 && std::strcmp(argv[1], "--memory-own") == 0)
        || (argc == 4 && std::strcmp(argv[1], "--import-memory-table") == 0);
}

int importMemoryChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (std::strcmp(argv[1], "--import-memory-table") == 0) {
        // In this mode the process acts as the parent and starts the children itself. The command
        // line gives ROWS before FOLDER, the function takes them the other way round.
        printImportMemoryTable(QCoreApplication::applicationFilePath(), QString::fromLocal8Bit(argv[3]),
                               QByteArray(argv[2]).toLongLong());
        return 0;
    }
    Ledger ledger;
    ledger.open(QString::fromLocal8Bit(argv[2]));
    if (std::strcmp(argv[1], "--memory-own") == 0) {
        ledger.save();
        // Read after the save, so that the peak covers both opening and saving.
        std::printf("%lld\n", static_cast<long long>(ownStatus("VmHWM:")));
        return 0;
    }
    // Resident memory after each step, then the peak and the times of the reading (in the
    // background in the program), the preview and what follows OK (on the window's thread).
    QList<qint64> steps{ownStatus("VmRSS:")};
    QElapsedTimer timer;
    timer.start();
    std::optional<ImportSource> source = ImportSource::load(QString::fromLocal8Bit(argv[3]));
    const qint64 readMs = timer.elapsed();
    steps << ownStatus("VmRSS:");
    TFrm_Import_Preview preview(nullptr);
    timer.restart();
    preview.setSource(&*source, ledger, statementPlace);
    const qint64 previewMs = timer.elapsed();
    steps << ownStatus("VmRSS:");
    timer.restart();
    // The ticked lines are taken while the source is still there, because the preview was given
    // only a pointer to it. The source is then freed before the append, so that its memory is not
    // held on top of what the change and the save need.
    const ImportedTransactions ticked = preview.takeTicked();
    source.reset();
    steps << ownStatus("VmRSS:");
    ledger.addMany(statementPlace, ticked.size(), [&](qsizetype i) { return ticked.record(i); });
    // printImportMemoryTable relies on this order: 0 to 4 are the resident sizes before, after
    // reading, with the preview, with the ticked lines and after the save; 5 is the peak, 6 and 7
    // the times of reading and preview, 8 the time from taking the ticked lines to the end of the
    // append.
    steps << ownStatus("VmRSS:") << ownStatus("VmHWM:") << readMs << previewMs << timer.elapsed();
    for (const qint64 n : steps)
        std::printf("%lld ", static_cast<long long>(n));
    std::printf("\n");
    return 0;
}

void printImportMemoryTable(const QString& self, const QString& folder, qint64 rows)
{
    const QString empty = QDir(folder).filePath(QStringLiteral("empty"));
    const QString full = QDir(folder).filePath(QStringLiteral("full"));
    QDir().mkpath(empty);
    QDir().mkpath(full);
    const QString csv = QDir(folder).filePath(QStringLiteral("statement.csv"));
    {
        // The block ends the life of this document before the children start, so that its memory
        // does not compete with theirs.
        Document doc;
        writeFile(QDir(full).filePath(QStringLiteral("TarvoDb.xml")), generateDatabase(DbShape{1, 1, 1, int(rows)}));
        doc.open(QDir(full).filePath(QStringLiteral("TarvoDb.xml")));
        Node statement = doc.root().child(0).child(0).child(0).child(0);
        // The CSV has to be written before the statement is emptied, and the document serialized
        // after it. Both databases then differ only in the lines that the CSV holds.
        writeFile(csv, statementCsv(transactionRows(statement)));
        statement.raw().remove_children();
        writeFile(QDir(empty).filePath(QStringLiteral("TarvoDb.xml")), doc.serialize());
    }
    const qint64 csvBytes = QFileInfo(csv).size();
    const qint64 dbBytes = QFileInfo(QDir(full).filePath(QStringLiteral("TarvoDb.xml"))).size();
    const QList<QByteArray> n = runChild(self, {QStringLiteral("--memory-import"), empty, csv});
    const qint64 own = runChild(self, {QStringLiteral("--memory-own"), full}).value(0).toLongLong();
    // A number missing from the child's answer reads as 0.
    const auto at = [&](int i) { return n.value(i).toLongLong(); };
    const qint64 peak = at(5);
    std::printf("\n== importing a CSV file of %lld lines (%.1f MiB) into an empty statement; the database with "
                "them is %.1f MiB (target: peak at most 4× the CSV above the database's own) ==\n",
                static_cast<long long>(rows), mib(csvBytes), mib(dbBytes));
    std::printf("  %-52s %10.1f MiB\n", "resident before", mib(at(0)));
    std::printf("  %-52s %10.1f MiB  (%lld ms)\n", "resident after the file was read", mib(at(1)),
                static_cast<long long>(at(6)));
    std::printf("  %-52s %10.1f MiB  (%lld ms)\n", "resident with the preview filled", mib(at(2)),
                static_cast<long long>(at(7)));
    std::printf("  %-52s %10.1f MiB\n", "resident with the ticked lines taken", mib(at(3)));
    std::printf("  %-52s %10.1f MiB  (%lld ms from OK)\n", "resident after the change was saved", mib(at(4)),
                static_cast<long long>(at(8)));
    std::printf("  %-52s %10.1f MiB\n", "peak of the import", mib(peak));
    std::printf("  %-52s %10.1f MiB\n", "peak of the database's own (opened and saved)", mib(own));
    // With a peak of 130 MiB, 100 MiB for the database's own and a CSV of 10 MiB, the import takes
    // 30 MiB, printed as 3.00× and "met", since 30 is not above 4 × 10.
    std::printf("  %-52s %10.1f MiB  %6.2f× the CSV  %s\n", "import above the database's own", mib(peak - own),
                double(peak - own) / double(csvBytes), peak - own <= 4 * csvBytes ? "met" : "MISSED");
    std::fflush(stdout);
}

} // namespace tarvo::bench
