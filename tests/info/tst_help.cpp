// The help window: index, pages, links, history and printing.
#include "PrintedText.h"
#include "SystemTexts.h"
#include "ScriptedPrompts.h"
#include "TestFolder.h"
#include "info/Un_Help.h"
#include "platform/Browser.h"
#include "platform/ProgramFolder.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QtTest>
#include <memory>

// Drives the help window as a person would, by clicks and keys on the index, links and buttons,
// and checks the page shown, the selected entry and the history buttons. init() copies the help
// pages to a temporary folder and makes that the program folder, so tests can add or remove pages
// freely. The window is then built under a parent that owns it, and cleanup() deletes both before
// the folder goes. Dialogs are answered by steps queued in prompts before the action that opens
// them.
class TestHelp : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    // Owns the help window as its parent; the help pointer is no longer valid once this is reset.
    std::unique_ptr<QWidget> mainWindow;
    TFrm_Help* help = nullptr;
    std::unique_ptr<ScriptedPrompts> prompts;

    // Full path of a page in this test's copy of the help folder, in the form shownPage() returns,
    // so the two can be compared directly.
    QString page(const QString& name) const { return folder->file(QStringLiteral("help/") + name); }
    QString shownPage() const { return help->Browser_Help->source().toLocalFile(); }
    // Row 0 is an empty entry, so the pages count from 1, Welcome, to 6, reports.
    int entry() const { return help->Lst_index->currentRow(); }

    // A click of the person on an index entry.
    void clickEntry(int row)
    {
        QListWidget* list = help->Lst_index;
        // visualItemRect() is relative to the viewport, so the click has to go there and not to
        // the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    // A click of the person on the first link of the page shown that leads to href.
    void clickLink(const QString& href)
    {
        platform::Browser* browser = help->Browser_Help;
        // Walks the text piece by piece, because a link is no widget but a format on a fragment of
        // the document.
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.charFormat().anchorHref() != href)
                    continue;
                QTextCursor cursor(browser->document());
                // One character into the link, so that the point clicked lies within its text and
                // not on its left edge.
                cursor.setPosition(fragment.position() + 1);
                browser->setTextCursor(cursor);
                // Scrolls the link into view before its place is measured: cursorRect() is
                // relative to the viewport, and a point outside it could not be clicked.
                browser->ensureCursorVisible();
                const QRect place = browser->cursorRect(cursor);
                QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, place.center());
                // The click may have loaded another page, so the walk must not go on with
                // iterators into the old text.
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no link to ") + href));
    }

