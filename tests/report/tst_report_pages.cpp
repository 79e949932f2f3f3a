// The pages of the transaction list: their text, and the page files of a user.
#include "ReportFixture.h"
#include "TestFolder.h"
#include "db/Document.h"
#include "db/Error.h"
#include "report/ReportPages.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace tarvo;

namespace {

// A page as the viewer gets it. "{rows}" stands for the transaction rows, the other {names}
// for the values of the case.
const QStringList pageLines = {
    "<HTML>",
    "<BODY>",
    "<CENTER><FONT SIZE=\"6\"><B>TRANSACTION LIST</B><BR /><BR /></FONT></CENTER>",
    "<CENTER><table> ",
    "<tr><td align=\"right\"><B>Credit Card Owner :</B></td>",
    "<td><B>{owner}</B></td>",
    "</tr>",
    "<tr><td align=\"right\"><B>Credit Card Name :</B></td>",
    "<td><B>{card}</B></td>",
    "</tr>",
    "<tr><td align=\"right\"><B>Credit Card Provider :</B></td>",
    "<td><B>{provider} </B></td></tr>",
    "<tr>",
    "<td align=\"right\"><B>Statements :</B></td>",
    "<td><B>05/24/2007 - 06/23/2007 </B></td></tr>",
    "</table></CENTER>",
    "<BR />",
    "<CENTER><table border=\"1\">",
    "<tr>",
    "      <th> No </th>",
    "      <th> Date </th>",
    "      <th> Description   </th>",
    "      <th> Charge </th>",
    "      <th> Credit   </th>",
    "      <th> Balance </th>",
    "</tr>",
    "<tr>",
    "     <td colspan=5 align=\"center\">Opening Balance</td>",
    "     <td align=\"right\">{opening}</td>",
    "</tr>",
    "{rows}",
    "<tr>",
    "     <td colspan=5 align=\"center\">Closing Balance</td>",
    "   <td align=\"right\">{closing}</td>",
    "</tr>",
    "</table></CENTER>",
    "</BODY>",
    "</HTML>",
};

// The cell for a charge or credit that is stored empty. It is centred, while amounts are aligned
// right.
const QString dash = "<td align=\"center\">-</td>";
QString right(const QString& amount)
{
    return "<td align=\"right\">" + amount + "</td>";
}

// The lines of transaction row k.
QStringList row(int k, const QString& description, const QString& charge, const QString& credit, const QString& balance)
{
    // The blanks at the start of each line are part of what is compared. Charge and credit arrive
    // as whole cells, made by right() or taken from dash, whereas the balance arrives as a bare
    // amount and is wrapped here. The date is the one transaction() writes.
    return {" <tr>",
            "   <td>" + QString::number(k) + "</td>",
            "   <td>05/25/2007</td>",
            "   <td>" + description + "</td>",
            "   " + charge,
            "   " + credit,
            "   " + right(balance),
            " </tr>"};
}

// Builds the whole page from pageLines, so a case states only its values and rows. With an empty
// row list the {rows} line vanishes and leaves no blank line behind.
QStringList expectedPage(const QMap<QString, QString>& values, const QStringList& rows)
{
    QStringList lines;
    for (QString line : pageLines) {
        if (line == "{rows}") {
            lines << rows;
            continue;
        }
        // The values go in one after the other in key order, so a value must not itself contain a
        // {name} of the template. The loop works on a copy of the line, which leaves the template
        // unchanged for the next case.
        for (auto v = values.begin(); v != values.end(); ++v)
            line.replace("{" + v.key() + "}", v.value());
        lines << line;
    }
    return lines;
}

// A user with one card and one statement holding the given transactions (XML elements).
QByteArray oneStatement(const QByteArray& opening, const QByteArray& transactions, const QByteArray& owner = "Mrs A Citizen",
                        const QByteArray& card = "Visa Gold")
{
    // The arguments are pasted into the XML as they are, so a caller has to write markup
    // characters as entities. The period and provider are fixed; the period matches the one
    // spelled out in pageLines.
    return "<User User_Name=\"" + owner + "\"><ccd Ccd_Name=\"" + card
           + "\" Ccd_Provider=\"ANZ\"><Statements Start_Date=\"05/24/2007\" End_Date=\"06/23/2007\" Year=\"2007\" "
             "Opening_Balance=\""
           + opening + "\">" + transactions + "</Statements></ccd></User>";
}

// An empty charge or credit still gives an attribute that is present. A missing attribute is a
// different case, an error, and its row in pageRefusesBadData_data writes the element by hand.
QByteArray transaction(const QByteArray& description, const QByteArray& charge, const QByteArray& credit)
{
    return "<Transactions Date=\"05/25/2007\" Description=\"" + description + "\" Charge=\"" + charge + "\" Credit=\""
           + credit + "\"/>";
}

// Takes the first card and its first statement, so the document must have both, as those from
// oneStatement do.
QByteArray pageOf(const Document& doc)
{
    const Node user = doc.root();
    const Node card = user.child(0);
    return reportPage(userRow(user), cardRow(card), statementRow(card.child(0), StatementDetail::Lines));
}

// Latin-1 turns each byte into one character, so a byte that should have been escaped stays
// visible in the comparison. Splitting at CR LF leaves an empty last entry when the page ends
// properly. A page without that ending loses its last line here, so the comparison fails as well.
// A lone LF stays inside its line and is noticed too.
QStringList linesOf(const QByteArray& page)
{
    QStringList lines = QString::fromLatin1(page).split("\r\n");
    if (lines.takeLast() != "")
        qWarning("the last line does not end with CR LF");
    return lines;
}

} // namespace

