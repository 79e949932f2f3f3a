// The checks of a statement against the one before it on its card, and their texts.
#include "ledger/StatementChecks.h"

#include <QtTest>

using namespace tarvo;

namespace {

// A statement as the tables write it: start, end, opening balance, closing balance.
StatementFacts facts(const QStringList& s, int transactions = 0, int outside = 0)
{
    // QDate::fromString gives an invalid date for text that does not fit the pattern or names no
    // real day, such as "x" or "06/31/2007". The rows on unreadable dates depend on this.
    const auto date = [](const QString& text) { return QDate::fromString(text, QStringLiteral("MM/dd/yyyy")); };
    // QStringList::value returns an empty string past the end of the list, so a row may give only
    // the two dates, or nothing at all. The missing dates then become invalid and the missing
    // balances empty.
    return {date(s.value(0)), date(s.value(1)), s.value(2), s.value(3), transactions, outside};
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus "_data", so the two must
// be renamed together. The marks are compared as whole strings, so any change of wording, date
// format or number format in the checks has to be repeated in these tables.
class TestStatementChecks : public QObject {
    Q_OBJECT
private slots:
    // Each row is a chain of two statements of one card; "previous" is empty for a card's first.
    void chain_data()
    {
        // The values streamed into each row must follow these columns in order and type, and
        // QFETCH looks them up by these names.
        QTest::addColumn<QStringList>("previous");
        QTest::addColumn<QStringList>("statement");
        QTest::addColumn<QString>("openingMark");
        QTest::addColumn<QString>("startMark");
        QTest::addColumn<QString>("endMark");

        // Most rows build on this statement. It ends on 06/23/2007 with 3,753.88, so a clean
        // successor starts on 06/24/2007 and opens with that amount.
        const QStringList may = {"05/24/2007", "06/23/2007", "0.00", "3,753.88"};
        QTest::newRow("continues") << may << QStringList{"06/24/2007", "07/23/2007", "3,753.88", "10.00"} << ""
                                   << "" << "";
        QTest::newRow("equal as amounts, written otherwise")
            << may << QStringList{"06/24/2007", "07/23/2007", "3753.88", ""} << "" << "" << "";
        // 3753.8849 rounds to 3753.88, so less than half a cent of difference leaves no mark.
        QTest::newRow("equal after rounding to the cent")
            << may << QStringList{"06/24/2007", "07/23/2007", "3753.8849", ""} << "" << "" << "";
        QTest::newRow("the sample account's second statement")
            << may << QStringList{"06/24/2007", "07/23/2007", "3,293.88", ""}
            << "Opening balance 3,293.88 differs from the previous closing balance 3,753.88 by 460.00." << ""
            << "";
        QTest::newRow("off by a cent, below")
            << may << QStringList{"06/24/2007", "07/23/2007", "3,753.87", ""}
            << "Opening balance 3,753.87 differs from the previous closing balance 3,753.88 by 0.01." << "" << "";
        // Together with the row above, this shows that the difference is given without a sign,
        // whichever balance is larger.
        QTest::newRow("off by a cent, above")
            << may << QStringList{"06/24/2007", "07/23/2007", "3,753.89", ""}
            << "Opening balance 3,753.89 differs from the previous closing balance 3,753.88 by 0.01." << "" << "";
        // The sign counts: 12.50 less -12.50 is 25.00. Comparing magnitudes alone would find the
        // two equal.
        QTest::newRow("negative closing balance carried as positive")
            << QStringList{"05/24/2007", "06/23/2007", "0.00", "-12.50"}
            << QStringList{"06/24/2007", "07/23/2007", "12.50", ""}
            << "Opening balance 12.50 differs from the previous closing balance -12.50 by 25.00." << "" << "";
        // A gap counts the uncovered days between the statements, here 06/24, 06/25 and 06/26.
        // That is one less than the four days from 06/23 to 06/27.
        QTest::newRow("gap of three days")
            << may << QStringList{"06/27/2007", "07/26/2007", "3,753.88", ""} << ""
            << "Gap of 3 days after the previous statement (ends 06/23/2007)." << "";
        QTest::newRow("gap of one day")
            << may << QStringList{"06/25/2007", "07/23/2007", "3,753.88", ""} << ""
            << "Gap of 1 day after the previous statement (ends 06/23/2007)." << "";
        // Both end dates belong to their periods, so a start on the previous end date already
        // shares one day.
        QTest::newRow("overlap of one day: starts on the previous end")
            << may << QStringList{"06/23/2007", "07/23/2007", "3,753.88", ""} << ""
            << "Overlap of 1 day with the previous statement (ends 06/23/2007)." << "";
        // The shared days run from 06/14 to 06/23 with both ends counted, which makes 10.
        QTest::newRow("overlap: starts inside the previous period")
            << may << QStringList{"06/14/2007", "07/23/2007", "3,753.88", ""} << ""
            << "Overlap of 10 days with the previous statement (ends 06/23/2007)." << "";
        QTest::newRow("gap across a year end")
            << QStringList{"12/01/2007", "12/31/2007", "0.00", "0.00"}
            << QStringList{"01/02/2008", "01/31/2008", "0.00", ""} << ""
            << "Gap of 1 day after the previous statement (ends 12/31/2007)." << "";
        QTest::newRow("continues across a leap day")
            << QStringList{"02/01/2008", "02/29/2008", "0.00", "0.00"}
            << QStringList{"03/01/2008", "03/31/2008", "0.00", ""} << "" << "" << "";
        // The start date follows on correctly, so only the end date is marked.
        QTest::newRow("reversed period")
            << may << QStringList{"06/24/2007", "06/01/2007", "3,753.88", ""} << "" << ""
            << "End date 06/01/2007 is 23 days before the start date 06/24/2007.";
        QTest::newRow("a period of one day is not reversed")
            << may << QStringList{"06/24/2007", "06/24/2007", "3,753.88", ""} << "" << "" << "";
        // The three marks are independent, and one does not suppress another. The gap covers 06/24
        // to 06/30, seven days, and 3,753.88 less 1.00 is 3,752.88.
        QTest::newRow("everything wrong at once")
            << may << QStringList{"07/01/2007", "06/30/2007", "1.00", ""}
            << "Opening balance 1.00 differs from the previous closing balance 3,753.88 by 3,752.88."
            << "Gap of 7 days after the previous statement (ends 06/23/2007)."
            << "End date 06/30/2007 is 1 day before the start date 07/01/2007.";
        QTest::newRow("first statement of a card: nothing to continue")
            << QStringList{} << QStringList{"06/27/2007", "07/23/2007", "3,293.88", ""} << "" << "" << "";
        // The order of a statement's own dates is checked even when there is no previous
        // statement.
        QTest::newRow("first statement of a card, reversed")
            << QStringList{} << QStringList{"06/27/2007", "06/26/2007", "0.00", ""} << "" << ""
            << "End date 06/26/2007 is 1 day before the start date 06/27/2007.";
        // An unreadable amount is not taken as zero, which would have produced a difference of
        // 3,753.88.
        QTest::newRow("opening balance that does not convert")
            << may << QStringList{"06/24/2007", "07/23/2007", "abc", ""} << "" << "" << "";
        QTest::newRow("previous closing balance that could not be worked out")
            << QStringList{"05/24/2007", "06/23/2007", "x", ""} << QStringList{"06/24/2007", "07/23/2007", "1.00", ""}
            << "" << "" << "";
        // June has 30 days and there is no month 13, so the previous end and this start are both
        // invalid. Neither the gap nor the reversed period can be judged, and no mark is expected.
        QTest::newRow("dates that do not read")
            << QStringList{"05/24/2007", "06/31/2007", "0.00", "0.00"}
            << QStringList{"13/01/2007", "07/23/2007", "0.00", ""} << "" << "" << "";
    }
    void chain()
    {
        QFETCH(QStringList, previous);
        QFETCH(QStringList, statement);
        const StatementFacts before = facts(previous);
        // A card's first statement is passed as a null pointer, not as facts with empty fields.
        // The pointer refers to a local that lives until the end of the test.
        const StatementMarks marks = checkStatement(facts(statement), previous.isEmpty() ? nullptr : &before);
        QFETCH(QString, openingMark);
        QFETCH(QString, startMark);
        QFETCH(QString, endMark);
        QCOMPARE(marks.openingBalance, openingMark);
        QCOMPARE(marks.startDate, startMark);
        QCOMPARE(marks.endDate, endMark);
        // The chain rows leave both transaction counts at zero, so this mark must stay empty
        // whatever else is wrong.
        QVERIFY(marks.transactions.isEmpty());
    }

    void transactionsOutside_data()
    {
        QTest::addColumn<int>("transactions");
        QTest::addColumn<int>("outside");
        QTest::addColumn<QString>("mark");
        QTest::newRow("all within") << 25 << 0 << "";
        QTest::newRow("no transactions") << 0 << 0 << "";
        // The verb and noun agree with the number outside, not with the total: "1 transaction of
        // 25 is", but "3 transactions of 25 are".
        QTest::newRow("one outside")
            << 25 << 1 << "1 transaction of 25 is dated outside the period 05/24/2007 to 06/23/2007.";
        QTest::newRow("several outside")
            << 25 << 3 << "3 transactions of 25 are dated outside the period 05/24/2007 to 06/23/2007.";
        QTest::newRow("the only one outside")
            << 1 << 1 << "1 transaction of 1 is dated outside the period 05/24/2007 to 06/23/2007.";
    }
    void transactionsOutside()
    {
        QFETCH(int, transactions);
        QFETCH(int, outside);
        // The counts are handed in ready-made, and the check only words them. Deciding whether a
        // single date lies outside is tested in transactionDate.
        const StatementFacts statement = facts({"05/24/2007", "06/23/2007", "0.00", "0.00"}, transactions, outside);
        QFETCH(QString, mark);
        QCOMPARE(checkStatement(statement, nullptr).transactions, mark);
    }

    void transactionDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("period");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<QString>("mark");
        const QStringList may = {"05/24/2007", "06/23/2007"};
        // The first and last days both belong to the period.
        QTest::newRow("first day") << QDate(2007, 5, 24) << may << false << "";
        QTest::newRow("last day") << QDate(2007, 6, 23) << may << false << "";
        QTest::newRow("a day early") << QDate(2007, 5, 23) << may << true
                                     << "Dated 1 day before its statement's period, 05/24/2007 to 06/23/2007.";
        // Late days are counted from the end date: 06/23 to 07/02 is 9. Early days are counted
        // back from the start date.
        QTest::newRow("days late") << QDate(2007, 7, 2) << may << true
                                   << "Dated 9 days after its statement's period, 05/24/2007 to 06/23/2007.";
        // The span contains 02/29/2008, hence 366 days and not 365.
        QTest::newRow("a year late") << QDate(2008, 6, 23) << may << true
                                     << "Dated 366 days after its statement's period, 05/24/2007 to 06/23/2007.";
        QTest::newRow("no date") << QDate() << may << false << "";
        QTest::newRow("period with a date that does not read") << QDate(2007, 1, 1) << QStringList{"x", "06/23/2007"}
                                                               << false << "";
        // 06/05 is both 5 days before the start and 4 days after the end. The distance to the
        // start is the one expected in the text.
        QTest::newRow("reversed period: nothing lies within")
            << QDate(2007, 6, 5) << QStringList{"06/10/2007", "06/01/2007"} << true
            << "Dated 5 days before its statement's period, 06/10/2007 to 06/01/2007.";
    }
    void transactionDate()
    {
        QFETCH(QDate, date);
        QFETCH(QStringList, period);
        const StatementFacts statement = facts(period);
        QFETCH(bool, outside);
        QFETCH(QString, mark);
        // The flag and the text come from separate functions, so each row checks both and keeps
        // them in agreement.
        QCOMPARE(datedOutside(date, statement.start, statement.end), outside);
        QCOMPARE(transactionDateMark(date, statement.start, statement.end), mark);
    }
};

// This main creates no application object, so the tests cannot rely on an event loop or a GUI.
QTEST_APPLESS_MAIN(TestStatementChecks)
#include "tst_statement_checks.moc"
