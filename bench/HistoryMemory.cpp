/*
 * Measures what the undo history costs in memory by running the work in a fresh process, whose
 * resident size is not blurred by earlier benchmarks. The parent copies the database into a folder
 * and starts the program again; the child does the deletes, the undo and the edits there and
 * prints one line of ten numbers. The parent splits that line and prints the table. The two halves
 * are tied together only by the position of each number.
 */
#include "HistoryMemory.h"

#include "ledger/LedgerInternals.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace tarvo::bench {

namespace {

qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "VmRSS:   2048 kB" gives 2048 after the six characters of the label, and
    // times 1024 that is 2097152 bytes.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

double mib(qint64 bytes)
{
    return double(bytes) / double(1 << 20);
}

} // namespace

bool isHistoryChild(int argc, char** argv)
{
    // argc is tested first, so argv[1] is read only when it exists, and historyChild can rely on
    // argv[2].
    return argc == 3 && std::strcmp(argv[1], "--memory-history") == 0;
}

int historyChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Ledger ledger;
    ledger.open(QString::fromLocal8Bit(argv[2]));
    // Serialized before the baseline is read, so that this temporary copy is not counted as growth
    // caused by the history.
    const qint64 document = LedgerInternals::database(ledger).XMLDoc.serialize().size();
    const qint64 before = residentBytes();
    int deletes = 0;
    int transactions = 0;
    // User 0 is the sample account; the generated users follow it.
    for (int user = 1; user < ledger.recordCount({}); ++user) {
        const Place u = Place{}.child(user);
        // Removing card 0 moves the next one into its place, so the index stays 0 until none is
        // left. The transactions are counted first, while the card still has its rows.
        while (ledger.recordCount(u) > 0) {
            for (const StatementRow& statement : ledger.statementRows(u.child(0)).rows)
                transactions += statement.transactions;
            ledger.remove(u.child(0));
            ++deletes;
        }
    }
    // Taken before the undo and the edits, which change what the history holds.
    const qint64 held = ledger.history().heldBytes();
    const int heldSteps = ledger.history().undoSteps();
    const qint64 grown = residentBytes() - before;
    QElapsedTimer timer;
    timer.start();
    ledger.undo();
    const qint64 undoMs = timer.elapsed();
    // Twice the bound on steps. The text differs each time, so no edit repeats the one before it.
    for (int i = 0; i < 2 * History::defaultSteps; ++i)
        ledger.edit(Place{}.child(0), userRecord(QStringLiteral("edit %1").arg(i)));
    // printHistoryTable reads these by position: 0 is the deletes, 5 the document's size, 9 the
    // final growth. Single spaces matter, as the parent splits at each one.
    std::printf("%d %d %d %lld %lld %lld %lld %d %lld %lld\n", deletes, transactions, heldSteps,
                static_cast<long long>(held), static_cast<long long>(grown), static_cast<long long>(document),
                static_cast<long long>(undoMs), ledger.history().undoSteps(),
                static_cast<long long>(ledger.history().heldBytes()),
                static_cast<long long>(residentBytes() - before));
    return 0;
}

void printHistoryTable(const QString& self, const QString& dbFile, const QString& folder, const QString& sizeName)
{
    QDir().mkpath(folder);
    const QString copy = QDir(folder).filePath(QStringLiteral("TarvoDb.xml"));
    // QFile::copy does not overwrite, so a copy left from an earlier run has to go first.
    QFile::remove(copy);
    QFile::copy(dbFile, copy);
    QProcess child;
    child.start(self, {QStringLiteral("--memory-history"), folder});
    // Waits ten minutes at most; a child that does not start or does not end in time fails here
    // too.
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        throw std::runtime_error("history child failed: " + child.readAllStandardError().toStdString());
    const QList<QByteArray> n = child.readAllStandardOutput().trimmed().split(' ');
    // A missing number reads as 0.
    auto at = [&](int i) { return n.value(i).toLongLong(); };
    std::printf("\nUndo history at %s transactions (the file is %.1f MiB as saved)\n", qPrintable(sizeName),
                mib(at(5)));
    std::printf("  %lld cards deleted one at a time, %lld transactions in them: %lld steps kept, holding "
                "%.1f MiB by the history's count; the process grew by %.1f MiB\n",
                at(0), at(1), at(2), mib(at(3)), mib(at(4)));
    std::printf("  undo of the last delete (re-insert and save): %lld ms\n", at(6));
    std::printf("  then %d small edits: %lld steps kept, holding %.3f MiB (bound: %d steps, %.0f MiB held); "
                "growth since the start %.1f MiB\n",
                2 * History::defaultSteps, at(7), mib(at(8)), History::defaultSteps, mib(History::defaultBytes),
                mib(at(9)));
}

} // namespace tarvo::bench
