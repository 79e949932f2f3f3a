// Measures, in one run and for every database size, the floor of file work and the program's
// open, save, add-transaction round trip (scripted, and through real key presses), statements
// list, memory and start-up, each as a ratio to the floor of the same run; and the report of a
// user with 2,000 statements. Start-up, the key round trip and the report window are measured
// on a real X server: the display of DISPLAY, or an Xvfb started here when there is none; the
// start-up also offscreen. TARVO_BENCH_SIZES (e.g. "0,1000,100000"; 0 is the database with no
// user but the sample account) limits the sizes;
// TARVO_BENCH_PARTS (e.g. "files,startup") runs only those parts: files, windows, report, import,
// keys, memory, startup, history, views, import-memory (Google Benchmark's --benchmark_filter
// narrows the first four); TARVO_BENCH_ONLY=views measures only the find window and the chart;
// TARVO_BENCH_STARTS sets the number of starts of every start-up figure;
// TARVO_BENCH_DIR picks the folder for the files (default: the current one, so that fsync meets
// the real disk and not a tmpfs).
#include "DbGenerator.h"
#include "db/Database.h"
#include "FileBenchmarks.h"
#include "HistoryMemory.h"
#include "ImportBenchmarks.h"
#include "ImportMemory.h"
#include "Memory.h"
#include "ReportBenchmarks.h"
#include "StaleIconTheme.h"
#include "StartUp.h"
#include "Tables.h"
#include "ViewBenchmarks.h"
#include "WindowBenchmarks.h"
#include "KeyRoundTrip.h"
#include "XServer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace tarvo::bench;