private slots:
    void init()
    {
        folder = std::make_unique<TestFolder>();
        // QFile::copy() does not create folders, so this one has to exist before the loop.
        QDir().mkdir(folder->file(QStringLiteral("help")));
        for (const QString& name : QDir(QStringLiteral(TARVO_HELP_DIR)).entryList(QDir::Files))
            QVERIFY(QFile::copy(QStringLiteral(TARVO_HELP_DIR "/") + name, page(name)));
        // Set before the window is built, so that it finds the copied pages and not those of an
        // installed program.
        platform::setProgramFolder(folder->path());
        prompts = std::make_unique<ScriptedPrompts>();
        mainWindow = std::make_unique<QWidget>();
        mainWindow->setGeometry(100, 100, 800, 600);
        help = new TFrm_Help(mainWindow.get());
    }

    void cleanup()
    {
        mainWindow.reset();
        // Any message box a test did not take itself counts as a failure, and its text is
        // reported.
        QVERIFY2(prompts->boxes.isEmpty(), qPrintable(prompts->boxes.join(QLatin1Char('\n'))));
        prompts.reset();
        platform::setProgramFolder(QString());
        folder.reset();
    }

    void firstShowShowsWelcome()
    {
        help->showOrRaise();
        QVERIFY(help->isVisible());
        QCOMPARE(help->Lst_index->currentItem()->text(), QStringLiteral("1. Welcome"));
        QCOMPARE(shownPage(), page(QStringLiteral("welcome.html")));
        // The first page has nothing before or after it in the history, so both buttons are off.
        QVERIFY(!help->BitBtn_Back->isEnabled());
        QVERIFY(!help->BitBtn_Forward->isEnabled());
        // The size may be larger than 643 by 433, as the window can grow with its content, but not
        // smaller.
        QVERIFY(help->width() >= 643 && help->height() >= 433);
        QCOMPARE(help->geometry().center(), mainWindow->geometry().center());
    }

    // "Where to Start" names the database file it is given, as plain text whatever its name
    // holds; without one it keeps its own words.
    void whereToStartNamesTheDatabase_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("shown");
        // Each part would change if read as markup: <i> would turn the b italic, and &amp; would
        // be shown as a plain &.
        const QString odd = QStringLiteral("/home/a <i>b</i> & c/Tarvo &amp; co/TarvoDb.xml");
        // The path is expected in the system's own notation, so with backslashes on Windows.
        QTest::newRow("a path with markup in it") << odd << QDir::toNativeSeparators(odd);
        QTest::newRow("none known") << QString() << "TarvoDb.xml in the folder where the Tarvo program is";
    }
    void whereToStartNamesTheDatabase()
    {
        QFETCH(QString, file);
        QFETCH(QString, shown);
        // Given before the page is loaded, since the name is put into the text as it is shown.
        help->setDatabaseFile(file);
        help->showOrRaise();
        clickEntry(2);
        QCOMPARE(help->Browser_Help->locationName(), QStringLiteral("wheretostart"));
        const QString text = help->Browser_Help->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("Everything you enter is kept in one file, ") + shown + u'.'),
                 qPrintable(text.left(600)));
        // Nothing of the path was read as markup: no italic anywhere on the page.
        for (QTextBlock block = help->Browser_Help->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                QVERIFY(!it.fragment().charFormat().fontItalic());
        // The file in the help folder is left as it is.
        QFile page(this->page(QStringLiteral("wheretostart.html")));
        // The marker and the default words must still be in the file: the name is replaced in the
        // text shown, not on disk.
        QVERIFY(page.open(QIODevice::ReadOnly));
        QVERIFY(page.readAll().contains("<!--database-file-->TarvoDb.xml in the folder"));
    }

    void indexEntryShowsItsPage_data()
    {
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("file");
        // Clicking the blank row 0 must move the selection to row 1 and show Welcome.
        QTest::newRow("empty entry stands for the first") << 0 << 1 << "welcome";
        QTest::newRow("where to start") << 2 << 2 << "wheretostart";
        QTest::newRow("sample account") << 3 << 3 << "sampleworkbook";
        QTest::newRow("key concepts") << 4 << 4 << "keyconcepts";
        QTest::newRow("first account") << 5 << 5 << "myfirstworkbook";
        QTest::newRow("report") << 6 << 6 << "reports";
    }
    void indexEntryShowsItsPage()
    {
        QFETCH(int, clicked);
        QFETCH(int, selected);
        QFETCH(QString, file);
        help->showOrRaise();
        clickEntry(clicked == 1 ? 2 : 1); // away from the entry, so the click is a change
        clickEntry(clicked);
        QCOMPARE(entry(), selected);
        // The entry is the one highlighted, too.
        const QList<QListWidgetItem*> highlighted = help->Lst_index->selectedItems();
        QCOMPARE(highlighted.size(), 1);
        QCOMPARE(help->Lst_index->row(highlighted.first()), selected);
        QCOMPARE(shownPage(), page(file + QStringLiteral(".html")));
        // The index follows links only for pages titled with their file name.
        QCOMPARE(help->Browser_Help->locationName(), file);
    }

    void clickingTheCurrentEntryShowsItsPageAgain()
    {
        // A page whose title is none of the six, so opening it leaves the index where it was.
        folder->write(QStringLiteral("help/extra.html"), "<html><head><title>extra</title></head><body>x</body></html>");
        help->showOrRaise();
        clickEntry(2);
        // The browser now shows the extra page while entry 2 stays selected. The next click on
        // entry 2 changes no row, so the page must come back because of the click itself.
        help->Browser_Help->navigate(page(QStringLiteral("extra.html")));
        QCOMPARE(entry(), 2);
        clickEntry(2);
        QCOMPARE(shownPage(), page(QStringLiteral("wheretostart.html")));
        QVERIFY(help->BitBtn_Back->isEnabled());
        // A press on an entry and a release on another choose the one released on.
        QListWidget* list = help->Lst_index;
        // Pressing alone must not load anything; the page changes on release, and to entry 5,
        // where the button was let go, not to entry 3.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
        QCOMPARE(shownPage(), page(QStringLiteral("wheretostart.html")));
        QTest::mouseMove(list->viewport(), list->visualItemRect(list->item(5)).center());
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(5)).center());
        QCOMPARE(entry(), 5);
        QCOMPARE(shownPage(), page(QStringLiteral("myfirstworkbook.html")));
    }

    void missingPageNamesTheFile_data()
    {
        QTest::addColumn<QString>("file"); // under the program folder
        QTest::addColumn<int>("clicked");  // the entry clicked, 0 to follow a link instead
        QTest::newRow("one of the six") << "help/keyconcepts.html" << 4;
        // This file never existed. Its name must appear on the error page letter for letter, with
        // <b> shown and not applied.
        QTest::newRow("a name with markup in it") << "help/a<b>c</b>.html" << 0;
    }
    void missingPageNamesTheFile()
    {
        QFETCH(QString, file);
        QFETCH(int, clicked);
        // Makes the page of the first row missing. For the second there is nothing to remove, so
        // the result is not checked.
        QFile::remove(folder->file(file));
        help->showOrRaise();
        if (clicked)
            clickEntry(clicked);
        else
            help->Browser_Help->navigate(folder->file(file));
        const QString shown = help->Browser_Help->toPlainText();
        QVERIFY2(shown.contains(QStringLiteral("Page not found")), qPrintable(shown));
        QVERIFY2(shown.contains(QDir::toNativeSeparators(folder->file(file))), qPrintable(shown));
        // The error page is no page of the index: the selection stays.
        QCOMPARE(entry(), clicked ? clicked : 1);
        // The failed page has taken its own place in the history, so one step back leads to
        // Welcome.
        help->BitBtn_Back->click();
        QCOMPARE(shownPage(), page(QStringLiteral("welcome.html")));
    }

    void linkSelectsPageReachedAndBackReturns_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<int>("selected");
        QTest::newRow("where to start") << "wheretostart.html" << 2;
        QTest::newRow("sample account") << "sampleworkbook.html" << 3;
        QTest::newRow("key concepts") << "keyconcepts.html" << 4;
        QTest::newRow("first account") << "myfirstworkbook.html" << 5;
        QTest::newRow("report") << "reports.html" << 6;
    }
    void linkSelectsPageReachedAndBackReturns()
    {
        QFETCH(QString, href);
        QFETCH(int, selected);
        help->showOrRaise();
        // The link is followed from the Welcome page, which therefore has to link to each of the
        // five other pages.
        clickLink(href);
        QCOMPARE(shownPage(), page(href));
        QCOMPARE(entry(), selected);
        QVERIFY(help->BitBtn_Back->isEnabled());

        help->BitBtn_Back->click();
        QCOMPARE(shownPage(), page(QStringLiteral("welcome.html")));
        // Going back moves the selection too, not just the page, and turns Back off again at the
        // start of the history.
        QCOMPARE(entry(), 1);
        QVERIFY(!help->BitBtn_Back->isEnabled());
        QVERIFY(help->BitBtn_Forward->isEnabled());

        // Forward returns to the page reached by the link, and as the last one it leaves nothing
        // further to go to.
        help->BitBtn_Forward->click();
        QCOMPARE(entry(), selected);
        QVERIFY(!help->BitBtn_Forward->isEnabled());
    }

    void indexFollowsTitleOfPageShown_data()
    {
        QTest::addColumn<QString>("file"); // relative to the program folder
        QTest::addColumn<QByteArray>("html"); // empty: the file is missing
        QTest::addColumn<int>("selected");
        // Titles are compared with their letter case: "Reports" is not "reports", so entry 4 stays
        // selected instead of 6.
        QTest::newRow("title in other letter case")
            << "help/other.html" << QByteArray("<html><head><title>Reports</title></head><body>x</body></html>") << 4;
        QTest::newRow("page outside the six")
            << "help/extra.html" << QByteArray("<html><head><title>extra</title></head><body>x</body></html>") << 4;
        QTest::newRow("untitled page") << "help/bare.html" << QByteArray("<html><body>x</body></html>") << 4;
        QTest::newRow("missing page") << "help/gone.html" << QByteArray() << 4;
        // The title decides, not the place; selecting the entry does not navigate to its page.
        QTest::newRow("page elsewhere titled as one of the six")
            << "reports.html" << QByteArray("<html><head><title>reports</title></head><body>x</body></html>") << 6;
    }
    void indexFollowsTitleOfPageShown()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, html);
        QFETCH(int, selected);
        if (!html.isEmpty())
            folder->write(file, html);
        help->showOrRaise();
        // Starts from entry 4, which is neither the first entry nor the one the last row expects,
        // so a selection of 4 afterwards means it was left alone.
        clickEntry(4);
        help->Browser_Help->navigate(folder->file(file));
        QCOMPARE(entry(), selected);
        // This holds for the missing page as well: the browser keeps the address asked for, though
        // it shows an error text.
        QCOMPARE(shownPage(), folder->file(file));
        // Also proves for the last row that selecting entry 6 did not load the real reports page
        // over the one shown.
        if (!html.isEmpty())
            QCOMPARE(help->Browser_Help->toPlainText(), QStringLiteral("x"));
    }

    void showOrRaiseWhileShownKeepsPage()
    {
        help->showOrRaise();
        clickEntry(4);
        // The window is already open, so this brings it forward and keeps page and selection.
        // After it has been closed, the same call starts again at Welcome.
        help->showOrRaise();
        QCOMPARE(entry(), 4);
        QCOMPARE(shownPage(), page(QStringLiteral("keyconcepts.html")));

        help->BitBtn4->click();
        QVERIFY(!help->isVisible());
        help->showOrRaise();
        QCOMPARE(entry(), 1);
        QCOMPARE(shownPage(), page(QStringLiteral("welcome.html")));
    }

    void commandStateDrivesButtons_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("backEnabled");
        QTest::addColumn<bool>("forwardEnabled");
        // The command number picks the button: 1 turns off Forward, 2 turns off Back, and another
        // number such as 3 leaves both as they are.
        QTest::newRow("forward command") << 1 << true << false;
        QTest::newRow("back command") << 2 << false << true;
        QTest::newRow("other command") << 3 << true << true;
    }
    void commandStateDrivesButtons()
    {
        QFETCH(int, command);
        QFETCH(bool, backEnabled);
        QFETCH(bool, forwardEnabled);
        // Both buttons start enabled, before the browser has said anything.
        QVERIFY(help->BitBtn_Back->isEnabled() && help->BitBtn_Forward->isEnabled());
        // Sends the browser's signal directly, without showing the window, so no page load changes
        // the buttons in between.
        emit help->Browser_Help->commandStateChange(command, false);
        QCOMPARE(help->BitBtn_Back->isEnabled(), backEnabled);
        QCOMPARE(help->BitBtn_Forward->isEnabled(), forwardEnabled);
    }

    void buttonKeys()
    {
        help->showOrRaise();
        help->activateWindow();
        // Shortcuts work only in the active window, so the keys below would be lost without this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(help));
        QCOMPARE(help->BitBtn_Back->toolTip(), QStringLiteral("Back (Alt+Left)"));
        QCOMPARE(help->BitBtn_Forward->toolTip(), QStringLiteral("Forward (Alt+Right)"));
        QCOMPARE(help->BitBtn_Print->toolTip(), QStringLiteral("Print (Ctrl+P)"));
        QCOMPARE(help->BitBtn4->toolTip(), QStringLiteral("Close (Esc)"));
        // With the focus in the index: the arrows choose pages, the keys reach the buttons.
        help->Lst_index->setFocus();
        // Down moves from entry 1 to entry 2, and changing the row by key shows its page just as a
        // click does.
        QTest::keyClick(help->Lst_index, Qt::Key_Down);
        QCOMPARE(shownPage(), page(QStringLiteral("wheretostart.html")));
        QTest::keyClick(help->Lst_index, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(shownPage(), page(QStringLiteral("welcome.html")));
        QCOMPARE(entry(), 1);
        // Back is disabled now, and so is its key.
        QTest::keyClick(help->Lst_index, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(shownPage(), page(QStringLiteral("welcome.html")));
        // The same history key is tried with the browser as receiver, and must move exactly one
        // page.
        QTest::keyClick(help->Browser_Help, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(shownPage(), page(QStringLiteral("wheretostart.html")));
        QCOMPARE(entry(), 2);
        bool printAsked = false;
        // Queued before the key is pressed, because the print dialog is answered while the key
        // press is still being handled. Rejecting it means that nothing is printed.
        prompts->dialogSteps << [&printAsked](QDialog& dialog) {
            printAsked = true;
            dialog.reject();
        };
        QTest::keyClick(help->Browser_Help, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(printAsked);
        QTest::keyClick(help->Browser_Help, Qt::Key_Escape);
        QVERIFY(!help->isVisible());
    }

    void printWritesThePage()
    {
        help->showOrRaise();
        const QString pdf = folder->file(QStringLiteral("page.pdf"));
        // A reference to the browser's own printer, so what is set here applies to the printing
        // started by the button.
        QPrinter& printer = help->Browser_Help->printer();
        // Output to a PDF file makes the test independent of any printer on the machine.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        bool asked = false;
        prompts->dialogSteps << [&asked](QDialog& dialog) {
            asked = true;
            dialog.accept();
        };
        help->BitBtn_Print->click();
        QVERIFY(asked);
        const QByteArray bytes = folder->read(QStringLiteral("page.pdf"));
        // The signature shows that a PDF was written, and the size check after it rules out a file
        // with next to nothing in it.
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(bytes.size() > 1000);
    }

    void printedPagesAreReadable_data()
    {
        // The text must come out at the same readable size whatever the resolution; a layout made
        // in screen pixels would shrink as the dpi rise.
        QTest::addColumn<int>("dpi");
        QTest::newRow("300 dpi") << 300;
        QTest::newRow("600 dpi") << 600;
        QTest::newRow("1200 dpi") << 1200;
    }
    void printedPagesAreReadable()
    {
        QFETCH(int, dpi);
        help->showOrRaise();
        const QString pdf = folder->file(QStringLiteral("page.pdf"));
        QPrinter& printer = help->Browser_Help->printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        // This is the one setting that differs between the rows.
        printer.setResolution(dpi);
        printer.setOutputFileName(pdf);
        // Prints without asking, so no dialog step is queued here.
        help->Browser_Help->ExecWB(platform::Browser::Print, platform::Browser::DontPromptUser);

#ifdef Q_OS_WIN
        if (!canReadPrintedPages())
            QSKIP("no pdftotext for Windows here to read the printed page");
#endif
        QString why;
        // The size of the body text as found in the PDF. If it cannot be determined the result is
        // not above 0 and why holds the reason, which the next line reports.
        const double body = printedBodySize(pdf, why);
        QVERIFY2(body > 0, qPrintable(why));
        // Accepts 10 to 12.5, both included; a size outside this range is printed as the message.
        QVERIFY2(body >= 10 && body <= 12.5, qPrintable(QString::number(body)));
    }

    void printFailureShowsErrorBox()
    {
        help->showOrRaise();
        // The folder in this path does not exist, so the output file cannot be created and
        // printing has to fail.
        const QString pdf = folder->file(QStringLiteral("no such folder/page.pdf"));
        QPrinter& printer = help->Browser_Help->printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // Accepting the dialog lets printing start, so the failure comes from the file and not
        // from a cancelled dialog.
        prompts->dialogSteps << [](QDialog& dialog) { dialog.accept(); };
        help->BitBtn_Print->click();
        // The box is taken here because cleanup() fails the test if one is left. Its text must
        // name the path and the system's own reason.
        QCOMPARE(prompts->takeBoxes(),
                 QStringList{QStringLiteral("error: Printing to %1 failed: %2.").arg(pdf, missingFolderText())});
        // A failed print must not close the help window.
        QVERIFY(help->isVisible());
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
