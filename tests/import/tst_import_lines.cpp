// A CSV file's lines held as places in its text and made into rows when asked for: the records,
// the rows, their marks and the records to append are those of the file read whole at once.
#include "Attributes.h"
#include "ImportErrorText.h"
#include "TestFolder.h"
#include "db/Document.h"
#include "import/CsvImport.h"
#include "import/CsvLayout.h"
#include "import/CsvParser.h"
#include "import/ImportError.h"
#include "import/ImportMarks.h"
#include "import/ImportSource.h"
#include "import/StatementImport.h"
#include "import/TextDecoding.h"

#include <QtTest>

using namespace tarvo;

namespace {

// One record as "line:field|field", with "*" after the line number where a stray quote was read as
// a letter, as in "2*:x\"y|z". Records can then be compared as texts and a failure shows both.
QString shown(const CsvRecord& r)
{
    return QString::number(r.line) + (r.strayQuote ? QStringLiteral("*:") : QStringLiteral(":")) + r.fields.join(u'|');
}

// Everything a row says, its marks too.
QString shown(const ImportRow& r)
{
    // Each part keeps its place between the bars even when empty, so a mark that is missing on one
    // side shows up as a difference. presentAs is shown together with alreadyPresent.
    return QStringList{QString::number(r.line), r.date, r.description, r.charge, r.credit, r.problem, r.doubt,
                       r.remark, r.otherAccount, r.outsidePeriod ? QStringLiteral("outside") : QString(),
                       r.alreadyPresent ? QStringLiteral("present as ") + r.presentAs : QString(),
                       r.startsTicked() ? QStringLiteral("ticked") : QString()}
        .join(u'|');
}

QStringList shown(const ImportRows& rows)
{
    QStringList out;
    for (const ImportRow& r : rows)
        out << shown(r);
    return out;
}

// The rows of the file read whole at once: the text, every record split, every row made.
ImportRows readWhole(const QByteArray& bytes)
{
    // The plain way through the import, in which each step works on the whole result of the one
    // before: decode, find the delimiter, split, guess the layout, make the rows. It is the
    // measure for what ImportSource gives line by line.
    const QString text = decodeStatementText(bytes);
    const QChar delimiter = detectDelimiter(text);
    const std::vector<CsvRecord> records = parseCsv(text, delimiter);
    return rowsFromCsv(records, guessLayout(records, delimiter));
}

// A statement for 05/24/2007 to 06/23/2007 holding the given transactions.
struct StatementDoc {
    // The transactions are pasted into the XML as they stand, so callers write quotes and line
    // breaks as character references.
    explicit StatementDoc(const QByteArray& transactions)
    {
        doc.openBytes("<Database><User_Table><User User_Name=\"U\"><ccd Ccd_Name=\"C\" Ccd_Provider=\"\">"
                      "<Statements Start_Date=\"05/24/2007\" End_Date=\"06/23/2007\" Year=\"2007\" "
                      "Opening_Balance=\"0.00\">"
                          + transactions + "</Statements></ccd></User></User_Table></Database>",
                      QStringLiteral("test"));
    }
    // Goes down from the root by first children: User_Table, User, ccd, Statements. The node
    // belongs to doc, so it is used while the StatementDoc lives.
    Node statement() const { return doc.root().child(0).child(0).child(0).child(0); }
    Document doc;
};

} // namespace

