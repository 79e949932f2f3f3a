// The figures of a statement as the statements list, the proposal and the report read them.
#include "db/Document.h"
#include "db/Error.h"
#include "ledger/StatementRows.h"

#include <QtTest>

using namespace tarvo;

namespace {

// A statement element with the given opening balance around the transactions' XML.
Node statementIn(Document& doc, const QString& opening, const QByteArray& transactions)
{
    // Opening balance and transactions go into the markup as they are, without escaping, so a
    // caller must pass text that is already well-formed XML. The year is fixed at 2020 because
    // reading a statement without asking for its lines fails when Year is missing.
    doc.openBytes("<s Start_Date=\"01/01/2020\" End_Date=\"01/31/2020\" Year=\"2020\" Opening_Balance=\"" +
                      opening.toUtf8() + "\">" + transactions + "</s>",
                  QStringLiteral("t"));
    return doc.root();
}

} // namespace

// The tests feed small XML statements to the reading functions and compare texts, so number
// formatting is checked along with the arithmetic. A slot ending in _data supplies the rows for
// the slot of the same name without that ending.
class TestStatementRows : public QObject {
    Q_OBJECT
private slots:
    void statementFigures_data()
    {
        QTest::addColumn<QByteArray>("transactions");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QStringList>("figures"); // charges, credits, closing, count
        // The charges are 250.00 + 49.95 = 299.95, and the closing balance is 1,000.00 + 299.95 -
        // 1,000.00 = 299.95. Amounts carry a thousands separator both in the XML and in the
        // figures, and an empty amount adds nothing.
        QTest::newRow("charges and a payment")
            << QByteArray("<t Charge=\"250.00\" Credit=\"\"/><t Charge=\"49.95\" Credit=\"\"/><t Charge=\"\" Credit=\"1,000.00\"/>")
            << "1,000.00" << QStringList{"299.95", "1,000.00", "299.95", "3"};
        // 100.00 - 150.00 gives -50.00: a credit larger than the balance is no error, and the
        // closing balance turns negative.
        QTest::newRow("negative closing") << QByteArray("<t Charge=\"\" Credit=\"150.00\"/>") << "100.00"
                                          << QStringList{"0.00", "150.00", "-50.00", "1"};
        // As doubles, 0.1 + 0.2 is slightly more than 0.3, so adding it to -0.30 leaves a tiny
        // remainder instead of zero. The closing text must still be 0.00, without a sign or stray
        // digits.
        QTest::newRow("closing rounds to zero") << QByteArray("<t Charge=\"0.1\" Credit=\"\"/><t Charge=\"0.2\" Credit=\"\"/>")
                                                << "-0.30" << QStringList{"0.30", "0.00", "0.00", "2"};
        // A transaction with neither amount still counts as one, though it leaves the balance at
        // 5.00.
        QTest::newRow("both amounts empty") << QByteArray("<t Charge=\"\" Credit=\"\"/>") << "5.00"
                                            << QStringList{"0.00", "0.00", "5.00", "1"};
        // Without transactions the closing balance is the opening balance, here with its thousands
        // separator kept.
        QTest::newRow("no transactions") << QByteArray() << "2,660.00" << QStringList{"0.00", "0.00", "2,660.00", "0"};
    }
    void statementFigures()
    {
        QFETCH(QByteArray, transactions);
        QFETCH(QString, opening);
        QFETCH(QStringList, figures);
        Document doc;
        // No detail is passed, so this is the reading for the list: it sums the transactions but
        // leaves the lines empty.
        const StatementRow t = statementRow(statementIn(doc, opening, transactions));
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the commas inside the list would otherwise split it into several macro arguments.
        QCOMPARE((QStringList{t.charges, t.credits, t.closing, QString::number(t.transactions)}), figures);
        QCOMPARE((QStringList{t.start, t.end, t.year, t.opening}),
                 (QStringList{"01/01/2020", "01/31/2020", "2020", opening}));
        QVERIFY(t.complete);
        QVERIFY(t.lines.isEmpty()); // the lines are the report's, read only when asked for
    }

