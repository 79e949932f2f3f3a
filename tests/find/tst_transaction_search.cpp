// The find's folding of texts and its index: which transactions each criterion finds, in which
// order, and where they are.
#include "find/TextFold.h"
#include "find/TransactionSearch.h"

#include <QtTest>
#include <numeric>
#include <pugixml.hpp>

using tarvo::FindColumn;
using tarvo::FindCriteria;

namespace {

// Two users; odd records on purpose: a comment among the transactions (it takes a position),
// an amount with a thousands comma, one transaction with neither amount, a date that does not
// read, blanks and accents in descriptions, and a user with a card but no statements.
const char* const records = R"(<Database><User_Table>
<User User_Name="Zoë"><ccd Ccd_Name="Visa" Ccd_Provider="B">
 <Statements Start_Date="01/01/2021" End_Date="01/31/2021" Year="2021" Opening_Balance="0.00">
  <Transactions Date="01/20/2021" Description="Café   Noir" Charge="12.34" Credit=""/>
  <!-- checked by hand -->
  <Transactions Date="01/05/2021" Description="REFUND café noir" Charge="" Credit="12.34"/>
  <Transactions Date="01/06/2021" Description="New TV" Charge="1,234.50" Credit=""/>
  <Transactions Date="01/07/2021" Description="nothing" Charge="" Credit=""/>
 </Statements></ccd>
 <ccd Ccd_Name="Amex" Ccd_Provider="C">
 <Statements Start_Date="12/01/2020" End_Date="12/31/2020" Year="2020" Opening_Balance="5.00">
  <Transactions Date="12/24/2020" Description="	Straße	Bakery " Charge="19.99" Credit=""/>
  <Transactions Date="13/45/2020" Description="typo date" Charge="10.00" Credit=""/>
 </Statements></ccd></User>
<User User_Name="adam"><ccd Ccd_Name="Visa" Ccd_Provider="B"/>
 <ccd Ccd_Name="Mc" Ccd_Provider="D">
 <Statements Start_Date="01/01/2021" End_Date="01/31/2021" Year="2021" Opening_Balance="0.00">
  <Transactions Date="01/20/2021" Description="CAFE NOIR" Charge="20.00" Credit=""/>
 </Statements></ccd></User>
</User_Table></Database>)";

// The parsed records with the index built over them, made anew for a test. doc is declared before
// index, so it is built first and destroyed last, and the records outlive whatever the index
// refers to in them.
struct Index {
    pugi::xml_document doc;
    tarvo::TransactionIndex index;
    Index()
    {
        // Comments are kept, as the program reads its file.
        if (!doc.load_string(records, pugi::parse_default | pugi::parse_comments))
            qFatal("the records do not parse");
        // The document's first child is Database and its first child is User_Table, whose children
        // are the users. Blank text between tags makes no nodes under these parse options, so
        // positions count elements and comments alone.
        index.build(tarvo::Node(doc.first_child().first_child()));
    }
    // Keeps the order of the entries, so comparing its result checks both which transactions were
    // found and how they are ordered. simplified() evens out the blanks of the stored texts: "Café
    // Noir" is compared as "Café Noir".
    QStringList descriptions(const std::vector<int>& found) const
    {
        QStringList texts;
        for (int entry : found)
            texts << index.text(entry, FindColumn::Description).simplified();
        return texts;
    }
};

// An amount in whole cents as the optional that a criterion's limits are set from: cents(1234)
// stands for 12.34.
std::optional<qint64> cents(qint64 value)
{
    return value;
}

} // namespace

// Lets a FindCriteria be a column of a QTest table, whose cells are held by meta type. The macro
// specialises a Qt template, so it stands outside the namespaces.
Q_DECLARE_METATYPE(FindCriteria)