// Tests the report at two levels. The first cases build a single page in memory from a small XML
// document and compare it line by line, including its escaping and its refusals. The later ones
// let writePages fill a TestFolder and check the files, their numbering and what is left after a
// failure. writePages hands an error back inside its result, next to the number of pages written
// before it, and rethrow() raises it; that is why these cases can check both.
class TestReportPages : public QObject {
    Q_OBJECT
private slots:
    // Each balance is the one before plus the charge minus the credit. It starts from the opening
    // balance and ends as the closing balance.
    void page_data()
    {
        QTest::addColumn<QByteArray>("opening");
        QTest::addColumn<QByteArray>("transactions");
        QTest::addColumn<QString>("openingText");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("closing");

        // A bare literal would be streamed as a QString, so values for the QByteArray columns are
        // wrapped. Without transactions the closing balance equals the opening one.
        QTest::newRow("no transactions") << QByteArray("2,660.00") << QByteArray() << "2,660.00" << QStringList()
                                         << "2,660.00";
        QTest::newRow("a charge, then a credit")
            << QByteArray("1,000.00") << transaction("SHELL LA", "250.00", "") + transaction("PAYMENT", "", "100.00")
            << "1,000.00"
            << row(1, "SHELL LA", right("250.00"), dash, "1,250.00") + row(2, "PAYMENT", dash, right("100.00"), "1,150.00")
            << "1,150.00";
        // Both amounts count on the same line: 10.00 + 30.00 - 12.50 = 27.50.
        QTest::newRow("charge and credit on one line")
            << QByteArray("10.00") << transaction("REFUND", "30.00", "12.50") << "10.00"
            << row(1, "REFUND", right("30.00"), right("12.50"), "27.50") << "27.50";
        QTest::newRow("neither repeats the balance")
            << QByteArray("5.00") << transaction("A", "1.00", "") + transaction("NOTE", "", "") << "5.00"
            << row(1, "A", right("1.00"), dash, "6.00") + row(2, "NOTE", dash, dash, "6.00") << "6.00";
        QTest::newRow("negative balance") << QByteArray("100.00") << transaction("PAYMENT", "", "150.00") << "100.00"
                                          << row(1, "PAYMENT", dash, right("150.00"), "-50.00") << "-50.00";
        // The charge keeps its stored spelling, 1234.5, while the opening balance 1000 is shown as
        // 1,000.00 and the sum as 2,234.50.
        QTest::newRow("stored amounts shown as stored, balances formatted")
            << QByteArray("1000") << transaction("LOOSE", "1234.5", "") << "1,000.00"
            << row(1, "LOOSE", right("1234.5"), dash, "2,234.50") << "2,234.50";
    }
    void page()
    {
        QFETCH(QByteArray, opening);
        QFETCH(QByteArray, transactions);
        QFETCH(QString, openingText);
        QFETCH(QStringList, rows);
        QFETCH(QString, closing);
        Document doc;
        doc.openBytes(oneStatement(opening, transactions), "t");
        const QStringList expected = expectedPage(
            {{"owner", "Mrs A Citizen"}, {"card", "Visa Gold"}, {"provider", "ANZ"}, {"opening", openingText}, {"closing", closing}},
            rows);
        QCOMPARE(linesOf(pageOf(doc)), expected);
    }