    void statementFiguresRefuseBadData_data()
    {
        QTest::addColumn<QByteArray>("transactions");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("message");
        // A null credit leaves the attribute out, while an empty string writes it empty. The two
        // differ: an empty amount reads as zero, a missing one is an error. Date and Description
        // are present so that the reading with lines reaches the bad amount instead of failing for
        // want of them.
        auto t = [](const char* charge, const char* credit) {
            QByteArray x = "<t Date=\"01/02/2020\" Description=\"d\" Charge=\"" + QByteArray(charge) + "\"";
            if (credit)
                x += " Credit=\"" + QByteArray(credit) + "\"";
            return x + "/>";
        };
        // The whole text must be a number; the leading 12 is not taken on its own.
        QTest::newRow("charge no number") << t("12x", "") << "0.00" << "'12x' is not a valid floating point value";
        QTest::newRow("credit missing") << t("1.00", nullptr) << "0.00" << "Attribute 'Credit' is missing on element 't'";
        QTest::newRow("opening no number") << QByteArray() << "abc" << "'abc' is not a valid floating point value";
        // Each charge fits a double, whose largest value is about 1.8e308, but their sum of 2e308
        // becomes infinity. The error therefore names the total, INF, and not the text of an
        // attribute.
        QTest::newRow("charges beyond a double")
            << t("1e308", "") + t("1e308", "") << "0.00" << "'INF' is not a valid floating point value";
        // The credits are summed apart from the charges and need the same check: -1.5e308 twice
        // overflows to negative infinity.
        QTest::newRow("credits beyond a double")
            << t("", "-1.5e308") + t("", "-1.5e308") << "0.00" << "'-INF' is not a valid floating point value";
    }
    void statementFiguresRefuseBadData()
    {
        QFETCH(QByteArray, transactions);
        QFETCH(QString, opening);
        QFETCH(QString, message);
        Document doc;
        const Node s = statementIn(doc, opening, transactions);
        // Both levels of detail must refuse the same data with the same message, so the list and
        // the report cannot disagree about a bad statement.
        for (StatementDetail detail : {StatementDetail::Totals, StatementDetail::Lines}) {
            try {
                const StatementRow row = statementRow(s, detail);
                // Reached only when nothing was thrown; the figures that were wrongly accepted
                // become the failure text.
                QFAIL(qPrintable((QStringList{row.charges, row.credits, row.closing}.join(u'|'))));
            } catch (const Error& e) {
                QCOMPARE(e.message(), message);
            }
        }
    }

    // The report's running balance adds each charge and subtracts each credit in turn; the
    // list's closing balance sums charges and credits apart. Both come from one reading.
    void reportLinesRunTheBalance()
    {
        Document doc;
        // The third transaction has no amount at all, to show that it still gets a line and
        // repeats the balance before it.
        const Node s = statementIn(doc, QStringLiteral("100.00"),
                                   "<t Date=\"01/02/2020\" Description=\"a\" Charge=\"20.00\" Credit=\"\"/>"
                                   "<t Date=\"01/03/2020\" Description=\"b\" Charge=\"\" Credit=\"150.00\"/>"
                                   "<t Date=\"01/04/2020\" Description=\"c\" Charge=\"\" Credit=\"\"/>");
        const StatementRow row = statementRow(s, StatementDetail::Lines);
        QCOMPARE(row.openingBalance, 100.0);
        QCOMPARE(row.lines.size(), 3);
        QList<double> balances;
        QStringList texts;
        for (const TransactionLine& l : row.lines) {
            balances << l.balance;
            // An empty amount leaves nothing between the bars, so a charge put in the credit's
            // place would show in the comparison.
            texts << QStringList{l.date, l.description, l.charge, l.credit}.join(u'|');
        }
        // From the opening 100: 100 + 20 = 120, then 120 - 150 = -30, and the line without amounts
        // stays at -30.
        QCOMPARE(balances, (QList<double>{120.0, -30.0, -30.0}));
        QCOMPARE(texts, (QStringList{"01/02/2020|a|20.00|", "01/03/2020|b||150.00", "01/04/2020|c||"}));
        // The totals give 100 + 20 - 150 = -30, which must equal the last running balance.
        QCOMPARE(row.closingBalance, -30.0);
        QCOMPARE(row.closing, QStringLiteral("-30.00"));
        QCOMPARE(row.outside, 0);
    }

    // The list does not need what only the report shows, and the report does not need the year.
    void eachReadingNeedsOnlyItsOwnAttributes()
    {
        Document doc;
        doc.openBytes("<s Start_Date=\"01/01/2020\" End_Date=\"01/31/2020\" Opening_Balance=\"1.00\">"
                      "<t Date=\"01/05/2020\" Description=\"d\" Charge=\"2.00\" Credit=\"\"/></s>",
                      QStringLiteral("t"));
        // Year is missing, which stops the reading for the list; the next line reads the same
        // element with its lines and gets 1.00 + 2.00 = 3.00.
        QVERIFY_THROWS_EXCEPTION(DbError, statementRow(doc.root()));
        QCOMPARE(statementRow(doc.root(), StatementDetail::Lines).closingBalance, 3.0);
        // The same Document is opened again with other content, so the root is asked for anew
        // after this and no node of the first content is used.
        doc.openBytes("<s Start_Date=\"01/01/2020\" End_Date=\"01/31/2020\" Year=\"2020\" Opening_Balance=\"1.00\">"
                      "<t Charge=\"2.00\" Credit=\"\"/></s>",
                      QStringLiteral("t"));
        const StatementRow row = statementRow(doc.root());
        QCOMPARE(row.closing, QStringLiteral("3.00"));
        QCOMPARE(row.outside, 0); // a transaction without a date lies outside nothing
        // This transaction has neither Date nor Description, which the lines need and the totals
        // do not.
        QVERIFY_THROWS_EXCEPTION(DbError, statementRow(doc.root(), StatementDetail::Lines));
    }