class TestImportLines : public QObject {
    Q_OBJECT
private slots:
    void heldRecords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        const QString comma = QStringLiteral(",");
        QTest::newRow("quoted line breaks of every kind") << "a,\"one\r\ntwo\nthree\rfour\",x\r\nnext,\"\r\"\n" << comma;
        QTest::newRow("doubled quotes everywhere") << "\"\"\"a\"\"\",\"\"\"\",\"x\"\"\"\"y\"\n\"\",\"\"\n" << comma;
        QTest::newRow("stray quotes") << "x\"y,z\n09/05/2021,JOE\"S PIZZA,-12.50\r\nplain,line\n" << comma;
        // More records than either kind of break alone would count.
        QTest::newRow("breaks mixed, blank lines between")
            << "a\rb\nc\r\nd\r\re\n\nf\r\n\r\ng" << comma;
        QTest::newRow("last record ends in a lone CR") << "a;b\r1;2\r" << QStringLiteral(";");
        QTest::newRow("empty fields and trailing delimiters") << "\t\t\n\ta\t\n" << QStringLiteral("\t");
        // Built as an array so that sizeof keeps the NUL inside the text and leaves out the one at
        // its end. The literals are split because "\x00b" would be read as a single hexadecimal
        // escape.
        static const char odd[] = "a\x00" "b,\xf0\x9f\x92\xb3 card,\xef\xbb\xbf" "x\n";
        QTest::newRow("NUL, surrogate pairs and a mid-text BOM") << QString::fromUtf8(odd, sizeof(odd) - 1) << comma;
        QTest::newRow("nothing but line breaks") << "\r\n\n\r" << comma;
        // 70,000 commas make 70,001 fields, more than a 16-bit count can hold (65,535). The short
        // record after it must still come out right.
        QTest::newRow("more fields than a place counts") << QString(70000, u',') + QStringLiteral("\nx\n") << comma;
    }
    // Holds the lazily split text against the same text split at once. The line, the stray quote
    // mark and the width are asked of the held text directly and must agree with the record it
    // makes.
    void heldRecords()
    {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        const std::vector<CsvRecord> whole = parseCsv(text, delimiter.front());
        const CsvText held(text, delimiter.front());
        QStringList expected;
        for (const CsvRecord& r : whole)
            expected << shown(r);
        QStringList fromHeld;
        for (size_t i = 0; i < held.size(); ++i) {
            fromHeld << shown(held.at(i));
            QCOMPARE(held.line(i), whole[i].line);
            QCOMPARE(held.strayQuote(i), whole[i].strayQuote);
            QCOMPARE(held.width(i), whole[i].fields.size());
        }
        QCOMPARE(fromHeld, expected);
        // Read out of order, each record still is what it was.
        for (size_t i = held.size(); i-- > 0;)
            QCOMPARE(shown(held.at(i)), expected[qsizetype(i)]);
    }

    void heldRecordsRefuseWhatParsingRefuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quote never closed") << "a\n\"b\nc\n";
        QTest::newRow("text after a closing quote past a quoted line break") << "\"a\nb\"\n\"c\"x\n";
    }
    void heldRecordsRefuseWhatParsingRefuses()
    {
        QFETCH(QString, text);
        // The check that this is not empty matters: were neither way to raise an error, two empty
        // messages would compare as equal.
        const QString error = importError([&] { parseCsv(text, u','); });
        QVERIFY(!error.isEmpty());
        QCOMPARE(importError([&] { CsvText(text, u','); }), error);
    }

    // The source's lines, marked against a statement, are the rows of the file read whole and
    // marked as rows are.
    void linesAsReadWhole_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8 with a byte order mark, quoted line break and doubled quotes")
            << QByteArray("\xEF\xBB\xBF" "Date,Description,Amount\r\n"
                          "05/24/2007,\"CAF\xC3\x89 \"\"LE PETIT\"\"\r\nPARIS\",-36.00\r\n"
                          "05/25/2007,PAYMENT THANK YOU,\"1,000.00\"\r\n"
                          "05/26/2007,\"=SUM(A1)\",-2.50\r\n"
                          "13/40/2007,BAD DATE,-1.00\r\n"
                          "05/27/2007,,-3.00\r\n"
                          "07/01/2007,AFTER THE PERIOD,-4.00\r\n"
                          "05/28/2007,JOE\"S PIZZA,-12.50,extra\r\n"
                          "05/28/2007,SHORT\r\n");
        // The byte \xC9 before a blank is not valid UTF-8, so the text is read as windows-1252,
        // where \x80 is the euro sign and \x93 and \x94 are curly quotes. The file also has a
        // blank line and a quoted LF among its bare CRs.
        QTest::newRow("windows-1252, semicolons, bare CR")
            << QByteArray("Datum;Omschrijving;Bedrag\r24-05-2007;CAF\xC9 \x80 \x93Q\x94;-36,00\r"
                          "25-05-2007;\"MULTI\nLINE\";12,50\r\r25-05-2007;CAF\xC9 \x80 \x93Q\x94;-36,00\r");
    }
    // Compares the two ways three times: unmarked, marked against a statement that holds one of
    // the lines, and marked again against an empty one.
    void linesAsReadWhole()
    {
        QFETCH(QByteArray, bytes);
        TestFolder folder;
        folder.write(QStringLiteral("s.csv"), bytes);
        ImportSource source = ImportSource::load(folder.file(QStringLiteral("s.csv")));
        ImportRows whole = readWhole(bytes);
        QCOMPARE(shown(source.rows()), shown(whole));
        // A statement holding the first line's transaction dated the 25th (a day off, or the
        // very day of a later copy of it) and one the file does not have.
        const ImportRow first = whole.front();
        // Quotes and line breaks are written as character references. A raw line break in an
        // attribute would be read as a blank, and the description would no longer be that of the
        // file's first line.
        const QByteArray present = "<Transactions Date=\"05/25/2007\" Description=\"" + first.description.toUtf8()
                                       .replace("\"", "&quot;").replace("\n", "&#10;").replace("\r", "&#13;")
                                 + "\" Charge=\"" + first.charge.toUtf8() + "\" Credit=\"" + first.credit.toUtf8()
                                 + "\"/><Transactions Date=\"05/30/2007\" Description=\"X\" Charge=\"1.00\" Credit=\"\"/>";
        const StatementDoc doc(present);
        source.mark(statementPeriod(doc.statement()), completeTransactions(doc.statement()));
        markRows(whole, statementPeriod(doc.statement()), completeTransactions(doc.statement()));
        // Makes sure that a duplicate really occurs in the data; without one the comparisons of
        // alreadyPresent would prove little.
        QVERIFY(std::any_of(whole.begin(), whole.end(), [](const ImportRow& r) { return r.alreadyPresent; }));
        QCOMPARE(shown(source.rows()), shown(whole));
        // These are asked of the source by line number, without making the row, and must agree
        // with what the whole row says.
        for (size_t i = 0; i < whole.size(); ++i) {
            QCOMPARE(source.converts(i), whole[i].converts());
            QCOMPARE(source.startsTicked(i), whole[i].startsTicked());
            QCOMPARE(source.alreadyPresent(i), whole[i].alreadyPresent);
        }
        // Marked again against an empty statement, no line is present any more.
        const StatementDoc empty({});
        // Marking replaces the earlier marks instead of adding to them, so a line that was present
        // before is free again.
        source.mark(statementPeriod(empty.statement()), completeTransactions(empty.statement()));
        markRows(whole, statementPeriod(empty.statement()), completeTransactions(empty.statement()));
        QCOMPARE(shown(source.rows()), shown(whole));
    }

    // The ticked lines wait for the append as the records of their rows, whatever their texts.
    void tickedLinesAsRecords()
    {
        // Together with the short descriptions this gives texts from 4 to more than 20,000
        // characters, the longest ending in a euro sign and a character outside the basic plane.
        const QByteArray longText(20000, 'L');
        const QByteArray bytes = "Date,Description,Charge,Credit\n"
                                 "05/24/2007,SHORT,36.00,\n"
                                 "05/25/2007,\"" + longText.left(130) + "\",,1.00\n"
                                 "05/26/2007,NOT TICKED,2.00,\n"
                                 "05/27/2007,\"" + longText + " \xE2\x82\xAC \xF0\x9F\x92\xB3\",,5.00\n"
                                 "05/28/2007,\"CAF\xC3\x89\",0.00,\n";
        TestFolder folder;
        folder.write(QStringLiteral("s.csv"), bytes);
        const ImportSource source = ImportSource::load(folder.file(QStringLiteral("s.csv")));
        // One flag for each line below the titles. The third is false, so its line must neither
        // appear among the records nor leave a gap.
        const std::vector<bool> ticked{true, true, false, true, true};
        const ImportedTransactions held(source, ticked);
        // The expected records are made the plain way, from the full rows of the ticked lines in
        // file order.
        ImportRows tickedRows;
        for (size_t i = 0; i < ticked.size(); ++i)
            if (ticked[i])
                tickedRows.push_back(source.line(i));
        const QList<Record> expected = transactionRecords(tickedRows);
        QCOMPARE(held.size(), expected.size());
        for (qsizetype i = 0; i < held.size(); ++i)
            QCOMPARE(attributes(held.record(i)), attributes(expected[i]));
        // Record 2 is the file's fourth line, since the unticked third takes no place. Attribute 1
        // is the description, checked here against the original bytes and not just against the
        // other way of making it.
        QCOMPARE(attributes(held.record(2)).value(1), QStringLiteral("Description=") + QString::fromUtf8(longText + " \xE2\x82\xAC \xF0\x9F\x92\xB3"));
    }
};

// Needs no GUI: the import is tested below the dialog.
QTEST_GUILESS_MAIN(TestImportLines)
#include "tst_import_lines.moc"
