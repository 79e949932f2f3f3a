// The report window: the page shown, paging, the browser commands, closing, and errors while
// the pages are written.
#include "PrintedText.h"
#include "SystemTexts.h"
#include "ReportFixture.h"
#include "ScriptedPrompts.h"
#include "TestFolder.h"
#include "db/Document.h"
#include "platform/Browser.h"
#include "platform/ProgramFolder.h"
#include "report/Un_Report.h"

#include <QAccessible>
#include <QApplication>
#include <QPrinter>
#include <QScrollBar>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

using namespace tarvo;

namespace {

// The page shown and the paging buttons, as "5 <-": '<' Prev Page enabled, '>' Next Page
// enabled, '-' for a disabled one. The page is the one whose period the view shows, 0 for none.
QString state(const Tfrm_report& report)
{
    // The fixture gives page n the month n as its period, so the text in view identifies the page
    // without asking the window for its own number. Twelve months bound the search, so a report
    // used with this helper should have at most twelve pages.
    int shown = 0;
    for (int page = 1; page <= 12; ++page)
        if (report.Report_Browser->toPlainText().contains(periodOfPage(page)))
            shown = page;
    return QStringLiteral("%1 %2%3")
        .arg(shown)
        .arg(report.BitBtn_Prev->isEnabled() ? '<' : '-')
        .arg(report.BitBtn_next->isEnabled() ? '>' : '-');
}

} // namespace

// Drives the real window the way a person does, through buttons, keys and closing. open() loads a
// user and shows the window, which writes the page files into the program folder, here a temporary
// one. The tests then compare three things: the page in view with its paging buttons, the files in
// that folder, and the message boxes collected by ScriptedPrompts. Closing must remove the files
// again, so several tests end by closing the window and looking at the folder.
class TestReportWindow : public QObject {
    Q_OBJECT

    // A fresh program folder, boxes and window for every test.
    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<QWidget> mainWindow;
    // Owned by mainWindow, its parent, and deleted with it in cleanup().
    Tfrm_report* report = nullptr;
    // Unlike the members above, this is not made anew for each test; open() loads the test's own
    // user into it.
    Document doc;

    void open(const QByteArray& userXml, int page)
    {
        doc.openBytes(userXml, "t");
        // The user and the page number must be in place before show(), because showing the window
        // writes the pages and brings up the one asked for.
        report->user_node = doc.root();
        report->page_no = page;
        report->show();
    }

private slots:
    // Qt Test calls this before every test function and again for every data row, so no row sees
    // the files or boxes of another.
    void init()
    {
        folder = std::make_unique<TestFolder>();
        // Must come before the window is shown: this is the folder its page files go to.
        platform::setProgramFolder(folder->path());
        prompts = std::make_unique<ScriptedPrompts>();
        mainWindow = std::make_unique<QWidget>();
        mainWindow->setGeometry(100, 100, 800, 600);
        report = new Tfrm_report(mainWindow.get());
    }
    void cleanup()
    {
        // The window goes first and takes the report with it, while the folder and the scripted
        // boxes it may still use exist. The program folder is reset before the temporary folder it
        // names is removed.
        mainWindow.reset();
        prompts.reset();
        platform::setProgramFolder({});
        folder.reset();
    }

    void window()
    {
        open(userWithCards({1}), 1);
        QCOMPARE(report->windowTitle(), "Report");
        QCOMPARE(report->size(), QSize(630, 432));
        QCOMPARE(report->minimumSize(), QSize(630, 432));
        // The report opens centred over its main window, which is why init() gives that window a
        // fixed place and size.
        QCOMPARE(report->frameGeometry().center(), mainWindow->frameGeometry().center());
        QCOMPARE(report->Panel1->geometry(), QRect(0, 0, 630, 41));
        QCOMPARE(report->Report_Browser->geometry(), QRect(0, 41, 630, 432 - 41));
        report->resize(900, 600);
        // Resizing gives the added space to the page view: it grows to 600 - 41 = 559 pixels in
        // height, below a panel that stays 41 high.
        QCOMPARE(report->Report_Browser->geometry(), QRect(0, 41, 900, 600 - 41));
    }