    void texts_data()
    {
        // Markup characters become named entities. Line breaks and characters beyond ASCII become
        // decimal references, so the page does not depend on the encoding a viewer assumes.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("html");
        QTest::newRow("plain") << "SHELL LA #4" << QByteArray("SHELL LA #4");
        QTest::newRow("markup") << "<b>Tom & \"Jerry\"</b>" << QByteArray("&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;");
        QTest::newRow("Latin-1") << "Zoë" << QByteArray("Zo&#235;");
        QTest::newRow("BMP") << "€ 5" << QByteArray("&#8364; 5");
        // A QString holds this character as two surrogates. They must be joined into one code
        // point, U+1F600, which is 128512 in decimal, and not be written as two references.
        QTest::newRow("beyond the BMP") << "a😀b" << QByteArray("a&#128512;b");
        // Escaped line breaks keep a text from adding lines of its own to the page.
        QTest::newRow("line break") << "two\r\nlines" << QByteArray("two&#13;&#10;lines");
        // Half a surrogate pair is no character, so U+FFFD, the replacement character, is written
        // in its place: 65533.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("&#65533;");
    }
    void texts()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, html);
        QCOMPARE(htmlText(text), html);
    }

    void pageEscapesEveryDocumentText()
    {
        Document doc;
        // The XML reader undoes the entities, so the document holds a plain "</td>" as card name,
        // which would close its table cell if it reached the page unescaped. The line break is
        // written as &#10; because XML turns a raw one inside an attribute into a blank.
        doc.openBytes(oneStatement("1.00", transaction("A &lt; B &amp; C&#10;D", "", ""), "Zo\xc3\xab \xf0\x9f\x98\x80",
                                   "&lt;/td&gt;"),
                      "t");
        const QStringList expected =
            expectedPage({{"owner", "Zo&#235; &#128512;"}, {"card", "&lt;/td&gt;"}, {"provider", "ANZ"}, {"opening", "1.00"},
                          {"closing", "1.00"}},
                         row(1, "A &lt; B &amp; C&#10;D", dash, dash, "1.00"));
        QCOMPARE(linesOf(pageOf(doc)), expected);
    }

    void pageRefusesBadData_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("message");
        QTest::newRow("opening balance") << oneStatement("12x", "") << "'12x' is not a valid floating point value";
        QTest::newRow("empty opening balance") << oneStatement("", "") << "'' is not a valid floating point value";
        // The first transaction is sound; one bad amount further down is enough for no page to be
        // made.
        QTest::newRow("charge") << oneStatement("0.00", transaction("A", "1.00", "") + transaction("B", "$5", ""))
                                << "'$5' is not a valid floating point value";
        // The message shows the normalised text: without commas it is "100.0.5x", and without the
        // second point "100.05x".
        QTest::newRow("credit") << oneStatement("0.00", transaction("A", "", "1,0,0.0.5x"))
                                << "'100.05x' is not a valid floating point value";
        // Both amounts can be read by themselves. Only their sum, 2e308, has no text, so the error
        // arises when the balance is formatted.
        QTest::newRow("balance beyond a double")
            << oneStatement("1e308", transaction("A", "1e308", "")) << "'INF' is not a valid floating point value";
        QTest::newRow("missing credit") << oneStatement("0.00", "<Transactions Date=\"\" Description=\"\" Charge=\"\"/>")
                                        << "Attribute 'Credit' is missing on element 'Transactions'";
    }
    void pageRefusesBadData()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, message);
        Document doc;
        doc.openBytes(xml, "t");
        try {
            pageOf(doc);
            QFAIL("a page was made");
        } catch (const Error& e) {
            // The base class is caught because the rows include both conversion errors and a
            // missing attribute.
            QCOMPARE(e.message(), message);
        }
    }

    void filesFollowDocumentOrder()
    {
        TestFolder folder;
        // A leftover page whose number the new report uses too; the loop below shows that it now
        // holds the new content.
        folder.write("Report2.html", "an old page");
        Document doc;
        // A card without statements adds no page; the cards after it continue the numbering.
        doc.openBytes(userWithCards({3, 0, 2}), "t");
        const PagesWritten pages = writePages(doc.root(), folder.path());
        QVERIFY(!pages.error);
        QCOMPARE(pages.count, 5);
        QCOMPARE(pageFiles(folder.path()),
                 (QStringList{"Report1.html", "Report2.html", "Report3.html", "Report4.html", "Report5.html"}));
        for (int page = 1; page <= 5; ++page) {
            // Statement n of the fixture has month n as its period, so a file holding the right
            // period also has the right place in the order. Page 4, for example, is the first
            // statement of the third card.
            const QByteArray period = "<td><B>" + periodOfPage(page).toLatin1() + " </B></td></tr>\r\n";
            QVERIFY2(folder.read(QStringLiteral("Report%1.html").arg(page)).contains(period), qPrintable(period));
        }
    }

    // An entry already named like a page (left by another program, or planted) is replaced by a
    // new page; what it pointed at stays as it was.
    void pagesNeverWriteThroughAnEntryOfTheirName_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("symbolic link to a file") << "symlink";
        QTest::newRow("symbolic link to the database") << "database";
        QTest::newRow("symbolic link to nothing") << "dangling";
        QTest::newRow("hard link") << "hardlink";
        QTest::newRow("named pipe") << "fifo";
    }
    void pagesNeverWriteThroughAnEntryOfTheirName()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, entry);
        TestFolder folder;
        const QByteArray victim = "what the person keeps\n";
        // For "dangling" the target is only a name: no file is made, so the link leads nowhere.
        const QString target = folder.file(entry == "database" ? "TarvoDb.xml" : "victim.txt");
        if (entry != "dangling")
            folder.write(QFileInfo(target).fileName(), victim);
        const QByteArray page = QFile::encodeName(folder.file("Report2.html"));
        const QByteArray targetName = QFile::encodeName(target);
        // Each branch puts an entry in the place of page 2. The pipe has no reader, so simply
        // opening it for writing would block and the test would hang.
        if (entry == "hardlink")
            QCOMPARE(::link(targetName.constData(), page.constData()), 0);
        else if (entry == "fifo")
            QCOMPARE(::mkfifo(page.constData(), 0600), 0);
        else
            QCOMPARE(::symlink(targetName.constData(), page.constData()), 0);

        Document doc;
        doc.openBytes(userWithCards({3}), "t");
        const PagesWritten pages = writePages(doc.root(), folder.path());
        QVERIFY(!pages.error);
        QCOMPARE(pages.count, 3);

        struct stat written {};
        // lstat looks at the entry itself. With stat, a symbolic link left in place would pass for
        // the regular file it leads to.
        QCOMPARE(::lstat(page.constData(), &written), 0);
        QVERIFY(S_ISREG(written.st_mode));
        // The hard link gave the victim's file a second name. A count of 1 shows that the page is
        // now a file of its own.
        QCOMPARE(written.st_nlink, nlink_t(1));
        QVERIFY(folder.read("Report2.html").contains(periodOfPage(2).toLatin1()));
        // Writing through the dangling link would have created its target, so here the target must
        // still be absent.
        if (entry == "dangling")
            QVERIFY(!QFileInfo::exists(target));
        else
            QCOMPARE(folder.read(QFileInfo(target).fileName()), victim);