    // A card's rows: those that read, then the incomplete one that stopped the reading.
    void rowsStopAtTheFirstStatementThatDoesNotRead_data()
    {
        QTest::addColumn<QByteArray>("statements");
        QTest::addColumn<QStringList>("rows"); // start|year|closing, "!" in front of an incomplete row
        QTest::addColumn<bool>("stopped");
        const QByteArray good = "<s Start_Date=\"01/01/2020\" End_Date=\"01/31/2020\" Year=\"2020\" Opening_Balance=\"1.00\"/>";
        // Two identical statements give two rows; nothing is merged.
        QTest::newRow("all read") << good + good << QStringList{"01/01/2020|2020|1.00", "01/01/2020|2020|1.00"} << false;
        // The third statement would read, but it gets no row because the reading ends at the
        // second. The incomplete row keeps its start date, while year and closing stay empty.
        QTest::newRow("second without year")
            << good + "<s Start_Date=\"02/01/2020\" End_Date=\"02/29/2020\" Opening_Balance=\"1.00\"/>" + good
            << QStringList{"01/01/2020|2020|1.00", "!02/01/2020||"} << true;
        // The bad charge leaves start and year in the row, so the user can be shown which
        // statement failed; only the closing balance is empty.
        QTest::newRow("first with a bad charge")
            << "<s Start_Date=\"03/01/2020\" End_Date=\"03/31/2020\" Year=\"2021\" Opening_Balance=\"1.00\">"
               "<t Charge=\"x\" Credit=\"\"/></s>" + good
            << QStringList{"!03/01/2020|2021|"} << true;
        QTest::newRow("no statements") << QByteArray() << QStringList() << false;
    }
    void rowsStopAtTheFirstStatementThatDoesNotRead()
    {
        QFETCH(QByteArray, statements);
        QFETCH(QStringList, rows);
        QFETCH(bool, stopped);
        Document doc;
        doc.openBytes("<ccd>" + statements + "</ccd>", QStringLiteral("t"));
        // A statement that does not read makes no exception here: the call returns the rows so far
        // and keeps the error in stop.
        const StatementRows read = statementRows(doc.root());
        QStringList got;
        for (const StatementRow& r : read.rows)
            got << (r.complete ? QString() : QStringLiteral("!")) + QStringList{r.start, r.year, r.closing}.join(u'|');
        QCOMPARE(got, rows);
        // stop is set only when a statement failed. rethrow() then raises the kept error, and
        // otherwise returns without effect, so a caller may call it in either case.
        QCOMPARE(bool(read.stop), stopped);
        if (stopped)
            QVERIFY_THROWS_EXCEPTION(Error, read.rethrow());
        else
            read.rethrow();
    }

    // The transactions dated outside their statement's period, counted by the same reading.
    void transactionsOutsideThePeriod_data()
    {
        QTest::addColumn<QByteArray>("period"); // the statement's date attributes
        QTest::addColumn<QByteArray>("dates");  // one transaction each, "-" for one without a date
        QTest::addColumn<int>("outside");
        const QByteArray january = "Start_Date=\"01/01/2020\" End_Date=\"01/31/2020\"";
        QTest::newRow("within, first and last day included") << january << QByteArray("01/01/2020 01/15/2020 1/31/2020") << 0;
        // 12/31/2019 is the day before the start and 02/01/2020 the day after the end; 01/10/2020
        // lies within, which makes 2.
        QTest::newRow("a day either side") << january << QByteArray("12/31/2019 02/01/2020 01/10/2020") << 2;
        // A date that cannot be read is neither an error in this reading nor counted as outside.
        QTest::newRow("a date that does not read") << january << QByteArray("01/32/2020 junk") << 0;
        QTest::newRow("no date") << january << QByteArray("-") << 0;
        // With no readable start there is no period to compare with, so even a date a year later
        // is not counted, and the statement still reads.
        QTest::newRow("a period that does not read")
            << QByteArray("Start_Date=\"x\" End_Date=\"01/31/2020\"") << QByteArray("05/05/2021") << 0;
        // No day is both on or after 01/31 and on or before 01/01, so even 01/31/2020, the start
        // date itself, counts as outside.
        QTest::newRow("a reversed period holds no day")
            << QByteArray("Start_Date=\"01/31/2020\" End_Date=\"01/01/2020\"") << QByteArray("01/15/2020 01/31/2020") << 2;
    }
    void transactionsOutsideThePeriod()
    {
        QFETCH(QByteArray, period);
        QFETCH(QByteArray, dates);
        QFETCH(int, outside);
        QByteArray transactions;
        for (const QByteArray& date : dates.split(' '))
            transactions += (date == "-" ? QByteArray("<t") : "<t Date=\"" + date + "\"") + " Charge=\"1.00\" Credit=\"\"/>";
        Document doc;
        doc.openBytes("<s " + period + " Year=\"2020\" Opening_Balance=\"0.00\">" + transactions + "</s>", QStringLiteral("t"));
        const StatementRow row = statementRow(doc.root());
        QCOMPARE(row.outside, outside);
        // Dates are separated by single spaces, so two spaces mean three transactions. Those
        // outside the period stay in the count.
        QCOMPARE(row.transactions, int(dates.count(' ')) + 1);
    }

