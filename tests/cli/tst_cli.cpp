// tarvo-cli: the check, the listings and the export, run as a process on database files.
#include "MainFixture.h"
#include "ScriptedFileDialogs.h"
#include "TestFolder.h"

#include <QComboBox>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

namespace {

// What one run of the program left behind. The status of -1 stands for a run that gave no exit
// code; the tests expect 0, 1 or 2, so such a run fails their comparison.
struct Run {
    int status = -1;
    QString out;
    QString err;
    QByteArray bytes; // the standard output as written
};

Run cli(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(TARVO_CLI), args);
    // A program that does not start, or is still running after 60 seconds, gives the default Run
    // with status -1 and empty output.
    if (!p.waitForFinished(60000))
        return {};
    Run run;
    // The exit code means something only after a normal exit, so a crash is reported as -1.
    run.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Reading empties the channel, so the text is decoded from these kept bytes and not read a
    // second time.
    run.bytes = p.readAllStandardOutput();
    run.out = QString::fromUtf8(run.bytes);
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// The argument goes in as it is: it must be UTF-8 XML with its special characters already escaped.
QByteArray database(const QByteArray& users)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<Database><User_Table>" + users + "</User_Table></Database>\r\n";
}

// An amount left empty still writes its attribute, as in Credit="". A missing attribute is a
// different case, which the rows below write out by hand.
QByteArray transaction(const QByteArray& date, const QByteArray& charge, const QByteArray& credit = {})
{
    return "<Transactions Date=\"" + date + "\" Description=\"X\" Charge=\"" + charge + "\" Credit=\"" + credit + "\"/>";
}

// The closing balance is not stored: it follows from the opening balance and the transactions.
// Without transactions it equals the opening balance.
QByteArray statement(const QByteArray& start, const QByteArray& end, const QByteArray& opening,
                     const QByteArray& transactions = {})
{
    return "<Statements Start_Date=\"" + start + "\" End_Date=\"" + end + "\" Year=\"2024\" Opening_Balance=\"" + opening
           + "\">" + transactions + "</Statements>";
}

// Ann's Visa: January (opening 100.00, a charge of 50.00), then what follows it.
QByteArray annsVisa(const QByteArray& following, const QByteArray& januaryTransactions = transaction("01/10/2024", "50.00"))
{
    // January closes at 100.00 + 50.00 = 150.00 on 01/31/2024, so a following statement fits when
    // it starts on 02/01/2024 with 150.00. Other January transactions can move that balance.
    return database("<User User_Name=\"Ann\"><ccd Ccd_Name=\"Visa\" Ccd_Provider=\"Bank\">"
                    + statement("01/01/2024", "01/31/2024", "100.00", januaryTransactions) + following
                    + "</ccd></User>");
}

// Continues January without a gap or a difference, so a row that uses it shows only the problems
// it adds itself.
const QByteArray february = statement("02/01/2024", "02/29/2024", "150.00", transaction("02/03/2024", "", "150.00"));

} // namespace

// One folder serves all the tests of the class, and each database written replaces the one before.
// The check test expects TarvoDb.xml to be alone there, so a test that needs other files must keep
// them elsewhere, as the export test does in its fixture's folder.
class TestCli : public QObject {
    Q_OBJECT

    TestFolder folder;