namespace {

// Whether TARVO_BENCH_PARTS leaves the part in (all parts run when it is unset).
bool runs(const char* part)
{
    const QString chosen = qEnvironmentVariable("TARVO_BENCH_PARTS");
    return chosen.isEmpty() || chosen.split(u',').contains(QLatin1String(part));
}

QList<DbShape> chosenShapes()
{
    const QString chosen = qEnvironmentVariable("TARVO_BENCH_SIZES");
    if (chosen.isEmpty())
        return standardShapes();
    QList<DbShape> shapes;
    for (const QString& n : chosen.split(u','))
        shapes << standardShape(n.toLongLong());
    return shapes;
}

// The starts per start-up figure: TARVO_BENCH_STARTS, or else 25 up to the 10k transactions the
// targets are judged at (a start there varies by a fifth from one to the next) and a few less
// above.
int startsFor(qint64 transactions)
{
    const int chosen = qEnvironmentVariableIntValue("TARVO_BENCH_STARTS");
    if (chosen > 0)
        return chosen;
    return transactions <= 10000 ? 25 : transactions < 1000000 ? 15 : 11;
}

Case makeCase(const DbShape& shape, const QString& root)
{
    Case c{shape, QDir(root).filePath(shape.name()), {}, {}};
    QDir().mkpath(c.folder);
    c.dbFile = QDir(c.folder).filePath(QStringLiteral("TarvoDb.xml"));
    c.bytes = generateDatabase(shape);
    QFile file(c.dbFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(c.bytes) != c.bytes.size())
        qFatal("cannot write %s", qPrintable(c.dbFile));
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    if (isMemoryChild(argc, argv))
        return memoryChild(argc, argv);
    if (isHistoryChild(argc, argv))
        return historyChild(argc, argv);
    if (isImportMemoryChild(argc, argv))
        return importMemoryChild(argc, argv);
    // Before QApplication, so that this process and every program it starts find the display.
    const XServer x;
    qputenv("QT_QPA_PLATFORM", x.available() ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    std::printf("X server: %s\n", x.available() ? qPrintable(x.display() + QStringLiteral(", ") + x.origin())
                                                 : "none (Xvfb not found): offscreen figures only");
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir root(QDir(qEnvironmentVariable("TARVO_BENCH_DIR", QDir::currentPath()))
                           .filePath(QStringLiteral("tarvo-bench-XXXXXX")));

    QList<Case> cases;
    for (const DbShape& shape : chosenShapes()) {
        std::fprintf(stderr, "generating %s transactions\n", qPrintable(shape.name()));
        cases << makeCase(shape, root.path());
    }
    // One card of 1,200 statements: a hundred years, for the chart.
    const Case chart = makeCase(DbShape{1, 1, 1200, 5}, QDir(root.path()).filePath(QStringLiteral("chart")));
    if (qEnvironmentVariable("TARVO_BENCH_ONLY") == QStringLiteral("views")) {
        measureAndPrintViews(cases, chart);
        return 0;
    }
    for (const Case& c : cases) {
        if (runs("files"))
            registerFileBenchmarks(c);
        // Without a user of its own there is no list to add to or to fill.
        if (c.shape.total() > 0 && runs("windows"))
            registerWindowBenchmarks(c);
    }
    // One user with 20 cards of 100 statements of 50 transactions: 100k transactions, and the
    // report writes 2,000 pages.
    const Case report = makeCase(DbShape{1, 20, 100, 50}, QDir(root.path()).filePath(QStringLiteral("report")));
    if (runs("report"))
        registerReportBenchmarks(report);
    // One statement of 10,000 transactions, imported from its CSV and OFX files.
    const Case import = makeCase(DbShape{1, 1, 1, 10000}, QDir(root.path()).filePath(QStringLiteral("import")));
    if (runs("import"))
        registerImportBenchmarks(import);
    Figures figures;
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter(figures);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    releaseWindow();

    if (runs("report")) {
        std::fprintf(stderr, "report window\n");
        measureReportWindow(figures, report, 9);
    }
    if (x.available() && runs("keys")) {
        for (const Case& c : cases) {
            if (c.shape.total() < 10000)
                continue;
            std::fprintf(stderr, "add-transaction by keys at %s\n", qPrintable(c.shape.name()));
            try {
                measureKeyRoundTrip(figures, c, repetitionsFor(c));
            } catch (const std::exception& e) {
                std::printf("add-transaction by keys at %s not measured: %s\n", qPrintable(c.shape.name()), e.what());
            }
        }
    }

    std::map<QString, CaseMemory> memory;
    const QString empty = root.filePath(QStringLiteral("empty"));
    QDir().mkpath(empty);
    const MemoryUse emptyStart = runs("memory") ? measureInChild(self, "--memory-start", empty) : MemoryUse{};
    QList<std::pair<ProgramRun::Screen, QString>> screens;
    if (x.available())
        screens << std::pair{ProgramRun::Screen::X11, QStringLiteral("x11")};
    screens << std::pair{ProgramRun::Screen::Offscreen, QStringLiteral("offscreen")};
    for (const Case& c : cases) {
        if (runs("memory")) {
            std::fprintf(stderr, "memory at %s\n", qPrintable(c.shape.name()));
            const MemoryUse open = measureInChild(self, "--memory-open", c.dbFile);
            const QString window = QDir(c.folder).filePath(QStringLiteral("memory"));
            QDir().mkpath(window);
            QFile::remove(QDir(window).filePath(QStringLiteral("TarvoDb.xml")));
            QFile::copy(c.dbFile, QDir(window).filePath(QStringLiteral("TarvoDb.xml")));
            const MemoryUse start = measureInChild(self, "--memory-start", window);
            memory[c.shape.name()] = {open, {start.peak - emptyStart.peak, start.resident - emptyStart.resident}, start};
        }
    }
    if (runs("startup")) {
        // The starts of an unchanged file take turns with the bare window's, so that their ratio
        // holds whatever the machine's load does meanwhile; the starts that save take turns among
        // themselves, since their writes to the disk would slow whatever starts next.
        const auto bareStarts = [&](const QString& figure, const QString& folder, ProgramRun::Screen screen) {
            return StartPlan{figure, QStringLiteral(TARVO_BARE_WINDOW), root.filePath(folder),
                             QByteArray(tarvo::skeleton), screen, StartKind::Unchanged, startsFor(0)};
        };
        const auto tarvoStarts = [](const Case& c, const QString& figure, const QString& folder,
                                    ProgramRun::Screen screen, StartKind kind) {
            return StartPlan{c.name(qPrintable(figure)), QStringLiteral(TARVO_BINARY), QDir(c.folder).filePath(folder),
                             c.bytes, screen, kind, startsFor(c.shape.total())};
        };
        for (const auto& [screen, screenName] : screens) {
            QList<StartPlan> unchanged{bareStarts(QStringLiteral("startup_bare_qt_window_") + screenName,
                                                  QStringLiteral("bare-") + screenName, screen)};
            QList<StartPlan> saved;
            for (const Case& c : cases) {
                unchanged << tarvoStarts(c, QStringLiteral("startup_unchanged_") + screenName,
                                         QStringLiteral("program-unchanged-") + screenName, screen, StartKind::Unchanged);
                saved << tarvoStarts(c, QStringLiteral("startup_saved_") + screenName,
                                     QStringLiteral("program-saved-") + screenName, screen, StartKind::Rewritten);
            }
            std::fprintf(stderr, "start-up, %s\n", qPrintable(screenName));
            measureStartUps(figures, unchanged);
            measureStartUps(figures, saved);
        }
        // The same starts of an unchanged file once more, with an icon theme whose cache is older
        // than its folders, as any package that adds an icon without refreshing the cache leaves it.
        const StaleIconTheme stale(root.filePath(QStringLiteral("stale-theme")));
        const auto& [screen, screenName] = screens.first();
        QList<StartPlan> plans{bareStarts(QStringLiteral("startup_bare_qt_window_stale_theme_") + screenName,
                                          QStringLiteral("bare-stale-") + screenName, screen)};
        for (const Case& c : cases)
            plans << tarvoStarts(c, QStringLiteral("startup_stale_theme_") + screenName,
                                 QStringLiteral("program-stale-") + screenName, screen, StartKind::Unchanged);
        std::fprintf(stderr, "start-up, %s, stale icon theme\n", qPrintable(screenName));
        measureStartUps(figures, plans);
    }
    printTables(cases, figures, memory);
    if (runs("report"))
        printReportTable(report, figures);
    for (const Case& c : cases)
        if (c.shape.total() == 100000 && runs("history"))
            printHistoryTable(self, c.dbFile, QDir(c.folder).filePath(QStringLiteral("history")), c.shape.name());
    if (runs("import")) {
        printImportTable(import, figures);
        measureAndPrintOfxOpen(import, 21);
    }
    if (runs("views"))
        measureAndPrintViews(cases, chart);
    // TARVO_BENCH_IMPORT_ROWS sets the size of the CSV file (3.4 million lines are about 200 MB).
    if (runs("import-memory"))
        printImportMemoryTable(self, root.filePath(QStringLiteral("import-memory")),
                               qEnvironmentVariableIntValue("TARVO_BENCH_IMPORT_ROWS") > 0
                                   ? qEnvironmentVariableIntValue("TARVO_BENCH_IMPORT_ROWS")
                                   : 1000000);
    return 0;
}
