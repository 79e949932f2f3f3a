#include "Tables.h"

#include <cstdio>

namespace tarvo::bench {

namespace {

void printRow(const Figures& f, const QString& name, const char* label, double read, double write)
{
    if (!f.has(name))
        return;
    const double m = f.median(name);
    std::printf("  %-34s %10.3f ms  ±%5.1f%%  %8.2f× read  %8.2f× write\n", label, m * 1000,
                f.spread(name) * 100, m / read, m / write);
}

void printTarget(const char* what, double ratio, double limit)
{
    std::printf("  %-44s %7.2f  (target ≤ %.1f: %s)\n", what, ratio, limit, ratio <= limit ? "met" : "MISSED");
}

} // namespace

void printTables(const QList<Case>& cases, const Figures& f, const std::map<QString, CaseMemory>& memory)
{
    const QString bare = QStringLiteral("startup_bare_qt_window");
    for (const Case& c : cases) {
        if (!f.has(c.name("floor_read")) || !f.has(c.name("floor_write")))
            continue; // left out by --benchmark_filter
        const double mb = double(c.bytes.size()) / (1 << 20);
        std::printf("\n== %s transactions: %d users x %d cards x %d statements x %d, file %.2f MiB ==\n",
                    qPrintable(c.shape.name()), c.shape.users, c.shape.cards, c.shape.statements,
                    c.shape.transactions, mb);
        const double read = f.median(c.name("floor_read"));
        const double write = f.median(c.name("floor_write"));
        printRow(f, c.name("floor_read"), "floor: read the bytes", read, write);
        printRow(f, c.name("floor_read_parse"), "floor: read + pugixml parse", read, write);
        printRow(f, c.name("floor_write"), "floor: write + fsync + rename", read, write);
        printRow(f, c.name("folder_sync"), "folder sync after the rename", read, write);
        printRow(f, c.name("open"), "Document::open", read, write);
        printRow(f, c.name("save"), "Document::save", read, write);
        printRow(f, c.name("add_transaction"), "add-transaction round trip", read, write);
        printRow(f, c.name("baca_stat_100"), "baca_stat, card with 100 statements", read, write);
        printRow(f, c.name("startup"), "start-up of build/Tarvo", read, write);
        printRow(f, bare, "start-up of a bare Qt window", read, write);
        const CaseMemory& m = memory.at(c.shape.name());
        std::printf("  %-34s %10.1f MiB peak, %.1f MiB resident (%.2f× / %.2f× the file)\n", "memory: Document::open",
                    double(m.open.peak) / (1 << 20), double(m.open.resident) / (1 << 20),
                    double(m.open.peak) / double(c.bytes.size()), double(m.open.resident) / double(c.bytes.size()));
        std::printf("  %-34s %10.1f MiB peak, %.1f MiB resident (%.2f× / %.2f× the file)\n",
                    "memory: started main window", double(m.start.peak) / (1 << 20),
                    double(m.start.resident) / (1 << 20), double(m.start.peak) / double(c.bytes.size()),
                    double(m.start.resident) / double(c.bytes.size()));
        if (!f.has(c.name("open")) || !f.has(c.name("save")) || !f.has(c.name("add_transaction")))
            continue;
        std::printf(" targets%s:\n", c.shape.total() == 100000 ? " (judged at this size)" : "");
        printTarget("open / (read + parse)", f.median(c.name("open")) / f.median(c.name("floor_read_parse")), 1.5);
        printTarget("save / (write + fsync + rename)", f.median(c.name("save")) / write, 1.7);
        printTarget("add-transaction round trip / save",
                    f.median(c.name("add_transaction")) / f.median(c.name("save")), 1.3);
        printTarget("peak memory above an empty Tarvo / file size", double(m.start.peak) / double(c.bytes.size()),
                    3.5);
        if (f.has(c.name("startup")) && f.has(bare))
            std::printf("  %-44s %7.2f\n", "start-up / bare Qt window", f.median(c.name("startup")) / f.median(bare));
    }
    std::fflush(stdout);
}

} // namespace tarvo::bench