    QString write(const QByteArray& bytes)
    {
        folder.write(QStringLiteral("TarvoDb.xml"), bytes);
        return folder.file(QStringLiteral("TarvoDb.xml"));
    }

private slots:
    // Each row gives the whole expected output, with the order of the problems and the count line.
    // The status is 0 without problems and 1 with some.
    void check_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::newRow("clean") << annsVisa(february) << 0 << "No problems found.\n";
        QTest::newRow("opening balance") << annsVisa(statement("02/01/2024", "02/29/2024", "140.00")) << 1
                                         << "Ann / Visa / 02/01/2024 to 02/29/2024: Opening balance 140.00 differs from "
                                            "the previous closing balance 150.00 by 10.00.\n1 problem found.\n";
        // The day after 01/31 is 02/01, so a start on 02/03 leaves out 02/01 and 02/02: 2 days.
        // The same statement also ends a day before it starts, and both problems are reported.
        QTest::newRow("gap and end before start")
            << annsVisa(statement("02/03/2024", "02/02/2024", "150.00")) << 1
            << "Ann / Visa / 02/03/2024 to 02/02/2024: Gap of 2 days after the previous statement (ends 01/31/2024).\n"
               "Ann / Visa / 02/03/2024 to 02/02/2024: End date 02/02/2024 is 1 day before the start date "
               "02/03/2024.\n2 problems found.\n";
        // The misdated charge still counts: January closes at 150.00, and February's opening
        // balance raises no second problem.
        QTest::newRow("dated outside")
            << annsVisa(february, transaction("12/31/2023", "50.00")) << 1
            << "Ann / Visa / 01/01/2024 to 01/31/2024: 1 transaction of 1 is dated outside the period 01/01/2024 to "
               "01/31/2024.\n1 problem found.\n";
        // A statement that does not read is named by its position, counted from 1, instead of by
        // its period.
        QTest::newRow("statement that does not read")
            << annsVisa("<Statements Start_Date=\"02/01/2024\" End_Date=\"02/29/2024\" Year=\"2024\"/>") << 1
            << "Ann / Visa / statement 2: Attribute 'Opening_Balance' is missing on element 'Statements'\n"
               "1 problem found.\n";
        // The amount holds the letter O in place of a zero. January then has no closing balance to
        // compare with, and February adds no problem.
        QTest::newRow("amount that does not read")
            << annsVisa(february, transaction("01/10/2024", "5O.00")) << 1
            << "Ann / Visa / statement 1: '5O.00' is not a valid floating point value\n1 problem found.\n";
        // The credit of the transaction without a description still counts: 100.00 + 50.00 - 1.00
        // = 149.00, which is 1.00 less than February's opening balance.
        QTest::newRow("transaction without description")
            << annsVisa(february, transaction("01/10/2024", "50.00")
                                      + "<Transactions Date=\"01/11/2024\" Charge=\"\" Credit=\"1.00\"/>")
            << 1
            << "Ann / Visa / 01/01/2024 to 01/31/2024 / transaction 2: Attribute 'Description' is missing on "
               "element 'Transactions'\n"
               "Ann / Visa / 02/01/2024 to 02/29/2024: Opening balance 150.00 differs from the previous closing "
               "balance 149.00 by 1.00.\n2 problems found.\n";
        // The check goes on after a card that does not read and reaches the second user, so one
        // run reports both.
        QTest::newRow("card and user that do not read")
            << database("<User User_Name=\"Ann\"><ccd Ccd_Name=\"Visa\"/></User><User/>") << 1
            << "Ann / card 1: Attribute 'Ccd_Provider' is missing on element 'ccd'\n"
               "user 2: Attribute 'User_Name' is missing on element 'User'\n2 problems found.\n";
    }
    void check()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, status);
        QFETCH(QString, out);
        const QString path = write(file);
        // Taken before the run, so that a rewrite with the same bytes would show too.
        const QDateTime modified = QFileInfo(path).lastModified();
        const Run run = cli({QStringLiteral("check"), path});
        QCOMPARE(run.out, out);
        // Problems found in the data are the result of the check and go to the standard output;
        // the error output stays empty.
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, status);
        // The database is only read: no byte, no lock and no backup beside it.
        QCOMPARE(folder.read(QStringLiteral("TarvoDb.xml")), file);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"TarvoDb.xml"});
    }

    // The arguments leave out the database path, which the test puts in. Each message is only the
    // expected beginning, with %1 standing for that path.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("err");
        QTest::newRow("not XML") << QByteArray("<Database><User_Table>") << QStringList{"check"}
                                 << "The database file '%1' is not valid XML: ";
        QTest::newRow("no user table") << QByteArray("<Database><!-- gone --></Database>") << QStringList{"list"}
                                       << "The user table is missing";
        QTest::newRow("no such user") << annsVisa({}) << QStringList{"list", "Bob"} << "There is no user 'Bob'";
        QTest::newRow("no such card") << annsVisa({}) << QStringList{"list", "Ann", "3"}
                                      << "There is no credit card account '3'";
        // The card has only its January statement, so the date of February matches nothing.
        QTest::newRow("no such statement") << annsVisa({}) << QStringList{"export", "Ann", "Visa", "02/01/2024"}
                                           << "There is no statement '02/01/2024'";
        QTest::newRow("wrong arguments") << annsVisa({}) << QStringList{"export", "Ann"} << "Usage:";
    }
    void refused()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, args);
        QFETCH(QString, err);
        const QString path = write(file);
        QStringList all = args;
        // The path comes right after the command: list, Ann, 3 becomes list, path, Ann, 3.
        all.insert(1, path);
        const Run run = cli(all);
        // Only the beginning is compared, as the XML parser's own words may follow. The
        // replacement works on a copy because QString::replace changes the string it is called on.
        QVERIFY2(run.err.startsWith(QString(err).replace(QStringLiteral("%1"), path)), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        // A refused command ends with 2, apart from the 1 that stands for problems in the data.
        QCOMPARE(run.status, 2);
    }

    void listings()
    {
        const QString path = write(database(
            "<User User_Name=\"Ann\"><ccd Ccd_Name=\"Visa\" Ccd_Provider=\"Bank\">"
            + statement("01/01/2024", "01/31/2024", "100.00", transaction("01/10/2024", "1,000.50") + transaction("01/11/2024", "", "0.50"))
            + "</ccd><ccd Ccd_Name=\"2\" Ccd_Provider=\"named like a number\"/></User><User User_Name=\"Zoë &amp; Co\"/>"));
        QCOMPARE(cli({"list", path}).out, QStringLiteral("User Name\nAnn\nZoë & Co\n"));
        QCOMPARE(cli({"list", path, "Ann"}).out,
                 QStringLiteral("Credit Card Account Name\tCredit Card Provider Name\nVisa\tBank\n2\tnamed like a number\n"));
        // The closing balance is 100.00 + 1,000.50 - 0.50 = 1,100.00, so an amount with a
        // thousands separator has to be read in full.
        const QString statements = QStringLiteral(
            "Start Date\tEnd Date\tYear\tOpening Balance\tNew Charges\tPayments/Refunds\tClosing Balance\tTransactions\n"
            "01/01/2024\t01/31/2024\t2024\t100.00\t1,000.50\t0.50\t1,100.00\t2\n");
        // A card by its name or its number; a name that reads as a number is taken as the name.
        QCOMPARE(cli({"list", path, "1", "Visa"}).out, statements);
        QCOMPARE(cli({"list", path, "Ann", "1"}).out, statements);
        // This card has no statements, and its listing is the heading alone.
        QCOMPARE(cli({"list", path, "Ann", "2"}).out, QStringLiteral("Start Date\tEnd Date\tYear\tOpening Balance\t"
                                                                   "New Charges\tPayments/Refunds\tClosing Balance\t"
                                                                   "Transactions\n"));
        // The rows that read are listed before what stopped the reading.
        const QString broken = write(database("<User User_Name=\"Ann\"/><User/><User User_Name=\"Cy\"/>"));
        // Unlike the check, a listing stops at the first element that does not read: Cy, after the
        // broken user, is not listed, and the message goes to the error output.
        const Run run = cli({"list", broken});
        QCOMPARE(run.out, QStringLiteral("User Name\nAnn\n"));
        QCOMPARE(run.err, QStringLiteral("Attribute 'User_Name' is missing on element 'User'\n"));
        QCOMPARE(run.status, 1);
    }

    // The export is the window's, byte for byte, on texts a spreadsheet or a CSV reader trips on.
    void exportIsTheWindows()
    {
        const QByteArray odd =
            "<Transactions Date=\"01/02/2024\" Description=\"SHELL, &quot;LA&quot;\" Charge=\"1,036.00\" Credit=\"\"/>"
            "<Transactions Date=\"01/03/2024\" Description=\"=SUM(A1:A9)\" Charge=\"\" Credit=\"5.00\"/>"
            "<Transactions Date=\"01/04/2024\" Description=\"two&#10;lines&#13;\" Charge=\"0.00\" Credit=\"\"/>"
            "<Transactions Date=\"01/05/2024\" Description=\"Café 東京 +1 @x\" Charge=\"2.00\" Credit=\"\"/>"
            "<Transactions Date=\"01/06/2024\" Description=\"'-quoted\" Charge=\"3.00\" Credit=\"\"/>";
        // The first statement is empty and the second holds the odd texts, so exporting the wrong
        // one would show. The user's name has a slash, a quote and a letter outside ASCII to pass
        // through the command line.
        MainFixture f(database("<User User_Name=\"O'Neil / Zoë\"><ccd Ccd_Name=\"Visa\" Ccd_Provider=\"Bank\">"
                               + statement("01/01/2024", "01/31/2024", "0.00") + statement("02/01/2024", "02/29/2024", "0.00", odd)
                               + "</ccd></User>"));
        TFrm_Utama& w = *f.window;
        w.cmb_user_name->setCurrentIndex(w.cmb_user_name->findText(QStringLiteral("O'Neil / Zoë")));
        w.cmb_user_nameSelect();
        w.Cmb_stat->setCurrentIndex(1);
        w.Cmb_statChange();
        ScriptedFileDialogs files;
        // The answer must be waiting before the export starts, since the export asks for its file
        // name while it runs.
        files.answers << f.folder.file(QStringLiteral("window.csv"));
        w.Export_Trans();
        QVERIFY2(f.prompts.boxes.isEmpty(), qPrintable(f.prompts.boxes.join(u'\n')));
        const QByteArray fromWindow = f.folder.read(QStringLiteral("window.csv"));
        // Makes sure the window itself puts an apostrophe before a formula. The comparison below
        // would also hold if both exports left it out.
        QVERIFY(fromWindow.contains("'=SUM(A1:A9)"));

        const QString db = f.folder.file(QStringLiteral("TarvoDb.xml"));
        // The same statement by its start date, by its period as the check prints it, and by its
        // number counted from 1.
        for (const QString& chosen : {QStringLiteral("02/01/2024"), QStringLiteral("02/01/2024 to 02/29/2024"), QStringLiteral("2")}) {
            const Run run = cli({"export", db, "O'Neil / Zoë", "Visa", chosen});
            QCOMPARE(run.status, 0);
            // The raw bytes are compared because decoding could hide a difference: fromUtf8
            // replaces invalid sequences.
            QCOMPARE(run.bytes, fromWindow);
        }
    }
};

// The export test opens the main window, so the program needs the QApplication that this macro
// creates.
QTEST_MAIN(TestCli)
#include "tst_cli.moc"
