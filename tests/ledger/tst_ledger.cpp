// The records without a window: walking from a place, the texts and proposals the commands
// show, every change with its save, failed saves, and undo and redo.
#include "Attributes.h"
#include "TestFolder.h"
#include "db/Error.h"
#include "ledger/LedgerInternals.h"

#include <QDir>
#include <QtTest>
#include <cstdlib>
#include <functional>
#include <map>

using namespace tarvo;

namespace {

// Positions run from the user table downwards: user, card, statement, transaction, all counted
// from 0. at({0, 1}) is the first user's second card, and an empty list is the user table itself.
Place at(std::initializer_list<int> positions)
{
    return Place{QList<int>(positions)};
}

// A user with a card of one statement (a transaction dated after the period, a comment, one
// within it) and a card without statements, and a user without cards.
const QByteArray twoUsers =
    "<Database><User_Table><User User_Name=\"A\"><ccd Ccd_Name=\"V\" Ccd_Provider=\"B\">"
    "<Statements Start_Date=\"01/01/2024\" End_Date=\"01/31/2024\" Year=\"2024\" Opening_Balance=\"1.00\">"
    "<Transactions Date=\"02/03/2024\" Description=\"late\" Charge=\"2.00\" Credit=\"\"/><!-- kept -->"
    "<Transactions Date=\"01/03/2024\" Description=\"in\" Charge=\"\" Credit=\"1.00\"/></Statements></ccd>"
    "<ccd Ccd_Name=\"W\" Ccd_Provider=\"C\"/></User><User User_Name=\"Empty\"/></User_Table></Database>";

// A ledger whose document is read from bytes only: for walking and reading, never saved.
struct Unsaved {
    // The ledger is declared below but constructed before this body runs, so it can be filled
    // here. Going to the document directly skips Ledger::open, so no folder is involved and no
    // sample account is added: positions are exactly those written in the test's XML.
    explicit Unsaved(const QByteArray& xml) { LedgerInternals::database(ledger).XMLDoc.openBytes(xml, QStringLiteral("t")); }
    Ledger ledger;
};

// A ledger opened the way the program opens it (the sample account rebuilt and saved) in a
// folder of its own.
struct Opened {
    // The folder is declared before the ledger, so it is created first and deleted last; swapping
    // the two would leave the ledger alive after its folder is gone.
    Opened() { ledger.open(folder.path()); }
    QByteArray file() const { return folder.read(QStringLiteral("TarvoDb.xml")); }
    // The document as it stands now, in the form that file() can be compared with byte for byte.
    // The two being equal is how the tests tell that memory and disk agree.
    QByteArray memory() { return LedgerInternals::database(ledger).XMLDoc.serialize(); }
    TestFolder folder;
    Ledger ledger;
};

// Changes at every level, on the sample account (user 0: two cards of two statements with 25
// and 28 transactions).
const std::map<QString, std::function<void(Ledger&)>>& changes()
{
    // The keys are the names the data tables use. The places fit a freshly opened sample account,
    // so a test that runs several changes in a row has to order them so that each place still
    // exists when its turn comes. The map is built once, and walking it gives the names in
    // alphabetical order.
    static const std::map<QString, std::function<void(Ledger&)>> all = {
        {"add user", [](Ledger& l) { l.add(at({}), userRecord(QStringLiteral("Dee"))); }},
        {"rename user", [](Ledger& l) { l.edit(at({0}), userRecord(QStringLiteral("Mr B"))); }},
        {"delete user", [](Ledger& l) { l.remove(at({0})); }},
        {"add card", [](Ledger& l) { l.add(at({0}), cardRecord(QStringLiteral("Visa"), QString())); }},
        {"edit card", [](Ledger& l) { l.edit(at({0, 1}), cardRecord(QStringLiteral("Amex"), QStringLiteral("A & B"))); }},
        {"delete card", [](Ledger& l) { l.remove(at({0, 0})); }},
        {"add statement",
         [](Ledger& l) {
             // The place of an add is the parent. The card already has statements 0 and 1, so this
             // one is appended as {0, 0, 2}.
             l.add(at({0, 0}), statementRecord(QStringLiteral("07/24/2007"), QStringLiteral("08/23/2007"),
                                               QStringLiteral("2007"), QStringLiteral("1.00")));
         }},
        {"edit statement",
         [](Ledger& l) {
             l.edit(at({0, 0, 1}), statementRecord(QStringLiteral("06/24/2007"), QStringLiteral("07/30/2007"),
                                                   QStringLiteral("07"), QStringLiteral("2.50")));
         }},
        {"delete statement", [](Ledger& l) { l.remove(at({0, 1, 0})); }},
        {"add transaction",
         [](Ledger& l) {
             // A credit without a charge; the angle brackets in the description also make the save
             // and the reading back go through XML escaping.
             l.add(at({0, 0, 0}), transactionRecord(QStringLiteral("05/25/2007"), QStringLiteral("<refund>"), {},
                                                    QStringLiteral("5.00")));
         }},
        {"edit transaction",
         [](Ledger& l) {
             // The place of an edit is the record itself, here the fourth transaction. It turns
             // into a credit, with its charge emptied.
             l.edit(at({0, 0, 0, 3}), transactionRecord(QStringLiteral("05/26/2007"), QStringLiteral("fixed"), {},
                                                        QStringLiteral("7.00")));
         }},
        {"delete transaction", [](Ledger& l) { l.remove(at({0, 1, 1, 27})); }},
        {"add transactions",
         [](Ledger& l) {
             // Three records in one call: a charge, a credit and one with neither amount. The
             // statement holds 28 transactions, so they land at 28, 29 and 30.
             l.addMany(at({0, 0, 1}), {transactionRecord("06/25/2007", "a", "1.00", {}),
                                       transactionRecord("06/26/2007", "b", {}, "2.00"),
                                       transactionRecord("06/27/2007", "c", {}, {})});
         }},
    };
    return all;
}

// While it lives, pugixml is given `blocks` more blocks of memory and then none.
class ScarceMemory {
public:
    // The limit is global to pugixml, not tied to one document, so whatever a test needs to
    // allocate freely has to be done before this object is made or after it is gone.
    explicit ScarceMemory(int blocks)
    {
        // The count is set before the allocator is installed, so a left-over value from an earlier
        // object is not used.
        s_left = blocks;
        // pugixml takes plain function pointers, so the lambdas can't capture and the count has to
        // be static. With 2 blocks the tests see 2 and 1 and allocate, then see 0 and return null;
        // later calls go below zero and fail as well. Freed blocks are not given back to the
        // count.
        pugi::set_memory_management_functions([](size_t size) { return s_left-- > 0 ? std::malloc(size) : nullptr; },
                                              [](void* p) { std::free(p); });
    }
    // Leaving the scope by an exception runs this too, so the catch block of a test already has
    // memory again. It installs plain malloc and not what was set before, which means two of these
    // must not be nested: the end of the inner one would lift the outer limit.
    ~ScarceMemory()
    {
        pugi::set_memory_management_functions([](size_t size) { return std::malloc(size); },
                                              [](void* p) { std::free(p); });
    }
    // A copy going out of scope would lift the limit while the first object still lives.
    ScarceMemory(const ScarceMemory&) = delete;
    ScarceMemory& operator=(const ScarceMemory&) = delete;

private:
    static inline int s_left = 0;
};

// Exceptions from the change pass through to the caller; the tests of failed saves and of missing
// memory rely on that.
void change(Ledger& ledger, const QString& name)
{
    const auto found = changes().find(name);
    // The lookup is checked before use, so a misspelt name in a data table is reported by name and
    // the end iterator is not dereferenced.
    QVERIFY2(found != changes().end(), qPrintable(name));
    found->second(ledger);
}

} // namespace