    void paging_data()
    {
        QTest::addColumn<QList<int>>("cards");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("clicks"); // P for Prev Page, N for Next Page
        // One entry for the window as opened and one after each click, so the list is one longer
        // than the clicks.
        QTest::addColumn<QStringList>("states");
        QTest::newRow("last of two cards, back") << QList<int>{3, 2} << 5 << "PP" << QStringList{"5 <-", "4 <>", "3 <>"};
        QTest::newRow("first, forward to the end") << QList<int>{3, 2} << 1 << "NNNN"
                                                   << QStringList{"1 ->", "2 <>", "3 <>", "4 <>", "5 <-"};
        // The empty card in the middle adds no page, so Prev Page leads from the last card
        // straight to the first.
        QTest::newRow("a card without statements") << QList<int>{1, 0, 1} << 2 << "P" << QStringList{"2 <-", "1 ->"};
        QTest::newRow("one page") << QList<int>{1} << 1 << "" << QStringList{"1 --"};
    }
    void paging()
    {
        QFETCH(QList<int>, cards);
        QFETCH(int, page);
        QFETCH(QString, clicks);
        QFETCH(QStringList, states);
        open(userWithCards(cards), page);
        QStringList seen{state(*report)};
        for (QChar click : clicks) {
            (click == 'P' ? report->BitBtn_Prev : report->BitBtn_next)->click();
            seen << state(*report);
        }
        QCOMPARE(seen, states);
        // Paging must not raise any message box.
        QCOMPARE(prompts->boxes, QStringList());
    }