class TestTransactionSearch : public QObject {
    Q_OBJECT
private slots:
    // The expected side is UTF-8 bytes, the form the index's texts are folded to. Blanks at the
    // ends go and runs between words become one blank, so "  Corner\t\tSTORE \n 12 " gives "corner
    // store 12".
    void folding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("folded");
        QTest::newRow("case and runs of blanks") << "  Corner\t\tSTORE \n 12 " << QByteArray("corner store 12");
        QTest::newRow("accents") << "Crème Brûlée" << QByteArray("creme brulee");
        QTest::newRow("capital with accent") << "ÉCOLE Ångström" << QByteArray("ecole angstrom");
        QTest::newRow("sharp s") << "STRAßE" << QByteArray("strasse");
        QTest::newRow("no-break space is a blank") << "Café\u00a0\u00a0Noir" << QByteArray("cafe noir");
        // Unicode has no decomposition of Ł into L and a mark, so it is lowered to ł and stays,
        // while ó and ź lose their accents: "Łódź" gives "łodz".
        QTest::newRow("letters without a base stay") << "Łódź" << QByteArray("łodz");
        QTest::newRow("only blanks") << " \t " << QByteArray();
    }
    void folding()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, folded);
        // The view points into the temporary that toUtf8() returns; that lives until the whole
        // comparison ends, so it may be folded here but not kept in a variable.
        QCOMPARE(tarvo::foldText(QUtf8StringView(text.toUtf8())), folded);
    }

    void finding_data()
    {
        QTest::addColumn<FindCriteria>("criteria");
        QTest::addColumn<QStringList>("found");
        // Descriptions are matched in their folded form, so a criterion's text has to be folded by
        // the same function before it is searched for.
        const auto text = [](const char* t) {
            FindCriteria c;
            c.text = tarvo::foldText(QUtf8StringView(t));
            return c;
        };
        // The seven transactions in the order find gives: the unread date 13/45/2020, then
        // 12/24/2020, then January 2021. The two of 01/20/2021 stand in document order, the first
        // user's "Café Noir" before the second's "CAFE NOIR".
        const QStringList all{"typo date", "Straße Bakery", "REFUND café noir", "New TV", "nothing", "Café Noir",
                              "CAFE NOIR"};
        QTest::newRow("nothing asked: all, by date, an unread date first") << FindCriteria{} << all;
        QTest::newRow("text ignores case, accents and blanks")
            << text("cafe  NOIR") << QStringList{"REFUND café noir", "Café Noir", "CAFE NOIR"};
        QTest::newRow("typed with an accent") << text("Strasse") << QStringList{"Straße Bakery"};
        // The text is matched across the blank between words: "refund cafe noir" holds "fund c".
        QTest::newRow("part of a word") << text("fund c") << QStringList{"REFUND café noir"};
        QTest::newRow("no match") << text("tea") << QStringList{};
        FindCriteria exact;
        // Equal limits ask for one exact amount. With no kind set both sides are searched, so the
        // credit of 12.34 and the charge of 12.34 are both found; the two copies below narrow the
        // same search to one side.
        exact.lowest = exact.highest = cents(1234);
        QTest::newRow("exact amount: charge and credit") << exact << QStringList{"REFUND café noir", "Café Noir"};
        FindCriteria exactCharges = exact;
        exactCharges.kind = FindCriteria::Kind::Charges;
        QTest::newRow("exact amount, charges only") << exactCharges << QStringList{"Café Noir"};
        FindCriteria exactCredits = exact;
        exactCredits.kind = FindCriteria::Kind::Credits;
        QTest::newRow("exact amount, credits only") << exactCredits << QStringList{"REFUND café noir"};
        FindCriteria comma;
        comma.lowest = comma.highest = cents(123450);
        QTest::newRow("an amount stored with a comma") << comma << QStringList{"New TV"};
        // The amounts 10.00 and 19.99 lie exactly on the limits and are found, while "CAFE NOIR"
        // at 20.00 is one cent beyond the upper one.
        FindCriteria range;
        range.lowest = cents(1000);
        range.highest = cents(1999);
        QTest::newRow("range, both ends counted")
            << range << QStringList{"typo date", "Straße Bakery", "REFUND café noir", "Café Noir"};
        // With an upper limit alone, "nothing" still stays out: a transaction with neither a
        // charge nor a credit has no amount to compare and is not taken for 0.00.
        FindCriteria upTo;
        upTo.highest = cents(1234);
        QTest::newRow("up to an amount") << upTo << QStringList{"typo date", "REFUND café noir", "Café Noir"};
        FindCriteria credits;
        credits.kind = FindCriteria::Kind::Credits;
        QTest::newRow("credits only") << credits << QStringList{"REFUND café noir"};
        // Both limits fall on days that have transactions, 01/06 and 01/20. "REFUND café noir" of
        // 01/05 is one day too early.
        FindCriteria dates;
        dates.from = QDate(2021, 1, 6);
        dates.to = QDate(2021, 1, 20);
        QTest::newRow("date range, both days counted")
            << dates << QStringList{"New TV", "nothing", "Café Noir", "CAFE NOIR"};
        // The unread date sorts before the others, yet it is no early date: once a date limit is
        // set, "typo date" is left out.
        FindCriteria before;
        before.to = QDate(2020, 12, 31);
        QTest::newRow("a limit leaves out dates that do not read") << before << QStringList{"Straße Bakery"};
        // Users are numbered from 0 in document order, so 1 is "adam" and the two matches of "Zoë"
        // drop out.
        FindCriteria user = text("noir");
        user.user = 1;
        QTest::newRow("one user") << user << QStringList{"CAFE NOIR"};
        // A transaction must meet all the criteria given: "REFUND café noir" holds the text and
        // lies in 2021, but it is a credit.
        FindCriteria together = text("noir");
        together.kind = FindCriteria::Kind::Charges;
        together.from = QDate(2021, 1, 1);
        QTest::newRow("criteria together") << together << QStringList{"Café Noir", "CAFE NOIR"};
    }
    void finding()
    {
        QFETCH(FindCriteria, criteria);
        QFETCH(QStringList, found);
        const Index i;
        QCOMPARE(i.descriptions(i.index.find(criteria)), found);
    }

    // Checks the way back from a found entry to its record. A Place holds the positions of user,
    // card, statement and transaction, each counted from 0 within its parent.
    void resultsNameTheirRecords()
    {
        const Index i;
        FindCriteria c;
        // Set without foldText, as "refund" is already in its folded form.
        c.text = "refund";
        const std::vector<int> found = i.index.find(c);
        QCOMPARE(found.size(), size_t(1));
        // The comment before it holds position 1.
        QCOMPARE(i.index.place(found[0]), (tarvo::Place{{0, 0, 0, 2}}));
        QStringList cells;
        // Walks the columns in their numeric order. The expected cells show that Period is put
        // together from the statement's two dates and that a missing charge is an empty text.
        for (int column = 0; column < tarvo::findColumnCount; ++column)
            cells << i.index.text(found[0], FindColumn(column));
        QCOMPARE(cells, (QStringList{"Zoë", "Visa", "01/01/2021 to 01/31/2021", "01/05/2021", "REFUND café noir", "",
                                     "12.34"}));
        c.text = "noir";
        c.user = 1;
        // The second user's first card has no statements but still takes position 0, so the match
        // lies on card 1, statement 0, transaction 0.
        QCOMPARE(i.index.place(i.index.find(c)[0]), (tarvo::Place{{1, 1, 0, 0}}));
        QCOMPARE(i.index.userNames(), (QStringList{"Zoë", "adam"}));
    }

    // The rows state the order of the whole result after sorting, ties included, since entries
    // that compare equal keep an order that the person sees.
    void ordering_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("found");
        // Compared by code, "Z" would come before "a"; ignoring case puts "adam" first. The six
        // transactions of "Zoë" stay in the order by date that find gave them.
        QTest::newRow("user, ignoring case") << int(FindColumn::User) << false
                                             << QStringList{"CAFE NOIR", "typo date", "Straße Bakery", "REFUND café noir",
                                                            "New TV", "nothing", "Café Noir"};
        // "Café Noir" and "CAFE NOIR" fold to the same text and keep their order even when
        // descending, so a descending sort by description does not simply reverse an ascending
        // one.
        QTest::newRow("description, descending")
            << int(FindColumn::Description) << true
            << QStringList{"typo date", "Straße Bakery", "REFUND café noir", "nothing", "New TV", "Café Noir",
                           "CAFE NOIR"};
        // As text "1,234.50" would come before "10.00". The two transactions without a charge come
        // first and keep their order by date.
        QTest::newRow("charge as a number, none first")
            << int(FindColumn::Charge) << false
            << QStringList{"REFUND café noir", "nothing", "typo date", "Café Noir", "Straße Bakery", "CAFE NOIR",
                           "New TV"};
        // As text the period starting "01/01/2021" would come before "12/01/2020"; the statement
        // of December 2020 comes first because periods are compared as dates.
        QTest::newRow("period") << int(FindColumn::Period) << false
                                << QStringList{"typo date", "Straße Bakery", "REFUND café noir", "New TV", "nothing",
                                               "Café Noir", "CAFE NOIR"};
        // Unlike the description column, this is the exact reverse of find's order: the two
        // transactions of 01/20/2021 change places too.
        QTest::newRow("date, descending") << int(FindColumn::Date) << true
                                          << QStringList{"CAFE NOIR", "Café Noir", "nothing", "New TV",
                                                         "REFUND café noir", "Straße Bakery", "typo date"};
    }
    void ordering()
    {
        QFETCH(int, column);
        QFETCH(bool, descending);
        QFETCH(QStringList, found);
        const Index i;
        // Empty criteria find everything in order of date, which is the order the sort starts from
        // and on which its ties depend.
        std::vector<int> entries = i.index.find({});
        i.index.sort(entries, FindColumn(column), descending);
        QCOMPARE(i.descriptions(entries), found);
    }

    // Whatever the dates, the index holds them in order: near ones and ones centuries apart.
    void datesInOrder_data()
    {
        QTest::addColumn<QStringList>("dates");
        // The positions expected are 2, 1, 4, 0, 3: the unreadable "x", January 15, February 29,
        // then the two of March 2 as they stand in the document.
        QTest::newRow("within a year") << QStringList{"03/02/2020", "01/15/2020", "x", "03/02/2020", "02/29/2020"};
        QTest::newRow("centuries apart") << QStringList{"01/01/9999", "06/30/1900", "", "12/31/2020", "06/30/1900"};
        QTest::newRow("one date") << QStringList{"05/05/2005"};
        QTest::newRow("none read") << QStringList{"?", "13/13/2013"};
    }
    // Each transaction's description is its position in the list, so the order of the index can be
    // read back as numbers.
    void datesInOrder()
    {
        QFETCH(QStringList, dates);
        QByteArray xml = "<Database><User_Table><User User_Name=\"U\"><ccd Ccd_Name=\"C\"><Statements>";
        for (qsizetype i = 0; i < dates.size(); ++i)
            xml += "<Transactions Date=\"" + dates[i].toUtf8() + "\" Description=\"" + QByteArray::number(i) + "\"/>";
        xml += "</Statements></ccd></User></User_Table></Database>";
        pugi::xml_document doc;
        QVERIFY(doc.load_string(xml.constData()));
        tarvo::TransactionIndex index;
        index.build(tarvo::Node(doc.first_child().first_child()));
        // Expected: unreadable dates first, then by day; equal days in the document's order.
        QList<int> expected(dates.size());
        std::iota(expected.begin(), expected.end(), 0);
        // An unreadable date counts as day 0. Julian day numbers of the dates used here are in the
        // millions (06/30/1900 is 2415201), so it sorts before them.
        const auto day = [&](int i) {
            const QDate d = QDate::fromString(dates[i], QStringLiteral("MM/dd/yyyy"));
            return d.isValid() ? d.toJulianDay() : 0;
        };
        // The sort has to be stable: it is what keeps equal days, and the unreadable dates among
        // themselves, in document order.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return day(a) < day(b); });
        QList<int> found;
        for (int entry : index.find({}))
            found << index.text(entry, FindColumn::Description).toInt();
        QCOMPARE(found, expected);
    }

    // Many statements are read in runs on several threads: the index is the one a reading in
    // document order makes, whatever the lengths of the statements and wherever a run ends.
    void manyStatements_data()
    {
        QTest::addColumn<QList<int>>("lengths"); // transactions of each statement; -1: a comment only
        QTest::newRow("one statement") << QList<int>{40};
        QTest::newRow("a few statements") << QList<int>{3, 0, 5, 1, -1, 2};
        // Empty statements, comment-only ones and ones of one to three transactions alternate:
        // statement 7 gets 0, 11 gets -1 and 5 gets 5 % 3 + 1 = 3. A single one of 300 then makes
        // the work very uneven.
        QList<int> uneven;
        for (int s = 0; s < 400; ++s)
            uneven << (s % 7 == 0 ? 0 : s % 11 == 0 ? -1 : s % 3 + 1);
        uneven[123] = 300;
        QTest::newRow("hundreds, uneven, one long") << uneven;
        // The 301st statement, at index 300, is the first user's first card's statement 50 and the
        // only one with transactions.
        QTest::newRow("hundreds, all empty but the last") << QList<int>(300, 0) + QList<int>{2};
    }
    void manyStatements()
    {
        QFETCH(QList<int>, lengths);
        // Three users of two cards each share out the statements; a comment before every fifth
        // transaction takes a position; every fourth description has an accent, and the dates
        // run backwards so that the index must order them.
        QByteArray xml = "<Database><User_Table>";
        // What the index must say of one transaction, noted down while the XML is written and so
        // independent of how the index reads it.
        struct Expected {
            tarvo::Place place;
            QString description;
            qint64 day;
        };
        QList<Expected> expected;
        int day = 0;
        for (int u = 0; u < 3; ++u) {
            xml += "<User User_Name=\"U" + QByteArray::number(u) + "\">";
            for (int c = 0; c < 2; ++c) {
                xml += "<ccd Ccd_Name=\"C" + QByteArray::number(c) + "\">";
                // Deals the lengths out in turn, every sixth to the same card. Index 123 is user
                // 1, card 1, statement 20, as 1 * 2 + 1 + 20 * 6 = 123. Cards for which no length
                // is left get no statement.
                for (int s = 0, k = u * 2 + c; k < lengths.size(); ++s, k += 6) {
                    xml += "<Statements Start_Date=\"01/01/2020\" End_Date=\"01/31/2020\">";
                    if (lengths[k] < 0)
                        xml += "<!-- nothing this month -->";
                    // t counts transactions and position counts nodes. The comment before t = 4
                    // takes position 4, so that transaction is at 5, the next at 6, and t = 9 is
                    // at 11 after a second comment. A length of -1 runs no round.
                    for (int t = 0, position = 0; t < lengths[k]; ++t, ++position) {
                        if (t % 5 == 4) {
                            xml += "<!-- checked -->";
                            ++position;
                        }
                        // day runs on through all statements, so the dates fall as the document
                        // goes on. The tables hold fewer than 5000 transactions, so no date is
                        // used twice.
                        const QDate date = QDate(2030, 1, 1).addDays(-(day++ % 5000));
                        const QString description = QStringLiteral("%1nit %2.%3.%4.%5;")
                                                        .arg(t % 4 == 0 ? QStringLiteral("Ü") : QStringLiteral("u"))
                                                        .arg(u).arg(c).arg(s).arg(t);
                        xml += "<Transactions Date=\"" + date.toString(QStringLiteral("MM/dd/yyyy")).toUtf8()
                               + "\" Description=\"" + description.toUtf8() + "\" Charge=\"1.00\" Credit=\"\"/>";
                        expected.append({tarvo::Place{{u, c, s, position}}, description, date.toJulianDay()});
                    }
                    xml += "</Statements>";
                }
                xml += "</ccd>";
            }
            xml += "</User>";
        }
        xml += "</User_Table></Database>";
        pugi::xml_document doc;
        QVERIFY(doc.load_string(xml.constData(), pugi::parse_default | pugi::parse_comments));
        tarvo::TransactionIndex index;
        index.build(tarvo::Node(doc.first_child().first_child()));
        QCOMPARE(index.size(), int(expected.size()));
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Expected& a, const Expected& b) { return a.day < b.day; });
        const std::vector<int> all = index.find({});
        QCOMPARE(all.size(), size_t(expected.size()));
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(index.place(all[size_t(i)]), expected[i].place);
            QCOMPARE(index.text(all[size_t(i)], FindColumn::Description), expected[i].description);
        }
        // Each folded description is found where it is, and only there.
        for (const Expected& e : expected) {
            FindCriteria c;
            // Every fourth description starts with "Ü", which folds to the same "u" as the others,
            // so the search must work on folded texts at both ends.
            c.text = tarvo::foldText(QUtf8StringView(e.description.toUtf8()));
            const std::vector<int> found = index.find(c);
            QCOMPARE(found.size(), size_t(1));
            QCOMPARE(index.place(found[0]), e.place);
        }
    }

    void amountTexts_data()
    {
        // An expected -1 stands for a text that is no amount. No row expects an amount of -0.01,
        // which would look the same.
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("plain") << "12.34" << qint64(1234);
        QTest::newRow("thousands") << "1,000.00" << qint64(100000);
        QTest::newRow("whole") << "7" << qint64(700);
        QTest::newRow("negative") << "-0.50" << qint64(-50);
        QTest::newRow("no amount") << "twelve" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        // A number that reads, but whose cents do not fit the whole number they are held in, is no
        // amount.
        QTest::newRow("beyond cents") << "1e300" << qint64(-1);
        // The commas are dropped wherever they stand, leaving 123.4, which is 12340 cents.
        QTest::newRow("commas anywhere, as the records drop them") << "1,2,3.4" << qint64(12340);
        QTest::newRow("point without decimals") << "12." << qint64(1200);
        QTest::newRow("decimals only") << ".05" << qint64(5);
        // 0.125 is 12.5 cents, and the half goes up to 13.
        QTest::newRow("three decimals, rounded") << "0.125" << qint64(13);
        QTest::newRow("blanks around") << " 3.10 " << qint64(310);
        QTest::newRow("exponent") << "1.5e2" << qint64(15000);
        QTest::newRow("sign only") << "-" << qint64(-1);
        QTest::newRow("sixteen digits") << "12345678901234.56" << qint64(1234567890123456);
    }
    void amountTexts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, cents);
        // value_or turns the empty result into the table's -1. The fetched cents hides the helper
        // function of that name in this method.
        QCOMPARE(tarvo::amountCents(text).value_or(-1), cents);
        // Read from the document's bytes, the same.
        const QByteArray stored = text.toUtf8();
        QCOMPARE(tarvo::amountCents(QUtf8StringView(stored)).value_or(-1), cents);
    }
};

// Runs the tests with a core application and no GUI. The moc output is included after it because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestTransactionSearch)
#include "tst_transaction_search.moc"