// Qt Test runs each private slot as a test, once per row when a slot of the same name with _data
// at its end supplies rows. The class has no fields: ledgers and folders are made inside the
// tests, so no test depends on what another left behind. Tests that only read use Unsaved; those
// that change and save mostly use Opened, and compare its file with its memory.
class TestLedger : public QObject {
    Q_OBJECT
private slots:
    // What the windows ask of a selection before they read it: whether it names a record, and
    // what is missing before there is a statement to import into or export from.
    void selectionQuestions_data()
    {
        QTest::addColumn<QList<int>>("place");
        QTest::addColumn<bool>("held");
        // Compared only for places of three positions, so the rows with a shorter or longer place
        // leave it empty.
        QTest::addColumn<QString>("missing");
        QTest::newRow("statement") << QList<int>{0, 0, 0} << true << "";
        // A -1 stands for a level where nothing is chosen. The message lists what has to be added
        // from the first such level down, so here it names all three.
        QTest::newRow("no user chosen") << QList<int>{-1, -1, -1} << false << "add a user, a card and a statement first";
        QTest::newRow("user without cards") << QList<int>{1, -1, -1} << false << "add a card and a statement first";
        QTest::newRow("card without statements") << QList<int>{0, 1, -1} << false << "add a statement to the card first";
        QTest::newRow("past the last card") << QList<int>{0, 2} << false << "";
        // Comments take up a position among the children: in this statement 0 is the first
        // transaction, 1 the comment and 2 the second transaction.
        QTest::newRow("a comment where a transaction is") << QList<int>{0, 0, 0, 1} << false << "";
    }
    void selectionQuestions()
    {
        QFETCH(QList<int>, place);
        QFETCH(bool, held);
        QFETCH(QString, missing);
        Unsaved u(twoUsers);
        // A place that leads nowhere, or to a comment, is answered with false and not with an
        // exception, unlike the walk tested in walking().
        QCOMPARE(u.ledger.holds(Place{place}), held);
        if (place.size() == 3)
            QCOMPARE(u.ledger.missingStatement(Place{place}), missing);
    }