    void opensWithTheFocusOnThePage()
    {
        // One statement of sixty lines: more than the window shows.
        QByteArray user = "<User User_Name=\"U\"><ccd Ccd_Name=\"C\" Ccd_Provider=\"P\"><Statements "
                          "Start_Date=\"01/01/2007\" End_Date=\"01/31/2007\" Year=\"2007\" Opening_Balance=\"0.00\">";
        for (int i = 1; i <= 60; ++i)
            user += QStringLiteral("<Transactions Date=\"01/02/2007\" Description=\"Line %1\" Charge=\"1.00\" "
                                   "Credit=\"\"/>")
                        .arg(i)
                        .toLatin1();
        user += "</Statements></ccd></User>";
        open(user, 1);
        report->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(report));
        // Without the focus on the page view, the scrolling keys would go to a button until the
        // person clicked on the page.
        QCOMPARE(QApplication::focusWidget(), report->Report_Browser);
        QScrollBar* bar = report->Report_Browser->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        // The key goes to whichever widget has the focus, so this checks the way a real key press
        // takes and not just the view's own scrolling.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QVERIFY(bar->value() > 0);
        const int afterPageDown = bar->value();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(bar->value() > afterPageDown);
    }

    void thePageSaysWhereItIs_data()
    {
        QTest::addColumn<QList<int>>("cards");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("clicks"); // P for Prev Page, N for Next Page
        QTest::addColumn<QString>("where");
        QTest::newRow("opened on the last") << QList<int>{3, 2} << 5 << "" << "page 5 of 5";
        QTest::newRow("paged back twice") << QList<int>{3, 2} << 5 << "PP" << "page 3 of 5";
        QTest::newRow("paged forward") << QList<int>{1, 0, 1} << 1 << "N" << "page 2 of 2";
        QTest::newRow("one page") << QList<int>{1} << 1 << "" << "page 1 of 1";
    }
    void thePageSaysWhereItIs()
    {
        QFETCH(QList<int>, cards);
        QFETCH(int, page);
        QFETCH(QString, clicks);
        QFETCH(QString, where);
        open(userWithCards(cards), page);
        report->activateWindow();
        // Shortcuts and focus need an active window, and activation may take a while, so the test
        // waits for it.
        QVERIFY(QTest::qWaitForWindowActive(report));
        // The focused widget is looked up again for each key, since paging could have moved the
        // focus.
        for (QChar click : clicks)
            QTest::keySequence(QApplication::focusWidget(), click == 'P' ? QKeySequence(Qt::CTRL | Qt::Key_PageUp)
                                                    : QKeySequence(Qt::CTRL | Qt::Key_PageDown));
        QAccessibleInterface* pageShown = QAccessible::queryAccessibleInterface(report->Report_Browser);
        QVERIFY(pageShown);
        // The accessible name is what a screen reader announces, so it has to follow the paging
        // just as the two tooltips do.
        QCOMPARE(pageShown->text(QAccessible::Name), QStringLiteral("Report, ") + where);
        QCOMPARE(report->BitBtn_Prev->toolTip(), QStringLiteral("Prev Page, on %1 (Ctrl+PgUp)").arg(where));
        QCOMPARE(report->BitBtn_next->toolTip(), QStringLiteral("Next Page, on %1 (Ctrl+PgDown)").arg(where));
    }

    void closingDeletesThePages_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << "button";
        QTest::newRow("close box") << "box";
        QTest::newRow("Escape") << "escape";
    }
    void closingDeletesThePages()
    {
        QFETCH(QString, how);
        // This file fits the naming pattern of the pages, but the report has only five. It shows
        // that closing removes the pages it wrote and not everything called Report*.html.
        folder->write("Report6.html", "not a page of this report");
        open(userWithCards({3, 2}), 5);
        // Five pages and the foreign file.
        QCOMPARE(pageFiles(folder->path()).size(), 6);
        if (how == "button")
            report->BitBtn3->click();
        else if (how == "box")
            report->close();
        else
            QTest::keyClick(report->Report_Browser, Qt::Key_Escape);
        QVERIFY(!report->isVisible());
        QCOMPARE(pageFiles(folder->path()), QStringList{"Report6.html"});
    }

    void reopeningShowsTheCurrentDocument()
    {
        open(userWithCards({3, 2}), 3);
        QCOMPARE(state(*report), "3 <>");
        // Closing also drops the window's reference to the user, so user_node has to be set again
        // before the next show().
        report->reject();
        QVERIFY(!report->user_node.raw()); // forgotten with the showing
        // The first statement goes: page 3 is now what page 4 was, in a file of the same name.
        doc.root().child(0).deleteChild(0);
        report->user_node = doc.root();
        report->page_no = 3;
        report->show();
        // The statements left are those of months 2 to 5, so page 3 shows month 4, with a page on
        // either side. A view that kept the old content of Report3.html would still show month 3.
        QCOMPARE(state(*report), "4 <>");
        report->reject();
        QCOMPARE(pageFiles(folder->path()), QStringList());
    }

    void writingErrors_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("folderState"); // "read-only", or "folder": a folder takes page 1's name
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("box"); // the error box, or its start
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("pagesWritten");
        // The third statement gets an amount that does not convert, so pages 1 and 2 are written
        // and page 3 fails.
        QByteArray badAmount = userWithCards({3, 2});
        badAmount.replace("<Statements Start_Date=\"03/01/2007\" End_Date=\"03/28/2007\" Year=\"2007\" Opening_Balance=\"0.00\"",
                          "<Statements Start_Date=\"03/01/2007\" End_Date=\"03/28/2007\" Year=\"2007\" Opening_Balance=\"1.2x\"");
        QByteArray missing = userWithCards({3, 2});
        // Here the fourth statement loses its end date, so three pages come out before the error.
        missing.replace("End_Date=\"04/28/2007\" ", "");
        // Page 5 was asked for but never written, so the window falls back to the last page there
        // is, page 2, from which only Prev Page leads on.
        QTest::newRow("amount that does not convert, beyond the pages written")
            << badAmount << "" << 5 << "error: '1.2x' is not a valid floating point value." << "2 <-" << 2;
        // Page 1 was written and is shown as asked; the error is reported all the same, and Next
        // Page can go as far as page 2.
        QTest::newRow("amount that does not convert, among the pages written")
            << badAmount << "" << 1 << "error: '1.2x' is not a valid floating point value." << "1 ->" << 2;
        QTest::newRow("missing attribute")
            << missing << "" << 5 << "error: Attribute 'End_Date' is missing on element 'Statements'" << "3 <-" << 3;
        // The first page already fails, so there is nothing to show and both paging buttons are
        // off.
        QTest::newRow("unwritable folder") << userWithCards({3, 2}) << "read-only" << 2
                                           << "error: Cannot write the report page '%1': " << "0 --" << 0;
        QTest::newRow("a folder of a page's name") << userWithCards({3, 2}) << "folder" << 2
                                                   << "error: Cannot write the report page '%1': " << "0 --" << 0;
    }
    void writingErrors()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, folderState);
        QFETCH(int, page);
        QFETCH(QString, box);
        QFETCH(QString, state);
        QFETCH(int, pagesWritten);
        if (folderState == "read-only" && !folder->makeReadOnly(folder->path()))
            QSKIP("cannot make the folder read-only here");
        if (folderState == "folder")
            QVERIFY(QDir(folder->path()).mkpath("Report1.html/inside"));
        open(xml, page);
        // An error while writing does not close the window: what was written can still be read.
        QVERIFY(report->isVisible());
        const QStringList boxes = prompts->takeBoxes();
        QCOMPARE(boxes.size(), 1);
        // Only the expectations about files hold a place for the path, and the path is not known
        // until the test has its folder.
        const QString expected = box.contains("%1") ? box.arg(folder->file("Report1.html")) : box;
        QVERIFY2(boxes[0].startsWith(expected), qPrintable(boxes[0]));
        // The leading :: is needed because the fetched column hides the function of the same name.
        QCOMPARE(::state(*report), state);
        QCOMPARE(pageFiles(folder->path()).size(), pagesWritten);
        report->reject();
        // Also after a failed report, closing leaves no page files. The folder called Report1.html
        // does not count, as pageFiles lists files only.
        QCOMPARE(pageFiles(folder->path()), QStringList());
    }

    void browserCommands_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Page Setup") << "Page Setup" << "QPageSetupDialog";
        QTest::newRow("Page Preview") << "Page Preview" << "QPrintPreviewDialog";
        QTest::newRow("Print") << "Print" << "QPrintDialog";
    }
    void browserCommands()
    {
        QFETCH(QString, button);
        QFETCH(QString, dialog);
        open(userWithCards({2}), 1);
        QString shown;
        // The step runs when a dialog opens and notes its class. If the button opens none, the
        // text stays empty and the comparison fails.
        prompts->dialogSteps << [&](QDialog& d) { shown = d.metaObject()->className(); };
        for (QPushButton* b : report->findChildren<QPushButton*>())
            if (b->text() == button)
                b->click();
        QCOMPARE(shown, dialog);
        QVERIFY(report->isVisible());
        QCOMPARE(prompts->boxes, QStringList());
    }

    void buttonKeys_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("state"); // after the key, on page 2 of 3
        // The tooltip belongs to page 2, before the key is pressed, and the state to the moment
        // after it: Ctrl+PgUp leads to page 1, where Prev Page is off.
        QTest::newRow("Prev Page") << "Prev Page" << QKeySequence(Qt::CTRL | Qt::Key_PageUp) << "Prev Page, on page 2 of 3 (Ctrl+PgUp)"
                                   << "1 ->";
        QTest::newRow("Next Page") << "Next Page" << QKeySequence(Qt::CTRL | Qt::Key_PageDown)
                                   << "Next Page, on page 2 of 3 (Ctrl+PgDown)" << "3 <-";
        // The last three commands work on the page in view, so the window must still be on page 2
        // afterwards.
        QTest::newRow("Page Setup") << "Page Setup" << QKeySequence(Qt::ALT | Qt::Key_P) << "Page Setup (Alt+P)"
                                    << "2 <>";
        QTest::newRow("Page Preview") << "Page Preview" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)
                                      << "Page Preview (Ctrl+Shift+P)" << "2 <>";
        QTest::newRow("Print") << "Print" << QKeySequence(Qt::CTRL | Qt::Key_P) << "Print (Ctrl+P)" << "2 <>";
    }
    void buttonKeys()
    {
        QFETCH(QString, button);
        QFETCH(QKeySequence, key);
        QFETCH(QString, tooltip);
        QFETCH(QString, state);
        open(userWithCards({3}), 2);
        report->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(report));
        QPushButton* b = nullptr;
        for (QPushButton* candidate : report->findChildren<QPushButton*>())
            if (candidate->text() == button)
                b = candidate;
        QVERIFY(b);
        QCOMPARE(b->toolTip(), tooltip);
        QSignalSpy clicked(b, &QPushButton::clicked);
        // The key is sent to the page view, where the focus is on opening, and must still reach
        // the button.
        QTest::keySequence(report->Report_Browser, key);
        // Exactly one click: a key shared by two buttons would be ambiguous and click neither.
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(::state(*report), state);
        // On the first or last page the paging key is as dead as its button.
        if (!b->isEnabled()) {
            QTest::keySequence(report->Report_Browser, key);
            QCOMPARE(clicked.count(), 1);
            QCOMPARE(::state(*report), state);
        }
        QCOMPARE(report->BitBtn3->toolTip(), QStringLiteral("Close (Esc)"));
    }

    void printButtonShowsAPrinter()
    {
        const QIcon icon = report->BitBtn_print->icon();
        QVERIFY(!icon.isNull());
        // All icons are drawn at the same size before they are compared, since images of different
        // sizes would differ whatever they show.
        const QImage shown = icon.pixmap(16).toImage();
        for (QStyle::StandardPixmap other : {QStyle::SP_DialogSaveButton, QStyle::SP_DriveFDIcon})
            QVERIFY(shown != report->style()->standardIcon(other).pixmap(16).toImage());
    }

    void printedPagesAreReadable_data()
    {
        // The type must come out equally large on coarse and fine printers. Sizes counted in
        // device dots would shrink to a quarter from 300 to 1200 dpi.
        QTest::addColumn<int>("dpi");
        QTest::newRow("300 dpi") << 300;
        QTest::newRow("1200 dpi") << 1200;
    }
    void printedPagesAreReadable()
    {
        QFETCH(int, dpi);
        QByteArray xml = userWithCards({1});
        QByteArray rows;
        for (int t = 1; t <= 20; ++t)
            rows += "<Transactions Date=\"01/05/2007\" Description=\"Groceries at the corner shop\" Charge=\"12.50\" Credit=\"\"/>";
        // The fixture writes the statement as an empty element, so its end is replaced to make
        // room for twenty transactions and a closing tag.
        xml.replace("Opening_Balance=\"0.00\"/>", "Opening_Balance=\"0.00\">" + rows + "</Statements>");
        open(xml, 1);
        QPrinter& printer = report->Report_Browser->printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(dpi);
        printer.setOutputFileName(folder->file("page.pdf"));
        // Prints without a dialog, straight to the file set on the view's own printer.
        report->Report_Browser->ExecWB(platform::Browser::Print, platform::Browser::DontPromptUser);
#ifdef Q_OS_WIN
        if (!canReadPrintedPages())
            QSKIP("no pdftotext for Windows here to read the printed page");
#endif
        QString why;
        const double body = printedBodySize(folder->file("page.pdf"), why);
        // A size that is not positive means nothing could be measured, and the text in why then
        // explains the failure.
        QVERIFY2(body > 0, qPrintable(why));
        QVERIFY2(body >= 10 && body <= 12.5, qPrintable(QString::number(body)));
    }

    void printsTheShownPage()
    {
        open(userWithCards({3}), 2);
        QPrinter& printer = report->Report_Browser->printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder->file("page.pdf"));
        report->Report_Browser->ExecWB(platform::Browser::Print, platform::Browser::DontPromptUser);
        const QByteArray pdf = folder->read("page.pdf");
        QVERIFY(pdf.startsWith("%PDF"));
        // Counts the page objects in the PDF. The character after "/Page" is part of each search
        // so that "/Type /Pages", the node of the page tree, is not counted. One page means that
        // the page in view was printed and not all three.
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page>"), 1);
    }

    void failedPrintShowsTheReason_data()
    {
        QTest::addColumn<QString>("command"); // the button pressed; in the preview, its own print
        QTest::addColumn<QString>("file");    // "*" stands for the test's folder
        QTest::addColumn<QString>("reason");
        QTest::newRow("print into a missing folder")
            << "Print" << "*/no such folder/page.pdf" << missingFolderText();
        // On Linux, /dev/full can be opened, but writing to it fails for lack of space, which
        // imitates a full disk.
        QTest::newRow("print onto a full disk") << "Print" << "/dev/full" << "No space left on device";
        // Printing from the preview reports its failures in other words than the direct print, so
        // it has rows of its own.
        QTest::newRow("preview, printed onto a full disk")
            << "Page Preview" << "/dev/full" << "the file could not be written in full";
        QTest::newRow("preview, printed into a missing folder")
            << "Page Preview" << "*/no such folder/page.pdf" << "the printer reported an error";
    }
    void failedPrintShowsTheReason()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(QString, reason);
        file.replace("*", folder->path());
        if (file.startsWith("/dev/") && !QFileInfo::exists(file))
            QSKIP("no such device here");
        open(userWithCards({3}), 2);
        QPrinter& printer = report->Report_Browser->printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // One step serves both dialogs. The preview holds a QPrintPreviewWidget, which is told to
        // print; the print dialog has none, and accepting it starts the printing.
        prompts->dialogSteps << [](QDialog& d) {
            if (auto* preview = d.findChild<QPrintPreviewWidget*>())
                preview->print();
            d.accept();
        };
        for (QPushButton* b : report->findChildren<QPushButton*>())
            if (b->text() == command)
                b->click();
        // The whole list is compared, so the failure has to be reported once and not a second time
        // by another layer.
        QCOMPARE(prompts->boxes, QStringList{"error: Printing to " + file + " failed: " + reason + "."});
        QVERIFY(report->isVisible());
        // A failed print leaves the person on the page they were reading.
        QCOMPARE(state(*report), "2 <>");
    }
};

// Widgets need a QApplication, so this test uses the full main and not the guiless one.
QTEST_MAIN(TestReportWindow)
#include "tst_report_window.moc"
