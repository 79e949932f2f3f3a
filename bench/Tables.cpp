/*
 * Prints the collected figures, one table per case. printTables takes the read and write floors of
 * a case first and hands them to the row printers, which express each median as a multiple of
 * them. Start-ups are set against a floor added up from several figures, and the targets at the
 * end compare ratios with fixed limits. Figures are looked up by name and many may be absent after
 * a filtered run, so rows check for theirs and drop out silently.
 */
#include "Tables.h"

#include <cstdio>

namespace tarvo::bench {

namespace {

// read and write are the floor medians in seconds and serve as divisors. A median of 0.060 with
// read 0.020 and write 0.030 prints 60.000 ms, 3.00× read and 2.00× write.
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

// A start-up figure against its floor from the same run: the bare window started the same way,
// reading and parsing the file, and one write + fsync + rename per whole-file write it does.
void printStartUp(const Figures& f, const Case& c, const char* kind, const char* screen, int writes)
{
    const QString name = c.name(qPrintable(QStringLiteral("startup_%1_%2").arg(kind, screen)));
    // This name carries no case size: the bare window reads no database, so one figure per screen
    // serves all cases.
    const QString bare = QStringLiteral("startup_bare_qt_window_") + screen;
    if (!f.has(name) || !f.has(bare))
        return;
    // With a bare window of 0.100 s, read and parse of 0.050 s and two writes of 0.030 s each, the
    // floor is 0.210 s; a start of 0.252 s is then shown as 1.20×.
    const double floor =
        f.median(bare) + f.median(c.name("floor_read_parse")) + writes * f.median(c.name("floor_write"));
    const double m = f.median(name);
    // The label names the extra writes only when there are two, which matches the 2 and 0 that
    // printTables passes.
    std::printf("  start-up %-9s %-9s %15.3f ms  ±%5.1f%%  %8.2f× (bare %.1f + read/parse%s)\n", kind, screen,
                m * 1000, f.spread(name) * 100, m / floor, f.median(bare) * 1000,
                writes == 2 ? " + save + backup copy" : "");
}

// The unchanged start with an icon theme whose cache is stale, beside the bare window started
// with the same theme, on the first screen that has both.
void printStaleTheme(const Figures& f, const Case& c, double read, double write)
{
    for (const char* screen : {"x11", "offscreen"}) {
        const QString name = c.name(qPrintable(QStringLiteral("startup_stale_theme_") + screen));
        const QString bare = QStringLiteral("startup_bare_qt_window_stale_theme_") + screen;
        if (!f.has(name) || !f.has(bare))
            continue;
        printRow(f, bare, qPrintable(QStringLiteral("bare Qt window, stale icon theme, %1").arg(screen)), read, write);
        // Two ratios follow: against the bare window alone, and against the bare window plus
        // reading and parsing the file, which the bare window does not do.
        const double m = f.median(name);
        std::printf("  start-up unchanged stale icon theme, %-9s %7.3f ms  ±%5.1f%%  %8.2f× bare, %.2f× (bare + read/parse)\n",
                    screen, m * 1000, f.spread(name) * 100, m / f.median(bare),
                    m / (f.median(bare) + f.median(c.name("floor_read_parse"))));
        // One screen is enough: x11 is tried first, and offscreen is used only when x11 lacks one
        // of the two figures.
        return;
    }
}

// A start against the bare window alone, judged with the sample only and at 10k transactions.
void printStartUpTargets(const Figures& f, const Case& c)
{
    // Reading the file is not in this floor, so larger cases are left out, where the file's size
    // and not the window would decide the ratio.
    if (c.shape.total() > 10000)
        return;
    for (const char* screen : {"x11", "offscreen"}) {
        const QString bare = QStringLiteral("startup_bare_qt_window_") + screen;
        const QString name = c.name(qPrintable(QStringLiteral("startup_unchanged_") + screen));
        const QString stale = c.name(qPrintable(QStringLiteral("startup_stale_theme_") + screen));
        const QString staleBare = QStringLiteral("startup_bare_qt_window_stale_theme_") + screen;
        if (!f.has(bare) || !f.has(name))
            continue;
        std::printf(" start-up targets, %s:\n", screen);
        printTarget("start-up, file unchanged / bare window", f.median(name) / f.median(bare), 1.5);
        // The stale theme target is optional: without its two figures the target for the unchanged
        // file is still printed.
        if (f.has(stale) && f.has(staleBare))
            printTarget("start-up, stale icon theme / bare window", f.median(stale) / f.median(staleBare), 1.5);
        return;
    }
}

} // namespace

void printTables(const QList<Case>& cases, const Figures& f, const std::map<QString, CaseMemory>& memory)
{
    const QString bare = QStringLiteral("startup_bare_qt_window_");
    for (const Case& c : cases) {
        // Both floors are divisors for the rows below, so a case without them cannot be shown at
        // all.
        if (!f.has(c.name("floor_read")) || !f.has(c.name("floor_write")))
            continue; // left out by --benchmark_filter
        // Bytes to MiB: 1 << 20 is 1048576, so a file of 3145728 bytes is shown as 3.00.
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
        printRow(f, c.name("save_check"), "the check before a save", read, write);
        printRow(f, c.name("add_transaction"), "add-transaction round trip", read, write);
        printRow(f, c.name("baca_stat_100"), "baca_stat, card with 100 statements", read, write);
        printRow(f, c.name("add_transaction_keys"), "add transaction by keys, under X", read, write);
        // Sets the keyboard round trip, which includes the window's work and painting, against the
        // bare save. The empty strings keep the columns aligned under the row above.
        if (f.has(c.name("add_transaction_keys")) && f.has(c.name("save")))
            std::printf("  %-34s %10s     %14.2f× Document::save\n", "", "",
                        f.median(c.name("add_transaction_keys")) / f.median(c.name("save")));
        for (const char* screen : {"x11", "offscreen"}) {
            printRow(f, bare + screen, qPrintable(QStringLiteral("start-up of a bare Qt window, %1").arg(screen)),
                     read, write);
            // A saved start writes the whole file twice, once as the backup copy and once as the
            // rebuilt document; an unchanged start writes nothing.
            printStartUp(f, c, "saved", screen, 2);
            printStartUp(f, c, "unchanged", screen, 0);
        }
        printStaleTheme(f, c, read, write);
        printStartUpTargets(f, c);
        // Memory is kept by the name of the shape, not by a figure name. A case without it ends
        // here, so its targets below are not printed either.
        const auto kept = memory.find(c.shape.name());
        if (kept == memory.end())
            continue; // memory left out by TARVO_BENCH_PARTS
        const CaseMemory& m = kept->second;
        // The factors in brackets relate memory to the size of the file: a peak of 12 MiB for a 4
        // MiB file is 3.00×.
        std::printf("  %-34s %10.1f MiB peak, %.1f MiB resident (%.2f× / %.2f× the file)\n", "memory: Document::open",
                    double(m.open.peak) / (1 << 20), double(m.open.resident) / (1 << 20),
                    double(m.open.peak) / double(c.bytes.size()), double(m.open.resident) / double(c.bytes.size()));
        std::printf("  %-34s %10.1f MiB peak, %.1f MiB resident (%.2f× / %.2f× the file)\n",
                    "memory: started main window", double(m.start.peak) / (1 << 20),
                    double(m.start.resident) / (1 << 20), double(m.start.peak) / double(c.bytes.size()),
                    double(m.start.resident) / double(c.bytes.size()));
        std::printf("  %-34s %10.1f MiB peak, %.1f MiB resident\n", "memory: that whole process",
                    double(m.process.peak) / (1 << 20), double(m.process.resident) / (1 << 20));
        // The ratios below need these three medians; if one was filtered out, the whole list of
        // targets is skipped for this case.
        if (!f.has(c.name("open")) || !f.has(c.name("save")) || !f.has(c.name("add_transaction")))
            continue;
        // The targets are printed for other sizes too; the note only marks the case of 100000
        // transactions as the one that counts.
        std::printf(" targets%s:\n", c.shape.total() == 100000 ? " (judged at this size)" : "");
        printTarget("open / (read + parse)", f.median(c.name("open")) / f.median(c.name("floor_read_parse")), 1.5);
        printTarget("save / (write + fsync + rename)", f.median(c.name("save")) / write, 1.5);
        printTarget("add-transaction round trip / save",
                    f.median(c.name("add_transaction")) / f.median(c.name("save")), 1.3);
        printTarget("peak memory above an empty Tarvo / file size", double(m.start.peak) / double(c.bytes.size()),
                    3.5);
        const QString bareX = bare + QStringLiteral("x11");
        if (f.has(c.name("startup_unchanged_x11")) && f.has(bareX)) {
            // Shared by the ratios below: the bare window plus reading and parsing the file, to
            // which the saved start adds its writes.
            const double base = f.median(bareX) + f.median(c.name("floor_read_parse"));
            printTarget("start-up, X, file unchanged / (bare + read + parse)",
                        f.median(c.name("startup_unchanged_x11")) / base, 1.3);
            printTarget("start-up, X, file saved / (… + save + backup copy)",
                        f.median(c.name("startup_saved_x11")) / (base + 2 * write), 1.3);
            // Printed without a limit, for comparison only. With base 0.150 s, write 0.030 s and a
            // saved start of 0.252 s, the line above gives 1.20 and this one 1.40, as it allows
            // for one write less.
            std::printf("  %-44s %7.2f\n", "start-up, X, file saved / (… + save)",
                        f.median(c.name("startup_saved_x11")) / (base + write));
        }
    }
    // stdout may be buffered when it is not a terminal; flushing puts the tables out before
    // anything that follows.
    std::fflush(stdout);
}

} // namespace tarvo::bench