    // The transactions list's reading stops at the comment, after the row it marked; the edit
    // dialog's period is the statement's widened to the stored date.
    void transactionsByPlace()
    {
        Unsaved u(twoUsers);
        const StatementTransactions list = u.ledger.transactions(at({0, 0, 0}));
        // The count takes in the comment between the two transactions, so it is larger than the
        // number of rows read.
        QCOMPARE(list.count, 3);
        QCOMPARE(list.rows.rows.size(), 2);
        QCOMPARE(list.rows.rows[0].description, QStringLiteral("late"));
        // The date 02/03/2024 lies after the statement's last day, 01/31/2024.
        QVERIFY(!list.rows.rows[0].dateMark.isEmpty());
        // The error met while reading is kept with the rows and thrown only on request, so the
        // rows read up to then can still be shown.
        QVERIFY_THROWS_EXCEPTION(DbError, list.rows.rethrow());
        const TransactionValues late = u.ledger.transactionValues(at({0, 0, 0, 0}));
        QCOMPARE(late.earliest, QDate(2024, 1, 1));
        // The stored date, 02/03/2024, is later than the statement's end, 01/31/2024, and so
        // becomes the upper limit; the lower one stays at the statement's start. Without the
        // widening the dialog's range would leave out the date it has to show.
        QCOMPARE(late.latest, QDate(2024, 2, 3));
        // Here the comment raises no error.
        QCOMPARE(u.ledger.completeTransactions(at({0, 0, 0})).size(), 2);
    }

