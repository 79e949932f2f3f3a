/*
 * Times the import of a statement file against one save of the resulting database, and the opening
 * of an OFX file against libofx alone. Both start from a generated database: its statement is
 * written out as CSV and OFX, then emptied, and a ledger is opened on the emptied file in a folder
 * of its own. The import figures go through the benchmark library and are printed later from the
 * collected Figures. The OFX comparison keeps its own clock, because it has to alternate the two
 * sides within each round.
 */
#include "ImportBenchmarks.h"

#include "Registration.h"
#include "db/Document.h"
#include "import/CsvExport.h"
#include "import/ImportSource.h"
#include "import/StatementImport.h"
#include "import/Un_Import_Preview.h"
#include "ledger/Ledger.h"
#include "records/DateText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <libofx/libofx.h>

namespace tarvo::bench {

namespace {

// Takes the first child on four levels, so it finds the right statement only where the wanted one
// comes first throughout. It reads the generated file through Document, without the sample user
// that makes the same statement {1, 0, 0} in a ledger.
Node onlyStatement(const Document& doc)
{
    return doc.root().child(0).child(0).child(0).child(0);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // The file is closed on return, so its buffer is written out before a caller goes on to open
    // it. A failure ends the program through qFatal.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// OFX 1.x knows only the entities of &, < and >.
QByteArray sgmlText(const QString& text)
{
    // The ampersand goes first, or it would damage the entities made after it: "A&B <C" becomes
    // "A&amp;B &lt;C", while the other order would turn "&lt;" into "&amp;lt;".
    return text.toLatin1().replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
}

// The statement as an OFX 1.02 file of a card issuer.
QByteArray statementOfx(Node statement)
{
    // 5 March 2007 becomes 20070305.
    const auto ofxDate = [](const QString& text) { return dateFromText(text).toString(u"yyyyMMdd").toLatin1(); };
    QByteArray out = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
                     "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
                     "<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n"
                     "<DTSERVER>20070101\r\n<LANGUAGE>ENG\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n<CREDITCARDMSGSRSV1>\r\n"
                     "<CCSTMTTRNRS>\r\n<TRNUID>1\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n<CCSTMTRS>\r\n"
                     "<CURDEF>USD\r\n<CCACCTFROM>\r\n<ACCTID>4111111111111111\r\n</CCACCTFROM>\r\n<BANKTRANLIST>\r\n";
    out += "<DTSTART>" + ofxDate(statement.attr("Start_Date")) + "\r\n<DTEND>" + ofxDate(statement.attr("End_Date"))
           + "\r\n";
    int id = 0;
    for (Node t : statement.children()) {
        const QString charge = t.attr("Charge");
        // An empty Charge means the line is a credit. The thousands commas are dropped and charges
        // turn negative: a Charge of "1,234.50" gives -1234.50 with DEBIT, a Credit of "1,000.00"
        // gives 1000.00 with CREDIT.
        const QByteArray amount = charge.isEmpty() ? t.attr("Credit").remove(u',').toLatin1()
                                                   : "-" + charge.toLatin1().replace(",", "");
        // The ids count up from 1, so no two transactions share a FITID, which OFX readers use to
        // recognise duplicates.
        out += "<STMTTRN>\r\n<TRNTYPE>" + QByteArray(charge.isEmpty() ? "CREDIT" : "DEBIT") + "\r\n<DTPOSTED>"
               + ofxDate(t.attr("Date")) + "\r\n<TRNAMT>" + amount + "\r\n<FITID>" + QByteArray::number(++id)
               + "\r\n<NAME>" + sgmlText(t.attr("Description")) + "\r\n</STMTTRN>\r\n";
    }
    out += "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>0.00\r\n<DTASOF>" + ofxDate(statement.attr("End_Date"))
           + "\r\n</LEDGERBAL>\r\n</CCSTMTRS>\r\n</CCSTMTTRNRS>\r\n</CREDITCARDMSGSRSV1>\r\n</OFX>\r\n";
    return out;
}

// The statement of the generated user, behind the sample user that every start puts first.
const Place statementPlace{{1, 0, 0}};

// A ledger opened on the file with the empty statement, as the program starts on it.
void openEmpty(Ledger& ledger, const QString& folder, const QByteArray& empty)
{
    // Written anew at each call, so the result of an earlier import in the same folder is replaced
    // and the next one starts from the empty statement again.
    writeFile(QDir(folder).filePath(QStringLiteral("TarvoDb.xml")), empty);
    ledger.open(folder);
}

// What the import command does once the file is chosen, less the preview: read the file, mark
// its lines, append them as one change (one save, one undo step).
void importInto(Ledger& ledger, const QString& file)
{
    ImportSource source = ImportSource::load(file);
    // The lines are marked against the statement's period and its present transactions before
    // startsTicked is asked about each of them.
    source.mark(ledger.period(statementPlace), ledger.completeTransactions(statementPlace));
    std::vector<bool> ticked(source.lineCount());
    for (size_t i = 0; i < ticked.size(); ++i)
        ticked[i] = source.startsTicked(i);
    const ImportedTransactions records(source, ticked);
    // addMany fetches the records by index through the callback, so records has to live until it
    // returns.
    ledger.addMany(statementPlace, records.size(), [&](qsizetype i) { return records.record(i); });
}

// The case's database with its statement emptied, and the statement's CSV and OFX files beside it.
QByteArray emptyStatementWithFiles(const Case& c)
{
    Document full;
    full.open(c.dbFile);
    // Both files are written while the statement still has its transactions; only then are they
    // removed and the rest serialized. Another order would leave the files empty.
    writeFile(QDir(c.folder).filePath(QStringLiteral("statement.csv")), statementCsv(transactionRows(onlyStatement(full))));
    writeFile(QDir(c.folder).filePath(QStringLiteral("statement.ofx")), statementOfx(onlyStatement(full)));
    onlyStatement(full).raw().remove_children();
    return full.serialize();
}

int countTransaction(const OfxTransactionData, void* count)
{
    // The pointer is the one handed over with the callback in libofxAlone, the address of its
    // qint64 counter.
    ++*static_cast<qint64*>(count);
    return 0;
}

int countStatement(const OfxStatementData, void* count)
{
    ++*static_cast<qint64*>(count);
    return 0;
}

// The floor of opening an OFX file: libofx's parser alone, with callbacks that only count what
// it reports.
qint64 libofxAlone(const QByteArray& path)
{
    // Counts transactions and statements together, so 1000 transactions reported in one statement
    // make 1001. The counter is a local whose address the context holds, which works because
    // libofx_proc_file makes its calls before it returns.
    qint64 count = 0;
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_transaction_cb(context, countTransaction, &count);
    ofx_set_statement_cb(context, countStatement, &count);
    libofx_proc_file(context, path.constData(), OFX);
    libofx_free_context(context);
    return count;
}

// Sorts its own copy, so the caller's order of rounds is kept. The list must not be empty.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

void registerImportBenchmarks(const Case& c)
{
    // The files are made once, at registration; the benchmarks share them and the emptied
    // database. The ledgers work in the subfolder "program", so their saves do not touch the
    // case's own file.
    const QByteArray empty = emptyStatementWithFiles(c);
    const QString csv = QDir(c.folder).filePath(QStringLiteral("statement.csv"));
    const QString ofx = QDir(c.folder).filePath(QStringLiteral("statement.ofx"));
    const QString program = QDir(c.folder).filePath(QStringLiteral("program"));
    QDir().mkpath(program);

    for (const auto& [figure, file] : {std::pair{"import_csv", csv}, std::pair{"import_ofx", ofx}}) {
        // file = file is needed because a C++17 lambda cannot capture a structured binding by its
        // plain name.
        registerFigure(c, figure, [empty, file = file, program](benchmark::State& state) {
            for (auto _ : state) {
                state.PauseTiming();
                Ledger ledger;
                openEmpty(ledger, program, empty);
                state.ResumeTiming();
                importInto(ledger, file);
                state.PauseTiming();
                // Closed while the clock stands still, since the ledger's destructor runs at the
                // end of the pass with the clock on again.
                ledger.close();
                state.ResumeTiming();
            }
        });
    }
    registerFigure(c, "save_imported", [empty, csv, program](benchmark::State& state) {
        Ledger ledger;
        openEmpty(ledger, program, empty);
        // The import happens once before the loop, so only saves of the filled file are timed.
        // This figure is the unit that printImportTable divides by.
        importInto(ledger, csv);
        for (auto _ : state)
            ledger.save();
    });
    registerFigure(c, "import_preview_fill", [empty, csv, program](benchmark::State& state) {
        Ledger ledger;
        openEmpty(ledger, program, empty);
        ImportSource source = ImportSource::load(csv);
        // Declared after the ledger and the source, so the preview is destroyed first, while both
        // still exist.
        TFrm_Import_Preview preview(nullptr);
        for (auto _ : state)
            preview.setSource(&source, ledger, statementPlace);
    });
}

// Needs at least one round, as the medians of empty lists do not exist. The ledger and the preview
// are made once, outside the clock; each round then times libofx alone and the program's own path
// on the same file, in milliseconds.
void measureAndPrintOfxOpen(const Case& c, int rounds)
{
    const QByteArray empty = emptyStatementWithFiles(c);
    const QString ofx = QDir(c.folder).filePath(QStringLiteral("statement.ofx"));
    const QString program = QDir(c.folder).filePath(QStringLiteral("program-ofx"));
    QDir().mkpath(program);
    Ledger ledger;
    openEmpty(ledger, program, empty);
    TFrm_Import_Preview preview(nullptr);
    std::vector<double> floor;
    std::vector<double> open;
    std::vector<double> ratios;
    qint64 reported = 0;
    size_t lines = 0;
    // Turn about, so that the load of the machine weighs on both alike.
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        reported = libofxAlone(QFile::encodeName(ofx));
        floor.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        ImportSource source = ImportSource::load(ofx);
        preview.setSource(&source, ledger, statementPlace);
        // Asked for within the timed part, so that the figure includes having the rows countable
        // in the model.
        lines = size_t(preview.rows_model->rowCount());
        open.push_back(double(timer.nsecsElapsed()) / 1e6);
        // The source dies at the end of this round, so the preview has to let go of it first.
        preview.forgetSource();
        ratios.push_back(open.back() / floor.back());
    }
    std::printf("\n== opening an OFX file of %zu transactions (target: the preview's lines ready within 1.2× libofx "
                "alone; %d rounds, turn about) ==\n",
                lines, rounds);
    std::printf("  %-52s %10.3f ms  (%lld reported)\n", "libofx alone, callbacks only counting", median(floor),
                static_cast<long long>(reported));
    std::printf("  %-52s %10.3f ms\n", "read, checked, marked, the preview's lines ready", median(open));
    // The ratio is taken within each round and the median afterwards, so a slow spell that hits
    // both sides cancels out. Floors of 10, 20, 10 ms with opens of 11, 22, 15 ms give 1.1, 1.1,
    // 1.5 and so 1.10, whereas dividing the medians would give 15 / 10 = 1.50.
    const double ratio = median(ratios);
    std::printf("  %-52s %10.2f×  %s\n", "median of the rounds' ratios", ratio, ratio <= 1.2 ? "met" : "MISSED");
    std::fflush(stdout);
}

void printImportTable(const Case& c, const Figures& f)
{
    const QString save = c.name("save_imported");
    // Without the save there is nothing to divide by, so no table is printed. The other rows are
    // left out one by one if they were not run, because median() throws for an unknown name.
    if (!f.has(save))
        return;
    const double saved = f.median(save);
    std::printf("\n== importing %lld transactions into an empty statement (target: at most 1.5× one save) ==\n",
                c.shape.total());
    std::printf("  %-44s %10.3f ms  ±%5.1f%%\n", "one save of the resulting file", saved * 1000, f.spread(save) * 100);
    const std::pair<const char*, const char*> figures[] = {
        {"import_csv", "CSV: read, mark, add as one change"},
        {"import_ofx", "OFX (libofx): read, mark, add as one change"},
        {"import_preview_fill", "preview filled with the CSV's lines"},
    };
    // With a save of 0.200 s, an import of 0.280 s prints as 280.000 ms and 1.40× save.
    for (const auto& [figure, label] : figures)
        if (f.has(c.name(figure)))
            std::printf("  %-44s %10.3f ms  ±%5.1f%%  %8.2f× save\n", label, f.median(c.name(figure)) * 1000,
                        f.spread(c.name(figure)) * 100, f.median(c.name(figure)) / saved);
    std::fflush(stdout);
}

} // namespace tarvo::bench
