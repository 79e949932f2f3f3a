// Start-up, layout, the view switch and the faults a start can meet.
#include "MainFixture.h"
#include "ModalDriver.h"
#include "TextMetrics.h"
#include "MarkupProbe.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"
#include "records/Un_Add_Edit_User.h"
#include "records/Un_add_edit_trans.h"
#include "report/Un_Report.h"
#include "info/Un_About.h"
#include "info/Un_Help.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace {

// Row 0 of a grid holds the column headings, so data rows count from 1 in cell() and currentRow().
QStringList titles(const platform::StringGrid* grid)
{
    QStringList t;
    for (int c = 0; c < grid->columnCount(); ++c)
        t << grid->cell(c, 0);
    return t;
}

QList<bool> enabled(const QList<QPushButton*>& buttons)
{
    QList<bool> states;
    for (const QPushButton* b : buttons)
        states << b->isEnabled();
    return states;
}

} // namespace

// Tests that use a MainFixture get a window and a database file of their own, so what one changes
// does not reach the next. Dialogs and message boxes are answered by steps queued before the click
// or key that opens them. The tests of the real boxes do without the fixture and drive the modal
// loop through whenModal.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Every start builds some thirty buttons; one decoded picture serves all buttons that show it.
    void buttonsOfOnePictureShareOneIcon()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        const QImage expected =
            w.style()->standardIcon(QStyle::SP_FileDialogNewFolder).pixmap(16).toImage();
        // Copies of one QIcon keep the same cacheKey, while icons built separately get different
        // ones even for equal pictures. Equal keys therefore prove the sharing, and the image
        // comparison proves that the shared picture is the right one.
        for (QPushButton* b : {w.lbl_add_user, w.lbl_add, w.lbl_add1}) {
            QVERIFY(!b->icon().isNull());
            QCOMPARE(b->icon().cacheKey(), w.lbl_add_user->icon().cacheKey());
            QCOMPARE(b->icon().pixmap(16).toImage(), expected);
        }
        // Guards against a cache that hands the same icon to every button, which the loop above
        // could not notice.
        QVERIFY(w.lbl_del_user->icon().cacheKey() != w.lbl_add_user->icon().cacheKey());
        QCOMPARE(w.lbl_del_user->icon().pixmap(16).toImage(),
                 w.style()->standardIcon(QStyle::SP_TrashIcon).pixmap(16).toImage());
    }

    void startUpShowsTheSampleAccount()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        QVERIFY(f.prompts.boxes.isEmpty());
        QCOMPARE(w.windowTitle(), QStringLiteral("Tarvo"));
        QCOMPARE(w.cmb_user_name->currentText(), QStringLiteral("Mrs A Citizen"));
        QCOMPARE(gridRows(w.StrGrd_ccd), (QStringList{"Gold Credit Card|ABC Credit Card Provider",
                                                      "Brons Credit Card|CDE Credit Card Provider"}));
        QCOMPARE(w.StrGrd_ccd->currentRow(), 1);
        QCOMPARE(titles(w.StrGrd_stat_trans),
                 (QStringList{"Start Date", "End Date", "Year", "Opening Balance", "New Charges", "Payments/Refunds",
                              "Closing Balance", "Transactions"}));
        // The closing balance is opening plus charges minus payments: 2,660.00 + 2,093.88 -
        // 1,000.00 = 3,753.88 in the first row, and 3,293.88 + 940.94 - 2,093.88 = 2,140.94 in the
        // second.
        QCOMPARE(gridRows(w.StrGrd_stat_trans),
                 (QStringList{"05/24/2007|06/23/2007|2007|2,660.00|2,093.88|1,000.00|3,753.88|25",
                              "06/24/2007|07/23/2007|2007|3,293.88|940.94|2,093.88|2,140.94|28"}));
        QVERIFY(w.lbl_stat->isChecked());
        QVERIFY(!w.lbl_trans->isChecked());
        QVERIFY(w.Cmb_stat->isHidden());
        QCOMPARE(w.lbl_ccd->text(), QStringLiteral("Mrs A Citizen - Credit Card List"));
        QCOMPARE(w.lbl_stat1->text(), QStringLiteral("Gold Credit Card - Statements List"));
        QCOMPARE(w.statusPanel[1]->text(), QStringLiteral("Mrs A Citizen"));
        QCOMPARE(w.statusPanel[3]->text(), QStringLiteral("Gold Credit Card"));
        QCOMPARE(w.statusPanel[5]->text(), QStringLiteral("05/24/2007 to 06/23/2007 (25 transactions)"));
        const QList<QPushButton*> all = {w.lbl_add_user, w.lbl_edit_user, w.lbl_del_user, w.lbl_add, w.lbl_edit,
                                         w.lbl_del1, w.lbl_add1, w.lbl_edit1, w.lbl_del2, w.lbl_report};
        // Comparing whole lists makes one check of ten buttons; the sample account has a user, a
        // card and a statement selected, so all of them have something to act on.
        QCOMPARE(enabled(all), QList<bool>(all.size(), true));
        for (const QPushButton* b : all)
            QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
    }

    void statusPanelsLieSideBySide()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        // Each left edge is the sum of the widths before it: 60, 60 + 150 = 210, 210 + 95 = 305,
        // 305 + 150 = 455, 455 + 65 = 520. A changed width moves all the edges to its right.
        const int lefts[6] = {0, 60, 210, 305, 455, 520};
        const int widths[6] = {60, 150, 95, 150, 65, 150};
        for (int i = 0; i < 6; ++i) {
            // Mapped from the parent of the panel to the window, so the edges count from the left
            // side of the window whatever container holds the panels.
            QCOMPARE(w.statusPanel[i]->parentWidget()->mapTo(&w, w.statusPanel[i]->geometry().topLeft()).x(), lefts[i]);
            QCOMPARE(w.statusPanel[i]->width(), widths[i]);
            QVERIFY(w.statusPanel[i]->isVisible());
        }
        // A wider window leaves the panels where they are; they do not stretch with it.
        w.resize(1000, 700);
        QCOMPARE(w.statusPanel[5]->geometry().left(), 520);
    }

    void datesAreWholeInTheirColumns()
    {
        MainFixture f;
        platform::StringGrid* grid = f.window->StrGrd_stat_trans;
        // Moves the current row off row 1, the row whose dates are measured below.
        grid->setCurrentRow(2);
        QCOMPARE(grid->cell(0, 1), QStringLiteral("05/24/2007"));
        for (int column : {0, 1}) {
            // The model does not count the heading row, so its row 0 is row 1 of cell().
            const QRect cell = grid->visualRect(grid->model()->index(0, column));
            QCOMPARE(grid->columnWidth(column), 60);
            if (!measuresAsTheSystemDraws())
                QSKIP("the offscreen platform on Windows sets text with FreeType, not as the program draws it there");
            // The tight rectangle covers the inked pixels, not the advance of the text. Its right
            // edge plus the left margin of the delegate must stay below the cell width of 60, or
            // the last digit of the year would be cut.
            const QRect ink = QFontMetrics(grid->font()).tightBoundingRect(grid->cell(column, 1));
            QVERIFY2(platform::GridCellDelegate::leftMargin + ink.right() < cell.width(),
                     qPrintable(QStringLiteral("%1 in %2").arg(ink.right()).arg(cell.width())));
        }
    }

    void centresTheViewSwitch()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        QCOMPARE(w.minimumSize(), QSize(793, 564));
        // Asking for less than the minimum size yields the minimum, which gives the starting point
        // for the positions below.
        w.resize(100, 100);
        QCOMPARE(w.size(), QSize(793, 564));
        QCOMPARE(w.lbl_stat->x(), 256);
        QCOMPARE(w.lbl_trans->x(), 396);
        // 100 pixels more width move the centred pair by half of that: 256 + 50 = 306 and 396 + 50
        // = 446. The distance of 140 between the two buttons stays the same.
        w.resize(893, 664);
        QCOMPARE(w.lbl_stat->x(), 306);
        QCOMPARE(w.lbl_trans->x(), 446);
        QCOMPARE(w.lbl_exit->x(), 781);
        QCOMPARE(w.StrGrd_stat_trans->size(), QSize(784, 301));
    }

    void viewSwitchRebindsTheLowerButtons()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        f.click(w.lbl_trans);
        QVERIFY(w.lbl_trans->isChecked());
        QCOMPARE(titles(w.StrGrd_stat_trans), (QStringList{"Date", "Description", "Charge", "Credit"}));
        // 25 transactions and the heading row.
        QCOMPARE(w.StrGrd_stat_trans->rowCount(), 26);
        QVERIFY(w.Cmb_stat->isVisible());
        QCOMPARE(w.lbl_stat1->text(), QStringLiteral("Statements :"));
        QString caption;
        // The step is queued first because the click does not return until the dialog has been
        // dealt with. The caption shows which list the lower Add button now serves.
        f.nextDialogCancel([&](QDialog& d) { caption = d.windowTitle(); });
        f.click(w.lbl_add1);
        QCOMPARE(caption, QStringLiteral("Add Transaction"));

        // The second statement, picked in the combo box, is the one selected after the switch back.
        w.Cmb_stat->setCurrentIndex(1);
        // The combo box counts from 0 and stat_no from 1, so index 1 becomes statement 2; its 28
        // transactions and the heading make 29 rows.
        emit w.Cmb_stat->activated(1);
        QCOMPARE(w.stat_no, 2);
        QCOMPARE(w.StrGrd_stat_trans->rowCount(), 29);
        f.click(w.lbl_stat);
        QCOMPARE(w.StrGrd_stat_trans->columnCount(), 8);
        QCOMPARE(w.StrGrd_stat_trans->currentRow(), 2);
        QCOMPARE(w.statusPanel[5]->text(), QStringLiteral("06/24/2007 to 07/23/2007 (28 transactions)"));
        f.nextDialogCancel([&](QDialog& d) { caption = d.windowTitle(); });
        f.click(w.lbl_add1);
        QCOMPARE(caption, QStringLiteral("Add Statements"));

        // The button that is already down reads its list again.
        w.database().userTable().child(0).child(0).child(0).deleteChild(0);
        f.click(w.lbl_stat);
        QCOMPARE(w.StrGrd_stat_trans->cell(7, 1), QStringLiteral("24"));
        QVERIFY(f.prompts.boxes.isEmpty());
    }

    void listsAnswerTheEditingKeys()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        QStringList captions;
        // Two steps, one for each key press below; they are used in the order in which they were
        // queued, so the captions also record which key opened which dialog.
        for (int i = 0; i < 2; ++i)
            f.nextDialogCancel([&](QDialog& d) { captions << d.windowTitle(); });
        QTest::keyClick(w.StrGrd_ccd, Qt::Key_Return);
        QTest::keyClick(w.StrGrd_stat_trans, Qt::Key_Insert);
        QCOMPARE(captions, (QStringList{"Edit Credit Card Account", "Add Statements"}));
        // The confirmation is answered No, so the statement stays and only the wording of the
        // question is checked.
        f.prompts.answers = {false};
        QTest::keyClick(w.StrGrd_stat_trans, Qt::Key_Delete);
        QCOMPARE(f.prompts.takeBoxes(),
                 QStringList{"confirm: Delete Statement \"05/24/2007 to 06/23/2007 (25 transactions)\" ?"});
        // The cursor keys must still move the selection, and the status panel must follow to the
        // second card.
        QTest::keyClick(w.StrGrd_ccd, Qt::Key_Down);
        QCOMPARE(w.statusPanel[3]->text(), QStringLiteral("Brons Credit Card"));
    }

    void cellsCannotBeEdited()
    {
        MainFixture f;
        platform::StringGrid* grid = f.window->StrGrd_ccd;
        // Asks for an editor outright instead of relying on a double click, then types. Item row 0
        // is the row that cell() calls 1.
        grid->editItem(grid->item(0, 0));
        QTest::keyClicks(grid->viewport(), "xyz");
        QCOMPARE(grid->cell(0, 1), QStringLiteral("Gold Credit Card"));
    }

    void closingWritesNothing()
    {
        MainFixture f;
        // Read after the start, since starting may itself write the file; only what closing does
        // is compared.
        const QByteArray atStart = f.fileBytes();
        // Changes the document in memory alone, so a save on exit would show up as different
        // bytes.
        f.window->database().userTable().child(0).setAttr("User_Name", QStringLiteral("unsaved"));
        f.click(f.window->lbl_help);
        f.click(f.window->lbl_about);
        QVERIFY(f.window->Frm_Help->isVisible() && f.window->Frm_About->isVisible());
        f.click(f.window->lbl_exit);
        QVERIFY(!f.window->isVisible());
        // Help and About are windows of their own; left open, they would keep the application
        // running after the main window is gone.
        QVERIFY(!f.window->Frm_Help->isVisible() && !f.window->Frm_About->isVisible());
        QCOMPARE(f.fileBytes(), atStart);
    }

    void brokenFilesEndInTheErrorBox_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("not xml") << QByteArray("this is no database") << "is not valid XML";
        // The column is that of the ampersand: 10 characters of <Database>, 12 of <User_Table> and
        // 17 up to the opening quote make 39, so the reference starts at 40.
        QTest::newRow("undeclared entity")
            << QByteArray("<Database><User_Table><User User_Name=\"&me;\"/></User_Table></Database>")
            << "the entity reference '&me;' is declared nowhere (line 1, column 40)";
        QTest::newRow("root without children") << QByteArray("<Database/>") << "List index out of bounds";
        QTest::newRow("user without a name")
            << QByteArray("<Database><User_Table><User User_Name=\"A\"/><User/></User_Table></Database>")
            << "Attribute 'User_Name' is missing";
        QTest::newRow("comment among users")
            << QByteArray("<Database><User_Table><User User_Name=\"A\"/><!-- note --></User_Table></Database>")
            << "is missing on a comment";
    }
    void brokenFilesEndInTheErrorBox()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        MainFixture f(bytes);
        const QStringList boxes = f.prompts.takeBoxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(QStringLiteral("error: ")) && boxes[0].contains(error), qPrintable(boxes[0]));
        // The error must not stop the start half way: the window is shown and the lower grid has
        // its eight statement columns.
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.window->StrGrd_stat_trans->columnCount(), 8);
        // A refused file must stay on disk byte for byte, since it may be all the user has. Rows
        // whose document did open skip this block and have to meet only the checks above.
        if (!f.window->database().XMLDoc.isOpen()) { // the file was refused
            QCOMPARE(f.fileBytes(), bytes);
            QVERIFY(boxes[0].contains(f.folder.dbFile()));
            QCOMPARE(f.window->cmb_user_name->count(), 0);
            // Later commands fail with their own errors, never a crash.
            f.click(f.window->lbl_add_user);
            // value(0) gives an empty string when no box was shown, so that case fails the check
            // instead of reading past the end of the list.
            QVERIFY(f.prompts.takeBoxes().value(0).startsWith(QStringLiteral("error: The database document is not open")));
            QCOMPARE(f.fileBytes(), bytes);
        }
    }

    // A start-up copy that cannot be written is told once; the start goes on as always.
    void unwritableBackupFolderIsToldOnce()
    {
        const QByteArray bytes("<Database><User_Table><User User_Name=\"Kept\"/></User_Table></Database>");
        bool readOnly = true;
        // The folder has to be locked before the window starts, because the copy is written during
        // the start. The result is kept because some systems or accounts cannot make a folder
        // read-only; the test is then skipped.
        MainFixture f(bytes, [&](TestFolder& folder) {
            QDir().mkpath(folder.file(QStringLiteral("backup")));
            readOnly = folder.makeReadOnly(folder.file(QStringLiteral("backup")));
        });
        if (!readOnly)
            QSKIP("cannot make the folder unwritable here");
        const QStringList boxes = f.prompts.takeBoxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(QStringLiteral("error: Cannot write the backup copy '") + f.folder.file("backup/")),
                 qPrintable(boxes[0]));
        QVERIFY(boxes[0].endsWith(u'.'));
        // The sample account comes first and the stored user second, so the failed copy kept
        // neither from being loaded.
        QCOMPARE(f.window->cmb_user_name->count(), 2);
        QCOMPARE(f.window->cmb_user_name->itemText(1), QStringLiteral("Kept"));
        QCOMPARE(gridRows(f.window->StrGrd_ccd).size(), 2);
        // The sample account is not in the bytes given above, so finding it in the file proves
        // that the start still saved the database.
        QVERIFY(f.fileBytes().contains("Mrs A Citizen"));
        QCOMPARE(QDir(f.folder.file(QStringLiteral("backup"))).entryList(QDir::Files), QStringList());
    }

    // A point is added after a letter or a slash, but not after a quote, a closing bracket or
    // another point. An empty message stays empty.
    void errorBoxAddsAFinalPoint_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "'x' is not a valid date" << "'x' is not a valid date.";
        QTest::newRow("quote") << "bad '1'" << "bad '1'";
        QTest::newRow("closing bracket") << "failed (line 1)" << "failed (line 1)";
        QTest::newRow("point") << "done." << "done.";
        QTest::newRow("slash") << "a/b/" << "a/b/.";
        QTest::newRow("empty") << "" << "";
    }
    void errorBoxAddsAFinalPoint()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(platform::errorBoxText(message), shown);
    }

    // The view follows the button pressed, whatever its caption shows (a key's mnemonic, say).
    void viewSwitchFollowsTheButtonNotItsCaption()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        // The captions are changed so that the transactions button reads "Statements List". A
        // handler that compared captions would choose the wrong view at both clicks.
        w.lbl_stat->setText(QStringLiteral("&Statements List"));
        w.lbl_trans->setText(QStringLiteral("Statements List"));
        f.click(w.lbl_trans);
        QVERIFY(!w.stat_view);
        QCOMPARE(w.StrGrd_stat_trans->columnCount(), 4);
        f.click(w.lbl_stat);
        QVERIFY(w.stat_view);
        QCOMPARE(w.StrGrd_stat_trans->columnCount(), 8);
    }

    // Building a ScriptedPrompts makes it the current one and destroying it brings back the one
    // before, so scripts can be nested. The final question must land in the outer script, not in
    // the one that has ended.
    void aScriptEndsWithThePromptsBeforeIt()
    {
        ScriptedPrompts outer;
        {
            ScriptedPrompts inner;
            QCOMPARE(&platform::prompts(), static_cast<platform::Prompts*>(&inner));
        }
        QCOMPARE(&platform::prompts(), static_cast<platform::Prompts*>(&outer));
        platform::prompts().confirm(nullptr, QStringLiteral("q"));
        QCOMPARE(outer.boxes, QStringList{"confirm: q"});
    }

    // The real confirmation box: Yes is the default, Escape answers No.
    void realConfirmationBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    }
    void realConfirmationBox()
    {
        QFETCH(int, key);
        QFETCH(bool, yes);
        QString title;
        QString defaultButton;
        // Set up before confirm(), which blocks in its own event loop until the box closes; the
        // handler runs inside that loop.
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            QCOMPARE(box->icon(), QMessageBox::Question);
            QVERIFY(box->defaultButton());
            defaultButton = box->defaultButton()->text();
            // The key goes to the box itself, not to a button, so Enter reaches Yes only because
            // Yes is the default.
            QTest::keyClick(box, Qt::Key(key));
        });
        QCOMPARE(platform::prompts().confirm(nullptr, QStringLiteral("Delete?")), yes);
        QCOMPARE(title, QStringLiteral("Confirm"));
        QCOMPARE(defaultButton, QStringLiteral("&Yes"));
    }

    // The report opens at the page of the chosen statement: the statements of the cards above
    // the chosen one, plus the statement's number.
    void reportOpensAtTheChosenStatement_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<bool>("transactionsView");
        QTest::addColumn<int>("statement");
        QTest::addColumn<int>("page");
        QTest::newRow("first card, first row") << 1 << false << 1 << 1;
        QTest::newRow("first card, second row") << 1 << false << 2 << 2;
        // The first card has two statements, so the first one of the second card is page 2 + 1 =
        // 3.
        QTest::newRow("second card, first row") << 2 << false << 1 << 3;
        QTest::newRow("second card, second row") << 2 << false << 2 << 4;
        QTest::newRow("transactions of the second card's first") << 2 << true << 1 << 3;
        QTest::newRow("transactions of the second card's second") << 2 << true << 2 << 4;
    }
    void reportOpensAtTheChosenStatement()
    {
        QFETCH(int, card);
        QFETCH(bool, transactionsView);
        QFETCH(int, statement);
        QFETCH(int, page);
        MainFixture f;
        TFrm_Utama& w = *f.window;
        w.StrGrd_ccd->setCurrentRow(card);
        if (transactionsView) {
            f.click(w.lbl_trans);
            w.Cmb_stat->setCurrentIndex(statement - 1);
            emit w.Cmb_stat->activated(statement - 1);
            // Taking this row for the statement number would give page 2 + 5 = 7 for the second
            // card instead of 3 or 4.
            w.StrGrd_stat_trans->setCurrentRow(5); // a transaction's row is no statement number
        } else {
            w.StrGrd_stat_trans->setCurrentRow(statement);
        }
        // 0 is not an expected page, so a report that never opens fails the comparison.
        int shown = 0;
        // page_no is read while the dialog is open. The cast to a reference throws if the dialog
        // is not the report, so a wrong dialog cannot pass unnoticed.
        f.prompts.dialogSteps << [&](QDialog& d) { shown = dynamic_cast<Tfrm_report&>(d).page_no; };
        f.click(w.lbl_report);
        QCOMPARE(f.prompts.shownDialogs, QStringList{"Report"});
        QCOMPARE(shown, page);
        QVERIFY(f.prompts.boxes.isEmpty());
    }

    // Names that look like markup are shown as typed wherever the window shows them, in both
    // views, and the file a name's image tag points at is never opened.
    void storedNamesAreShownAsTyped()
    {
        TestFolder elsewhere;
        const MarkupProbe probe(elsewhere);
        const QString user = probe.name;
        // The text "&amp;" is part of the name. Escaping turns it into "&amp;amp;" in the file, so
        // reading the file gives "&amp;" back, and a label that decoded it once more would differ.
        const QString card = QStringLiteral("<u>Visa</u> &amp; ") + probe.name;
        const QByteArray xml = "<Database><User_Table><User User_Name=\"" + user.toHtmlEscaped().toUtf8() +
                               "\"><ccd Ccd_Name=\"" + card.toHtmlEscaped().toUtf8() +
                               "\" Ccd_Provider=\"<i>Bank</i>\"><Statements Start_Date=\"01/01/2020\" "
                               "End_Date=\"01/31/2020\" Year=\"2020\" Opening_Balance=\"0.00\"/></ccd></User>"
                               "</User_Table></Database>";
        MainFixture f(xml);
        TFrm_Utama& w = *f.window;
        w.cmb_user_name->setCurrentIndex(1);
        emit w.cmb_user_name->activated(1);
        QCOMPARE(f.prompts.takeBoxes(), QStringList());

        // The text alone proves little, because text() returns the raw string even when the label
        // draws it as markup. A QLabel left at its default format guesses from the content, so the
        // plain format is checked as well.
        const auto shown = [&](const QLabel* label, const QString& text) {
            QCOMPARE(label->text(), text);
            QCOMPARE(label->textFormat(), Qt::PlainText);
        };
        // Paints the window, since an image named in rich text is fetched only when the label lays
        // out or draws its text. The grab after the switch does the same for the other view.
        w.grab();
        shown(w.lbl_ccd, user + " - Credit Card List");
        shown(w.lbl_stat1, card + " - Statements List");
        shown(w.statusPanel[1], user);
        shown(w.statusPanel[3], card);
        QCOMPARE(w.cmb_user_name->currentText(), user);
        f.click(w.lbl_trans);
        w.grab();
        shown(w.statusPanel[5], QStringLiteral("01/01/2020 to 01/31/2020 (0 transactions)"));
        // Covers the labels not named above too, including those that show no stored name at
        // present.
        for (const QLabel* label : w.findChildren<QLabel*>())
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
        QVERIFY2(!probe.imageOpened(), "the window opened the file a name points at");
    }

    // The real modal loop, driven through the dialog's own widgets.
    void realModalDialogAddsAUser()
    {
        TestFolder folder;
        // Points the program at an empty temporary folder before the window is built, so the start
        // creates its database there.
        platform::setProgramFolder(folder.path());
        TFrm_Utama w;
        w.show();
        // A failed check inside the handler leaves only the handler, and a handler that never runs
        // fails nothing. The flag, set as its last step, shows that it ran to the end.
        bool typed = false;
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<Tfrm_add_edit_user*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Add User"));
            QTest::keyClicks(dialog->edt_name, "Pat");
            QTest::keyClick(dialog->edt_name, Qt::Key_Return);
            typed = true;
        });
        w.lbl_add_user->click();
        // Reset before the first check that can leave the function, so a failure does not hand
        // this folder on to later tests.
        platform::setProgramFolder({});
        QVERIFY(typed);
        QCOMPARE(w.cmb_user_name->currentText(), QStringLiteral("Pat"));
        QVERIFY(folder.read(QStringLiteral("TarvoDb.xml")).contains("User_Name=\"Pat\""));
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