    void walking_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QList<int>>("place");
        QTest::addColumn<QString>("found"); // the element's attributes
        QTest::addColumn<QString>("error"); // or the exact error, instead
        // User A has no children and user B has one record at each level below, so the rows can
        // tell a walk that takes the wrong turn from one that runs out of children.
        const QByteArray two = "<Database><User_Table><User User_Name=\"A\"/><User User_Name=\"B\"><ccd Ccd_Name=\"V\" "
                               "Ccd_Provider=\"\"><Statements Year=\"1\"><Transactions Date=\"d\"/></Statements></ccd>"
                               "</User></User_Table></Database>";
        // The attribute is there only to show that an empty place gives the user table and not its
        // parent.
        const QByteArray tagged = "<Database><User_Table Tag=\"t\"/></Database>";
        QTest::newRow("user table") << tagged << QList<int>{} << "Tag=t" << "";
        QTest::newRow("second user") << two << QList<int>{1} << "User_Name=B" << "";
        QTest::newRow("transaction") << two << QList<int>{1, 0, 0, 0} << "Date=d" << "";
        // A position of -1, as lists give when nothing is selected, is refused with the same
        // message as one beyond the end.
        QTest::newRow("no user chosen") << two << QList<int>{-1} << "" << "List index out of bounds (-1): element 'User_Table' has 2 child nodes";
        QTest::newRow("user beyond the last") << two << QList<int>{2} << "" << "List index out of bounds (2): element 'User_Table' has 2 child nodes";
        QTest::newRow("card of a user without cards") << two << QList<int>{0, 0} << "" << "List index out of bounds (0): element 'User' has 0 child nodes";
        // The user table is taken as child 0 of the root element and is not searched for by name,
        // so a comment in front of it counts as a missing table even though the table follows.
        QTest::newRow("user table a comment")
            << QByteArray("<Database><!-- mine --><User_Table/></Database>") << QList<int>{} << ""
            << "The user table is missing: child 0 of element 'Database' is a comment";
        QTest::newRow("user table a processing instruction")
            << QByteArray("<Database><?note x?><User_Table/></Database>") << QList<int>{0} << ""
            << "The user table is missing: child 0 of element 'Database' is a processing instruction";
        // The position is in range here, but the node there is no element, so the message names
        // the record that was wanted and what was found in its place.
        QTest::newRow("card a comment")
            << QByteArray("<Database><User_Table><User User_Name=\"A\"><!-- c --></User></User_Table></Database>")
            << QList<int>{0, 0} << "" << "The credit card account is missing: child 0 of element 'User' is a comment";
    }
    void walking()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QList<int>, place);
        QFETCH(QString, found);
        QFETCH(QString, error);
        Unsaved u(xml);
        // Stays empty when the walk succeeds, so the last comparison serves both kinds of row: it
        // fails on a wrong error as well as on an unexpected one.
        QString message;
        try {
            QCOMPARE(attributes(LedgerInternals::at(u.ledger, Place{place})).join(u' '), found);
        } catch (const DbError& e) {
            message = e.message();
        }
        QCOMPARE(message, error);
    }

    void recordTexts_data()
    {
        QTest::addColumn<QList<int>>("place");
        QTest::addColumn<QString>("text");
        // The text has the quotation marks themselves, not the &quot; of the file.
        QTest::newRow("user") << QList<int>{0} << "U \"1\"";
        QTest::newRow("card") << QList<int>{0, 0} << "Visa";
        QTest::newRow("statement") << QList<int>{0, 0, 0} << "01/01/2020 to 01/31/2020 (2 transactions)";
        QTest::newRow("transaction") << QList<int>{0, 0, 0, 1} << "01/03/2020 b  2.00";
    }
    void recordTexts()
    {
        QFETCH(QList<int>, place);
        QFETCH(QString, text);
        Unsaved u("<Database><User_Table><User User_Name=\"U &quot;1&quot;\"><ccd Ccd_Name=\"Visa\" Ccd_Provider=\"\">"
                  "<Statements Start_Date=\"01/01/2020\" End_Date=\"01/31/2020\" Year=\"2020\" Opening_Balance=\"x\">"
                  "<Transactions Date=\"01/02/2020\" Description=\"a\" Charge=\"1.00\" Credit=\"\"/>"
                  "<Transactions Date=\"01/03/2020\" Description=\"b\" Charge=\"\" Credit=\"2.00\"/>"
                  "</Statements></ccd></User></User_Table></Database>");
        // The statement's caption needs no figures: an opening balance that is no number is no obstacle.
        QCOMPARE(u.ledger.recordText(Place{place}), text);
    }

    void userNamesAreTakenWhateverTheCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("same") << "Bea" << true;
        QTest::newRow("other case") << "bEA" << true;
        // Only the case is ignored: a blank at the end makes it a different name.
        QTest::newRow("longer") << "Bea " << false;
        QTest::newRow("other") << "Cal" << false;
    }
    void userNamesAreTakenWhateverTheCase()
    {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        // A name that doesn't match Bea takes the search on to the comment, which has to be passed
        // over without an error.
        Unsaved u("<Database><User_Table><User User_Name=\"Bea\"/><!-- c --></User_Table></Database>");
        QCOMPARE(u.ledger.userNameTaken(name), taken);
    }

    void reportPages_data()
    {
        QTest::addColumn<QList<int>>("statement");
        QTest::addColumn<int>("page");
        QTest::newRow("first card") << QList<int>{0, 0, 1} << 2;
        // Pages are numbered from 1 through all the statements of the user's cards in order: three
        // on the first card, none on the second, so the third card's first statement is page 3 + 0
        // + 1 = 4.
        QTest::newRow("behind a card without statements") << QList<int>{0, 2, 0} << 4;
        QTest::newRow("third card's second") << QList<int>{0, 2, 1} << 5;
    }
    void reportPages()
    {
        QFETCH(QList<int>, statement);
        QFETCH(int, page);
        Unsaved u("<Database><User_Table><User User_Name=\"U\"><ccd><Statements/><Statements/><Statements/></ccd><ccd/>"
                  "<ccd><Statements/><Statements/></ccd></User></User_Table></Database>");
        QCOMPARE(u.ledger.reportPage(Place{statement}), page);
    }

    void nextStatementProposal_data()
    {
        QTest::addColumn<QByteArray>("statements");
        QTest::addColumn<QString>("proposal"); // start|end|minimum of end|year|opening
        // With no statement to follow, the period starts on the day passed in and ends 30 days
        // later, 12/31/2026 to 01/30/2027. The year is that of the start, and the opening balance
        // is left empty.
        QTest::newRow("first of a card") << QByteArray() << "12/31/2026|01/30/2027||2026|";
        // The statement followed is the last in the file, not the one with the latest date: the
        // first here ends in 2019. The start is the day after 06/23/2007, and 30 days on from it
        // comes the earliest end, 07/24/2007. The opening balance is the old one plus charges less
        // credits: 1,000.00 + 250.00 - 1,300.00 = -50.00.
        QTest::newRow("after the last")
            << QByteArray("<Statements Start_Date=\"01/01/2019\" End_Date=\"12/31/2019\" Year=\"2019\" Opening_Balance=\"9.00\"/>"
                          "<Statements Start_Date=\"05/24/2007\" End_Date=\"06/23/2007\" Year=\"2007\" Opening_Balance=\"1,000.00\">"
                          "<Transactions Charge=\"250.00\" Credit=\"\"/><Transactions Charge=\"\" Credit=\"1,300.00\"/>"
                          "</Statements>")
            << "06/24/2007||07/24/2007|2007|-50.00";
        // The year comes from the new start date, 01/01/2020; the previous statement's Year is no
        // number and does no harm. The balance 0 is proposed with two decimals.
        QTest::newRow("into a new year")
            << QByteArray("<Statements Start_Date=\"12/01/2019\" End_Date=\"12/31/2019\" Year=\"x\" Opening_Balance=\"0\"/>")
            << "01/01/2020||01/31/2020|2020|0.00";
    }
    void nextStatementProposal()
    {
        QFETCH(QByteArray, statements);
        QFETCH(QString, proposal);
        Unsaved u("<Database><User_Table><User User_Name=\"U\"><ccd Ccd_Name=\"V\" Ccd_Provider=\"\">" + statements +
                  "</ccd></User></User_Table></Database>");
        // Passing the day in keeps the expected dates independent of when the test runs.
        const StatementProposal p = u.ledger.proposeStatement(at({0, 0}), QDate(2026, 12, 31));
        // A date that is not set becomes an empty part, which tells "no end, only a minimum" from
        // "an end without a minimum" in the joined text.
        auto text = [](const std::optional<QDate>& d) { return d ? d->toString(QStringLiteral("MM/dd/yyyy")) : QString(); };
        QCOMPARE((QStringList{text(p.start), text(p.end), text(p.endMinimum), p.year, p.opening}).join(u'|'), proposal);
    }

    // New elements get every attribute in the order of their kind; an edit keeps the places.
    void attributeOrder_data()
    {
        QTest::addColumn<QString>("changeName");
        QTest::addColumn<QList<int>>("place");
        QTest::addColumn<QStringList>("attributes");
        QTest::newRow("new user") << "add user" << QList<int>{1} << QStringList{"User_Name=Dee"};
        QTest::newRow("new card") << "add card" << QList<int>{0, 2} << QStringList{"Ccd_Name=Visa", "Ccd_Provider="};
        QTest::newRow("edited card")
            << "edit card" << QList<int>{0, 1} << QStringList{"Ccd_Name=Amex", "Ccd_Provider=A & B"};
        QTest::newRow("new statement")
            << "add statement" << QList<int>{0, 0, 2}
            << QStringList{"Start_Date=07/24/2007", "End_Date=08/23/2007", "Year=2007", "Opening_Balance=1.00"};
        // The statement had 25 transactions, 0 to 24, so the new one is at 25. A new credit is
        // written with Credit before Charge, while a new charge has Charge first.
        QTest::newRow("new credit")
            << "add transaction" << QList<int>{0, 0, 0, 25}
            << QStringList{"Date=05/25/2007", "Description=<refund>", "Credit=5.00", "Charge="};
        // The stored element has Charge before Credit, and the edit writes the values where the
        // attributes stand. A new credit would have them the other way round.
        QTest::newRow("charge edited into a credit")
            << "edit transaction" << QList<int>{0, 0, 0, 3}
            << QStringList{"Date=05/26/2007", "Description=fixed", "Charge=", "Credit=7.00"};
        // The last of the three records, at 28 + 2 = 30. It was given neither amount and is stored
        // as a charge of 0.00.
        QTest::newRow("several, each in its order")
            << "add transactions" << QList<int>{0, 0, 1, 30}
            << QStringList{"Date=06/27/2007", "Description=c", "Charge=0.00", "Credit="};
    }
    void attributeOrder()
    {
        QFETCH(QString, changeName);
        QFETCH(QList<int>, place);
        QFETCH(QStringList, attributes);
        Opened o;
        change(o.ledger, changeName);
        // The fetched variable of the same name hides the helper function, so the call needs the
        // leading colons.
        QCOMPARE(::attributes(LedgerInternals::at(o.ledger, Place{place})), attributes);
        QCOMPARE(o.file(), o.memory()); // saved at once
    }

    // Any sequence of changes and as many undos give back the file as it was, byte for byte,
    // at every step on the way back; the redos give the changed files again.
    void undoAndRedoRestoreTheFile_data()
    {
        QTest::addColumn<QStringList>("sequence");
        QTest::newRow("one of each level")
            << QStringList{"add user", "edit card", "delete statement", "add transaction"};
        // The order matters: the transaction is at {0, 1, 1, 27}, and deleting the statement {0,
        // 1, 0} first would move its statement from 1 to 0.
        QTest::newRow("deletes from the top down")
            << QStringList{"delete transaction", "delete statement", "delete card", "delete user"};
        // Additions and edits come first because they work on records that the deletes at the end
        // take away; the user goes last, as it holds all the others.
        QTest::newRow("every change")
            << QStringList{"add user",         "rename user",      "add card",           "edit card",
                           "add statement",    "edit statement",   "add transaction",    "edit transaction",
                           "add transactions", "delete transaction", "delete statement", "delete card",
                           "delete user"};
        // The second edit writes the values already there, so the file does not change, but it
        // still has to be a step of its own to undo.
        QTest::newRow("edits on edits") << QStringList{"edit transaction", "edit transaction", "rename user"};
    }
    void undoAndRedoRestoreTheFile()
    {
        QFETCH(QStringList, sequence);
        Opened o;
        // Entry 0 is the file before any change and entry i + 1 the file after change i, so
        // undoing change i must give entry i and redoing it entry i + 1.
        QList<QByteArray> files{o.file()};
        for (const QString& name : sequence) {
            change(o.ledger, name);
            files << o.file();
            // A change that left the file as it was would make the undo check below pass without
            // showing anything. Only the repeated transaction edit may do so.
            QVERIFY2(files.last() != files.value(files.size() - 2) || name == "edit transaction", qPrintable(name));
        }
        for (qsizetype i = sequence.size() - 1; i >= 0; --i) {
            QVERIFY(o.ledger.undo());
            QVERIFY2(o.file() == files[i], qPrintable(QStringLiteral("undo of %1").arg(sequence[i])));
            // The undo has to be saved as well, not just made in memory.
            QCOMPARE(o.memory(), o.file());
        }
        // As many undos as changes empty the history, which shows that no change was recorded as
        // more than one step.
        QVERIFY(!o.ledger.undo());
        for (qsizetype i = 0; i < sequence.size(); ++i) {
            QVERIFY(o.ledger.redo());
            QVERIFY2(o.file() == files[i + 1], qPrintable(QStringLiteral("redo of %1").arg(sequence[i])));
        }
        QVERIFY(!o.ledger.redo());
    }

    // The record an undo or redo concerns, for the lists to show.
    void undoNamesTheRecordConcerned_data()
    {
        QTest::addColumn<QString>("changeName");
        QTest::addColumn<QList<int>>("undone");
        QTest::addColumn<QList<int>>("redone");
        QTest::newRow("add") << "add card" << QList<int>{0, 2} << QList<int>{0, 2};
        // Undoing brings the statement back to this place. Redoing names the same place, although
        // the deleted record is no longer there and the statement after it has moved up.
        QTest::newRow("delete") << "delete statement" << QList<int>{0, 1, 0} << QList<int>{0, 1, 0};
        QTest::newRow("edit") << "edit transaction" << QList<int>{0, 0, 0, 3} << QList<int>{0, 0, 0, 3};
    }
    void undoNamesTheRecordConcerned()
    {
        QFETCH(QString, changeName);
        QFETCH(QList<int>, undone);
        QFETCH(QList<int>, redone);
        Opened o;
        change(o.ledger, changeName);
        // Undo gives an empty optional when there was nothing to undo. The place -9 matches no
        // row, so that case fails the comparison instead of reading an empty optional.
        QCOMPARE(o.ledger.undo().value_or(at({-9})), Place{undone});
        QCOMPARE(o.ledger.redo().value_or(at({-9})), Place{redone});
    }

    // The entries of the Undo and Redo menus: the change's name, which goes from undo to redo
    // and back with the change.
    void changesAreNamed_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("name");
        // An edit is named after the new values and a delete after the record that went. Users and
        // cards show their name, statements their period, transactions their description, and
        // several transactions only their number.
        const char* const rows[][2] = {
            {"add user", "Add User \"Dee\""},
            {"rename user", "Edit User \"Mr B\""},
            {"delete user", "Delete User \"Mrs A Citizen\""},
            {"add card", "Add Card \"Visa\""},
            {"edit card", "Edit Card \"Amex\""},
            {"delete card", "Delete Card \"Gold Credit Card\""},
            {"add statement", "Add Statement \"07/24/2007 to 08/23/2007\""},
            {"edit statement", "Edit Statement \"06/24/2007 to 07/30/2007\""},
            {"delete statement", "Delete Statement \"05/24/2007 to 06/23/2007\""},
            {"add transaction", "Add Transaction \"<refund>\""},
            {"edit transaction", "Edit Transaction \"fixed\""},
            {"add transactions", "Add 3 Transactions"},
        };
        for (const auto& row : rows)
            QTest::newRow(row[0]) << row[0] << row[1];
    }
    void changesAreNamed()
    {
        QFETCH(QString, change);
        QFETCH(QString, name);
        Opened o;
        QCOMPARE(o.ledger.undoName(), QString());
        // The fetched variable hides the change() helper, so the map is used directly; at() throws
        // for a name it doesn't hold.
        changes().at(change)(o.ledger);
        QCOMPARE(o.ledger.undoName(), name);
        QCOMPARE(o.ledger.redoName(), QString());
        o.ledger.undo();
        QCOMPARE(o.ledger.undoName(), QString());
        QCOMPARE(o.ledger.redoName(), name);
        o.ledger.redo();
        QCOMPARE(o.ledger.undoName(), name);
        QCOMPARE(o.ledger.redoName(), QString());
    }

    // A description that is long or holds line breaks stays one short line in a menu.
    void longAndBrokenNamesAreShortened()
    {
        Opened o;
        const QString longText = QStringLiteral("Line one\nline\ttwo ") + QString(60, u'x');
        o.ledger.add(at({0, 0, 0}), transactionRecord(QStringLiteral("05/25/2007"), longText, QStringLiteral("1.00"), {}));
        const QString name = o.ledger.undoName();
        // The line break and the tab each become a blank. "Line one line two " has 18 characters,
        // so 21 of the 60 x and the ellipsis make up 40 in all.
        QCOMPARE(name, QStringLiteral("Add Transaction \"Line one line two ") + QString(21, u'x') + QChar(0x2026) + u'"');
        // A name passed by the caller is used as it is, in place of the one built from the number
        // of records.
        o.ledger.addMany(at({0, 0, 0}), {transactionRecord("05/26/2007", "a", "1.00", {})}, QStringLiteral("Import 1 Transaction"));
        QCOMPARE(o.ledger.undoName(), QStringLiteral("Import 1 Transaction"));
    }

    void nothingToUndoDoesNothing()
    {
        Opened o;
        const QByteArray before = o.file();
        // The folder is made unwritable only after the ledger has opened, since opening saves the
        // sample account.
        if (!o.folder.makeReadOnly(o.folder.path()))
            QSKIP("cannot make the folder unwritable here");
        QVERIFY(!o.ledger.undo()); // no save was tried: it would have failed
        QVERIFY(!o.ledger.redo());
        QCOMPARE(o.file(), before);
    }

    // After a failed save memory is the file again, whichever way the file refused.
    void failedSavesLeaveMemoryAsTheFile_data()
    {
        QTest::addColumn<QString>("changeName");
        QTest::addColumn<bool>("fileUnreadable"); // the file can't be read back: the change is reversed
        // Two rows for each change, one for each way the file can refuse; a change added to the
        // map is covered without touching this test.
        for (const auto& [name, run] : changes()) {
            QTest::addRow("%s, folder read-only", qPrintable(name)) << name << false;
            QTest::addRow("%s, file unreadable", qPrintable(name)) << name << true;
        }
    }
    void failedSavesLeaveMemoryAsTheFile()
    {
        QFETCH(QString, changeName);
        QFETCH(bool, fileUnreadable);
        Opened o;
        const QByteArray before = o.file();
        const QString db = o.folder.dbFile();
        // Which file the ledger last read is not known here, so the failure is the save's own
        // (the check for a file changed elsewhere is tested on its own).
        LedgerInternals::database(o.ledger).stamp = {};
        // The folder around it stays writable in this case, so only the name of the database file
        // is blocked.
        if (fileUnreadable) {
            // A folder in the file's place: the save can't replace it and it reads as no file.
            QVERIFY(QFile::remove(db) && QDir().mkdir(db));
        } else if (!o.folder.makeReadOnly(o.folder.path())) {
            QSKIP("cannot make the folder unwritable here");
        }
        try {
            change(o.ledger, changeName);
            QFAIL("the save did not fail");
        } catch (const NotSaved& e) {
            // Only the start of the message is compared: it has to say that the change was lost
            // and name the file, whatever reason follows.
            QVERIFY2(e.message().startsWith(QStringLiteral("The change was not saved. Cannot save the database file '%1'")
                                                .arg(db)),
                     qPrintable(e.message()));
        }
        QCOMPARE(o.memory(), before);
        // A change that was taken back must not leave a step, or an undo would reverse something
        // that is not in the document.
        QCOMPARE(o.ledger.history().undoSteps(), 0);
        // In the other case a folder stands where the file was, so there is nothing to read.
        if (!fileUnreadable)
            QCOMPARE(o.file(), before);
    }

    // The start-up save failing leaves no sample account rebuilt in memory only.
    void aFailedStartUpSaveLeavesMemoryAsTheFile()
    {
        TestFolder folder;
        // A valid file without the sample user, so opening has to add that account and save, and
        // the save is what fails.
        const QByteArray file = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Database><User_Table>"
                                "<User User_Name=\"A\"/></User_Table></Database>\n";
        folder.write(QStringLiteral("TarvoDb.xml"), file);
        if (!folder.makeReadOnly(folder.path()))
            QSKIP("cannot make the folder unwritable here");
        Ledger ledger;
        QVERIFY_THROWS_EXCEPTION(DbError, ledger.open(folder.path()));
        // The ledger can still be read after open() has thrown, and holds the one user of the
        // file.
        QCOMPARE(attributes(LedgerInternals::at(ledger, at({0}))), QStringList{"User_Name=A"});
        QCOMPARE(ledger.userTable().childCount(), 1);
        QCOMPARE(folder.read(QStringLiteral("TarvoDb.xml")), file);
    }

    // An undo whose save fails stays to be undone; memory is the file again.
    void failedUndoCanBeRepeated()
    {
        Opened o;
        const QByteArray before = o.file();
        change(o.ledger, "delete card");
        const QByteArray changed = o.file();
        if (!o.folder.makeReadOnly(o.folder.path()))
            QSKIP("cannot make the folder unwritable here");
        // The undo is made in memory first and its save then fails, so it has to be made good
        // again: memory goes back to the file without the card.
        QVERIFY_THROWS_EXCEPTION(NotSaved, o.ledger.undo());
        QCOMPARE(o.memory(), changed);
        QCOMPARE(o.file(), changed);
        // The step is kept, so the same undo can be tried again once the folder is writable.
        QCOMPARE(o.ledger.history().undoSteps(), 1);
        o.folder.makeWritable(o.folder.path());
        QVERIFY(o.ledger.undo());
        QCOMPARE(o.file(), before);
    }

    // Several transactions appended as one change: one save, one undo step.
    void manyTransactionsAreOneChange()
    {
        Opened o;
        const QByteArray before = o.file();
        change(o.ledger, "add transactions");
        // The 28 transactions of the sample statement and the three new ones.
        QCOMPARE(LedgerInternals::at(o.ledger, at({0, 0, 1})).childCount(), 31);
        QCOMPARE(o.ledger.history().undoSteps(), 1);
        QVERIFY(o.ledger.undo());
        QCOMPARE(o.file(), before);
    }

    // Memory that runs out part of the way through the records leaves none of them behind.
    void manyTransactionsWithoutMemoryAreNone()
    {
        Opened o;
        const QByteArray before = o.file();
        QList<Record> records;
        // pugixml takes memory in pages that hold many nodes, so a few records might fit into what
        // the document already has. With 2000 the two extra blocks are used up part of the way
        // through.
        for (int i = 0; i < 2000; ++i)
            records << transactionRecord(QStringLiteral("06/25/2007"), QStringLiteral("line %1").arg(i),
                                         QStringLiteral("1.00"), {});
        try {
            // Declared inside the try block so that the limit is lifted before the handler runs
            // and the document is serialised again below.
            const ScarceMemory scarce(2);
            o.ledger.addMany(at({0, 0, 1}), records);
            QFAIL("the records were appended");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("Not enough memory to change the database document"));
        }
        QCOMPARE(o.memory(), before);
        QCOMPARE(o.file(), before);
        QCOMPARE(o.ledger.history().undoSteps(), 0);
    }

    // Memory that runs out at any point of a change, or of its undo, leaves the document equal to
    // the file, and a change that went through still undoes to the file before it.
    void memoryRunningOutLeavesDocumentAndFileAlike_data()
    {
        QTest::addColumn<QString>("name");
        for (const auto& [name, run] : changes())
            QTest::newRow(qPrintable(name)) << name;
    }
    void memoryRunningOutLeavesDocumentAndFileAlike()
    {
        QFETCH(QString, name);
        // Raising the number of blocks moves the failure to a later allocation, until the change
        // has enough and goes through. A new ledger for each round keeps memory reserved in one
        // from helping the next.
        for (int blocks = 0; blocks < 8; ++blocks) {
            const QString where = QStringLiteral("%1 blocks").arg(blocks);
            Opened o;
            const QByteArray before = o.file();
            bool changed = true;
            try {
                const ScarceMemory scarce(blocks);
                change(o.ledger, name);
            } catch (const DbError&) {
                changed = false;
            }
            QVERIFY2(o.memory() == o.file(), qPrintable(where));
            if (!changed) {
                // A failed change must not have reached the file, and there is nothing to undo, so
                // the round ends here.
                QVERIFY2(o.file() == before, qPrintable(where));
                continue;
            }
            const QByteArray after = o.file();
            bool undone = true;
            try {
                // The undo gets the same allowance afresh, counted from its own first allocation.
                const ScarceMemory scarce(blocks);
                o.ledger.undo();
            } catch (const DbError&) {
                undone = false;
            }
            QVERIFY2(o.memory() == o.file(), qPrintable(where));
            // Both outcomes are allowed, but nothing in between: the file is the one before the
            // change if the undo went through, and the changed one if it did not.
            QVERIFY2(o.file() == (undone ? before : after), qPrintable(where));
        }
    }

    // The start-up rebuild of the sample account is no change that can be undone.
    void theHistoryStartsWithTheRun()
    {
        Opened o;
        QCOMPARE(o.ledger.history().undoSteps(), 0);
        change(o.ledger, "rename user");
        Ledger again;
        // The second ledger reads the renamed user from the same file, but the steps live only in
        // the first ledger's memory.
        again.open(o.folder.path());
        QVERIFY(!again.undo());
    }

    void historyKeepsTheLastHundredChanges()
    {
        Opened o;
        QList<QByteArray> files{o.file()};
        for (int i = 0; i < 120; ++i) {
            // Each name is different, so the saved files can be told apart at the end.
            o.ledger.edit(at({0}), userRecord(QStringLiteral("name %1").arg(i)));
            files << o.file();
        }
        QCOMPARE(o.ledger.history().undoSteps(), History::defaultSteps);
        for (int i = 0; i < History::defaultSteps; ++i)
            QVERIFY(o.ledger.undo());
        QVERIFY(!o.ledger.undo());
        // Entry k is the file after k edits. With 100 steps kept, the first 20 of the 120 edits
        // can't be undone any more, and the undos stop at entry 20.
        QCOMPARE(o.file(), files[120 - History::defaultSteps]);
    }

    // What the kept steps hold is bounded: the oldest go, the newest always stays.
    void historyBoundsWhatItHolds()
    {
        // Five equal children, exactly as many as are removed below: one to measure, three for the
        // first history and one for the second.
        Document doc;
        doc.openBytes("<r>" + QByteArray("<a x=\"0123456789\"/>").repeated(5) + "</r>",
                      QStringLiteral("t"));
        const Step removeOne{Edit::remove({}, 0)};
        // apply() carries out the removal on the document and returns what the history is to
        // record. As the children are equal, this one's size holds for the later ones too;
        // position 0 is the next child each time.
        const qsizetype one = heldBytes(apply(doc.root().raw(), removeOne));
        QVERIFY(one > 10);
        // Room for two and a half steps, so the third makes the oldest go. The other limit, 100
        // steps, is not reached and can't be the cause.
        History history(100, 2 * one + one / 2);
        for (int i = 0; i < 3; ++i)
            history.recorded(apply(doc.root().raw(), removeOne));
        QCOMPARE(history.undoSteps(), 2);
        QVERIFY(history.heldBytes() <= 2 * one + one / 2);
        // One byte is less than a single step holds, so the bound alone would drop it; the newest
        // step is kept all the same, or the last change could not be undone.
        History tiny(100, 1);
        tiny.recorded(apply(doc.root().raw(), removeOne));
        QCOMPARE(tiny.undoSteps(), 1);
    }
};

// The main function made here sets up an application object without a GUI, so the tests need no
// display.
QTEST_GUILESS_MAIN(TestLedger)
#include "tst_ledger.moc"