#else
        QSKIP("links and pipes are made with POSIX calls");
#endif
    }

    void writingStopsAtAnError()
    {
        TestFolder folder;
        Document doc;
        doc.openBytes(userWithCards({3, 2}), "t");
        // The first statement of the second card is page 4, after the three pages of the first
        // card, so exactly those three remain.
        doc.root().child(1).child(0).setAttr("Opening_Balance", "abc");
        const PagesWritten pages = writePages(doc.root(), folder.path());
        QVERIFY_THROWS_EXCEPTION(ConversionError, pages.rethrow());
        QCOMPARE(pages.count, 3);
        QCOMPARE(pageFiles(folder.path()), (QStringList{"Report1.html", "Report2.html", "Report3.html"}));
    }

    // Pages are made and written on all cores: the pages, their order and the stop at the first
    // error are those of writing one page after the other.
    void largeReportKeepsOrderAndStopsAtItsError_data()
    {
        QTest::addColumn<QList<int>>("failingPages");
        // Pages are listed in ascending order, because the test takes the first entry as the error
        // to be reported.
        QTest::newRow("no error") << QList<int>{};
        QTest::newRow("error in an early page") << QList<int>{3};
        QTest::newRow("error in a late page") << QList<int>{601};
        QTest::newRow("errors in two pages of different cards")
            << QList<int>{320, 699};
        QTest::newRow("errors in the first and the last page") << QList<int>{1, 700};
    }
    void largeReportKeepsOrderAndStopsAtItsError()
    {
        QFETCH(QList<int>, failingPages);
        TestFolder folder;
        Document doc;
        doc.openBytes(userWithCards({300, 0, 250, 150}), "t");
        // Pages 1..300 are the first card's, 301..550 the third card's, 551.. the fourth's.
        const auto statementOfPage = [&](int page) {
            // The second card is empty and takes no page numbers, so page 301 is statement 0 of
            // child 2 and page 551 is statement 0 of child 3.
            if (page <= 300)
                return doc.root().child(0).child(page - 1);
            return page <= 550 ? doc.root().child(2).child(page - 301) : doc.root().child(3).child(page - 551);
        };
        // The page number inside the bad amount lets the message tell which page failed. The
        // quotes in the check below keep 'bad3' from matching 'bad320'.
        for (int page : failingPages)
            statementOfPage(page).setAttr("Opening_Balance", QStringLiteral("bad%1").arg(page));
        const PagesWritten pages = writePages(doc.root(), folder.path());
        if (failingPages.isEmpty()) {
            QVERIFY(!pages.error);
        } else {
            try {
                pages.rethrow();
                QFAIL("the report was reported written");
            } catch (const ConversionError& e) {
                // The error reported is the first page's in document order.
                QVERIFY2(e.message().contains(QStringLiteral("'bad%1'").arg(failingPages.first())), qPrintable(e.message()));
            }
        }
        // With page 320 failing, 319 pages remain; with page 1 failing, none do.
        const int written = failingPages.isEmpty() ? 700 : failingPages.first() - 1;
        QCOMPARE(pages.count, written);
        // Counting the files as well shows that pages after the failing one, perhaps already made
        // on another core, leave nothing behind.
        QCOMPARE(pageFiles(folder.path()).size(), written);
        for (int page = 1; page <= written; ++page) {
            // Two digits are only a minimum width, so page 320 shows "320/01/2007" and each mark
            // stays distinct. The "<td><B>" in front matters: without it, the mark of page 1 would
            // also be found in page 101.
            const QByteArray period = "<td><B>" + periodOfPage(page).toLatin1() + " </B></td></tr>\r\n";
            QVERIFY2(folder.read(QStringLiteral("Report%1.html").arg(page)).contains(period), qPrintable(period));
        }
    }

    void pageThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<int>("failingPage");
        QTest::newRow("unwritable folder") << "read-only" << 1;
        // A folder is an entry that cannot be removed to make room for the page.
        QTest::newRow("a folder of a page's name") << "folder" << 2;
    }
    void pageThatCannotBeWritten()
    {
        QFETCH(QString, obstacle);
        QFETCH(int, failingPage);
        TestFolder folder;
        const QString failing = QStringLiteral("Report%1.html").arg(failingPage);
        // The inner folder keeps the obstacle from being empty, so a plain removal of the
        // directory fails too.
        if (obstacle == "folder")
            QVERIFY(QDir(folder.path()).mkpath(failing + "/inside"));
        else if (!folder.makeReadOnly(folder.path()))
            QSKIP("cannot make the folder read-only here");
        Document doc;
        doc.openBytes(userWithCards({3}), "t");
        const PagesWritten pages = writePages(doc.root(), folder.path());
        try {
            pages.rethrow();
            QFAIL("the page was reported written");
        } catch (const Error& e) {
            // Only the start is compared, since the reason after the colon may differ between
            // systems.
            QVERIFY2(e.message().startsWith(QStringLiteral("Cannot write the report page '%1': ").arg(folder.file(failing))),
                     qPrintable(e.message()));
        }
        QCOMPARE(pages.count, failingPage - 1);
        // pageFiles lists files only, so a folder called Report2.html is not counted as a page.
        QCOMPARE(pageFiles(folder.path()).size(), failingPage - 1);
        if (obstacle == "folder")
            QVERIFY(QFileInfo(folder.file(failing + "/inside")).isDir());
    }
};

QTEST_GUILESS_MAIN(TestReportPages)
#include "tst_report_pages.moc"