    // A card's rows carry the checks of each statement against the one before it: the list
    // needs no second reading for them. A row that stopped the reading is not checked.
    void rowsCarryTheChecksOfTheChain_data()
    {
        QTest::addColumn<QByteArray>("statements");
        QTest::addColumn<QStringList>("marks"); // per row: opening|start|end|transactions
        auto s = [](const char* start, const char* end, const char* opening, const QByteArray& inside = {}) {
            return QByteArray("<s Start_Date=\"") + start + "\" End_Date=\"" + end + "\" Year=\"2020\" Opening_Balance=\"" +
                   opening + "\">" + inside + "</s>";
        };
        // Dated in January, this charge lies inside the first statement's period but outside a
        // February one; it raises a closing balance by 10.00.
        const QByteArray charge = "<t Date=\"01/02/2020\" Charge=\"10.00\" Credit=\"\"/>";
        QTest::newRow("one statement") << s("01/01/2020", "01/31/2020", "5.00") << QStringList{"|||"};
        // The first closes at 5.00 + 10.00 = 15.00, the next opening balance, and February starts
        // the day after January ends.
        QTest::newRow("a chain that holds")
            << s("01/01/2020", "01/31/2020", "5.00", charge) + s("02/01/2020", "02/29/2020", "15.00")
            << QStringList{"|||", "|||"};
        // The second statement fails all four checks: 15.01 against 15.00, the days 02/01 and
        // 02/02 uncovered, an end before its start, and a January charge. The third is measured
        // against the second's own figures, 15.01 + 10.00 = 25.01 and an end on 02/01, so the
        // faults do not carry over.
        QTest::newRow("each against the one before")
            << s("01/01/2020", "01/31/2020", "5.00", charge) + s("02/03/2020", "02/01/2020", "15.01", charge)
                   + s("02/02/2020", "02/29/2020", "25.01")
            << QStringList{"|||",
                           "Opening balance 15.01 differs from the previous closing balance 15.00 by 0.01."
                           "|Gap of 2 days after the previous statement (ends 01/31/2020)."
                           "|End date 02/01/2020 is 2 days before the start date 02/03/2020."
                           "|1 transaction of 1 is dated outside the period 02/03/2020 to 02/01/2020.",
                           "|||"};
        // All of February is missing before the second statement, yet its marks stay empty because
        // its opening balance does not read.
        QTest::newRow("the statement that stops the reading")
            << s("01/01/2020", "01/31/2020", "5.00") + s("03/01/2020", "03/31/2020", "x")
            << QStringList{"|||", "|||"};
    }
    void rowsCarryTheChecksOfTheChain()
    {
        QFETCH(QByteArray, statements);
        QFETCH(QStringList, marks);
        Document doc;
        doc.openBytes("<ccd>" + statements + "</ccd>", QStringLiteral("t"));
        QStringList got;
        for (const StatementRow& r : statementRows(doc.root()).rows)
            got << QStringList{r.marks.openingBalance, r.marks.startDate, r.marks.endDate, r.marks.transactions}.join(u'|');
        QCOMPARE(got, marks);
    }

    void periodAndCaption()
    {
        Document doc;
        // The element has only its two dates: the period needs neither a year nor an opening
        // balance.
        doc.openBytes("<s Start_Date=\"06/24/2007\" End_Date=\"07/23/2007\"/>", QStringLiteral("t"));
        const Period p = statementPeriod(doc.root());
        QCOMPARE(p.start, QDate(2007, 6, 24));
        QCOMPARE(p.end, QDate(2007, 7, 23));
        QCOMPARE(statementCaption("05/24/2007", "06/23/2007", 12), QStringLiteral("05/24/2007 to 06/23/2007 (12 transactions)"));
    }
};

// No window is opened here, so a core application without a display is enough. The include after
// this line brings in the generated code that a Q_OBJECT class in a .cpp file needs.
QTEST_GUILESS_MAIN(TestStatementRows)
#include "tst_statement_rows.moc"
