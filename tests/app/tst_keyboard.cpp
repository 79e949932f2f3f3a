// The main window and its dialogs from the keyboard alone: real key events, offscreen.
#include "Attributes.h"
#include "MainFixture.h"
#include "ModalDriver.h"
#include "ScriptedFileDialogs.h"
#include "import/Un_Import_Preview.h"
#include "records/RecordDialog.h"
#include "platform/AmountEdit.h"
#include "platform/Browser.h"
#include "platform/Prompts.h"
#include "platform/DatePicker.h"
#include "platform/StringGrid.h"
#include "records/Un_Add_Edit_User.h"
#include "records/Un_add_edit_stat.h"
#include "records/Un_add_edit_trans.h"
#include "report/Un_Report.h"
#include "info/Un_About.h"
#include "info/Un_Help.h"

#include <QAccessible>
#include <QApplication>
#include <QPrinter>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>
#include <functional>
#include <map>

namespace {

// Makes a window the active one, so that its focus and shortcuts take keys. The offscreen
// platform does not hand the activation back from a closed modal dialog to the main window, as
// a window manager does; the widgets' active window is then set here.
void activate(QWidget& window)
{
    window.activateWindow();
    // A failed check here returns from this helper alone: the failure is recorded, but the calling
    // test goes on with its next line. The wait comes before the comparison below because
    // activation arrives as an event.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (QApplication::activeWindow() != &window)
        QApplication::setActiveWindow(&window);
    QCOMPARE(QApplication::activeWindow(), &window);
}

// Shows the dialogs modally, as the program does, and runs each step inside the dialog's own
// event loop.
struct ModalPrompts : ScriptedPrompts {
    // A dialog opened with no step queued counts as cancelled and is never shown. Otherwise
    // exactly one step is taken from the queue, so a test can tell from an empty dialogSteps that
    // its dialog really opened.
    int execModal(QDialog& dialog) override
    {
        if (dialogSteps.isEmpty())
            return QDialog::Rejected;
        // The step has to be scheduled before exec(), which blocks until the dialog closes.
        // takeFirst() runs while the lambda is being built, so the step is out of the queue before
        // the dialog appears, and a dialog opened from within the step would meet the following
        // one.
        whenModal([&dialog, step = dialogSteps.takeFirst()](QWidget*) { step(dialog); });
        // The step must close the dialog with its keys, because exec() returns only then. Its
        // result is the one those keys produced.
        return dialog.exec();
    }
};

// Where a key goes: the focus of the modal dialog shown, else the application's focus.
QWidget* keyTarget()
{
    // The modal dialog is asked for its own focus widget, which a window remembers even while it
    // is not the active one. Keys can thus reach a dialog whose activation has not come through
    // yet. A dialog without a focus widget takes the key itself.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal->focusWidget() ? modal->focusWidget() : modal;
    return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
}

// The target is looked up anew at each press, so a run of presses follows the focus: after a Tab
// the next key goes to the field that Tab reached.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(keyTarget(), Qt::Key(key), modifiers);
}

// The target is looked up once for the whole text. A tab inside the text would not redirect the
// characters after it, so moving between fields has to be done with press(). The text is read as
// Latin-1.
void type(const char* text)
{
    QTest::keyClicks(keyTarget(), QString::fromLatin1(text));
}

// The widgets that take the focus, one Tab after another from the focused one, until the
// focus comes back; then the same with Shift+Tab.
QList<QWidget*> tabChain(bool forward)
{
    // The starting widget is the first entry and is not repeated at the end. A ring A, B, C gives
    // {A, B, C} forwards and {A, C, B} backwards, and the focus is on A again afterwards.
    QList<QWidget*> chain{QApplication::focusWidget()};
    // The bound ends the loop if the focus never returns to its start. The chain then holds 21
    // entries and matches no expected order.
    for (int i = 0; i < 20; ++i) {
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
        // set, so both are given here.
        press(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        if (QApplication::focusWidget() == chain.first())
            break;
        chain << QApplication::focusWidget();
    }
    return chain;
}

// Finds a button by the name that a data row carries as text. A name not in the map makes at()
// throw, so a mistyped row stops the run instead of handing back a null pointer. The names must
// match those in everyButtonHasAKey_data().
QPushButton* button(TFrm_Utama& w, const QString& name)
{
    const std::map<QString, QPushButton*> buttons = {
        {"lbl_add_user", w.lbl_add_user}, {"lbl_edit_user", w.lbl_edit_user}, {"lbl_del_user", w.lbl_del_user},
        {"lbl_add", w.lbl_add},           {"lbl_edit", w.lbl_edit},           {"lbl_del1", w.lbl_del1},
        {"lbl_stat", w.lbl_stat},         {"lbl_trans", w.lbl_trans},         {"lbl_add1", w.lbl_add1},
        {"lbl_edit1", w.lbl_edit1},       {"lbl_del2", w.lbl_del2},           {"lbl_help", w.lbl_help},
        {"lbl_about", w.lbl_about},       {"lbl_report", w.lbl_report},       {"lbl_exit", w.lbl_exit}};
    return buttons.at(name);
}

// The grid counts the rows of its records from 1, the model behind it from 0: grid row 1 is model
// row 0. The column number is the same in both.
QModelIndex cellIndex(platform::StringGrid* grid, int column, int row)
{
    return grid->model()->index(row - 1, column);
}

// The records of the file below the sample account, one line per record, indented by level:
// "User_Name=Walker", "  Ccd_Name=Visa|Ccd_Provider=Bank", ...
QStringList recordsAfterTheSample(const tarvo::Node& users)
{
    QStringList lines;
    // A std::function held by name, because the lambda has to call itself for the children. Depth
    // 0 is a user, 1 a card, 2 a statement and 3 a transaction, so a transaction's line starts
    // with six spaces.
    const std::function<void(const tarvo::Node&, int)> walk = [&](const tarvo::Node& n, int depth) {
        lines << QString(2 * depth, u' ') + attributes(n).join(u'|');
        for (const tarvo::Node child : n.children())
            walk(child, depth + 1);
    };
    // Starts at 1 because child 0 is the sample account. A file that holds nothing else gives an
    // empty list.
    for (int u = 1; u < users.childCount(); ++u)
        walk(users.child(u), 0);
    return lines;
}

// Runs keys on the next modal window, once it is up; they end by closing it.
void onNextModal(std::function<void()> keys)
{
    // Only schedules the keys and returns at once, so it has to be called before the key press
    // that opens the window; that press does not return until the window is closed. The window is
    // activated first, so that its focus widget is also the application's.
    whenModal([keys = std::move(keys)](QWidget* modal) {
        QVERIFY(modal);
        activate(*modal);
        keys();
    });
}

} // namespace

// Each test builds its own MainFixture, so no test depends on the records or the focus left by
// another. Most send keys to the main window and compare the outcome with the widgets, the saved
// file, or both. The slots ending in _data supply the rows for the test of the same name.
class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    // Tab and the arrows have separate jobs in the lists: Tab passes the focus on and leaves the
    // current row alone, while the arrows change the row. The test goes two Tabs forward and two
    // back, then checks that the row has not moved.
    void tabLeavesTheLists()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        activate(w);
        // Clicking the first card gives the list both the focus and a current row, the known state
        // from which the Tabs start.
        QTest::mouseClick(w.StrGrd_ccd->viewport(), Qt::LeftButton, {},
                          w.StrGrd_ccd->visualRect(cellIndex(w.StrGrd_ccd, 0, 1)).center());
        QCOMPARE(QApplication::focusWidget(), w.StrGrd_ccd);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.StrGrd_stat_trans);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.cmb_user_name);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), w.StrGrd_ccd);
        // Still the first card, and its statements below.
        QCOMPARE(w.StrGrd_ccd->currentRow(), 1);
        // The status panel and the lower list follow the current card, so they would show a row
        // change that was made and not undone on the way.
        QCOMPARE(w.statusPanel[3]->text(), QStringLiteral("Gold Credit Card"));
        QCOMPARE(w.StrGrd_stat_trans->rowCount(), 3);
        // The arrows still move inside the list.
        press(Qt::Key_Down);
        QCOMPARE(w.StrGrd_ccd->currentRow(), 2);
        QCOMPARE(w.statusPanel[3]->text(), QStringLiteral("Brons Credit Card"));
    }

    void everyButtonHasAKey_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("tooltip");
        // The first column is both the name of the test row and the key for button(). The key and
        // the tooltip are written out separately, so that a shortcut changed without its tooltip,
        // or the reverse, fails.
        const struct {
            const char* name;
            QKeySequence key;
            const char* tooltip;
        } rows[] = {
            {"lbl_add_user", Qt::ALT | Qt::Key_N, "Add User (Alt+N)"},
            {"lbl_edit_user", Qt::ALT | Qt::Key_O, "Edit User (Alt+O)"},
            {"lbl_del_user", Qt::ALT | Qt::Key_D, "Delete User (Alt+D)"},
            {"lbl_add", Qt::CTRL | Qt::SHIFT | Qt::Key_N, "Add (Ctrl+Shift+N)"},
            {"lbl_edit", Qt::CTRL | Qt::SHIFT | Qt::Key_O, "Edit (Ctrl+Shift+O)"},
            {"lbl_del1", Qt::CTRL | Qt::SHIFT | Qt::Key_D, "Delete (Ctrl+Shift+D)"},
            {"lbl_stat", Qt::CTRL | Qt::Key_1, "Statements List (Ctrl+1)"},
            {"lbl_trans", Qt::CTRL | Qt::Key_2, "Transactions List (Ctrl+2)"},
            {"lbl_add1", Qt::CTRL | Qt::Key_N, "Add (Ctrl+N)"},
            {"lbl_edit1", Qt::CTRL | Qt::Key_O, "Edit (Ctrl+O)"},
            {"lbl_del2", Qt::CTRL | Qt::Key_D, "Delete (Ctrl+D)"},
            {"lbl_help", Qt::Key_F1, "Help (F1)"},
            {"lbl_about", Qt::SHIFT | Qt::Key_F1, "About (Shift+F1)"},
            {"lbl_report", Qt::CTRL | Qt::Key_R, "Report (Ctrl+R)"},
            {"lbl_exit", Qt::CTRL | Qt::Key_Q, "Exit (Ctrl+Q)"},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name) << row.name << row.key << row.tooltip;
    }
    void everyButtonHasAKey()
    {
        QFETCH(QString, name);
        QFETCH(QKeySequence, key);
        QFETCH(QString, tooltip);
        MainFixture f;
        // One answer for each of the two rounds below, should the button under test ask a
        // question.
        f.prompts.answers = {false, false};
        TFrm_Utama& w = *f.window;
        QPushButton* b = button(w, name);
        QCOMPARE(b->toolTip(), tooltip);
        activate(w);
        QSignalSpy clicked(b, &QPushButton::clicked);
        // Wherever the focus is in the window.
        for (QWidget* focus : {static_cast<QWidget*>(w.StrGrd_ccd), static_cast<QWidget*>(w.cmb_user_name)}) {
            // Repeated in each round, since the click of the round before may have brought up
            // another window, such as Help, and taken the activation with it.
            activate(w);
            focus->setFocus();
            // The disabled state is tried first and must let no click through. Enabling the button
            // by hand afterwards lets the same loop test buttons whatever state the window had
            // given them.
            b->setEnabled(false);
            QTest::keySequence(QApplication::focusWidget(), key);
            QCOMPARE(clicked.count(), 0);
            b->setEnabled(true);
            QTest::keySequence(QApplication::focusWidget(), key);
            // Exactly one click: a key bound twice would show up here as none or two. The spy is
            // then emptied, so that the next round counts from zero.
            QCOMPARE(clicked.count(), 1);
            clicked.clear();
            if (!w.isVisible())
                break; // Exit closed the window
        }
    }

    void everyButtonsKeyIsOnTheHelpPage()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        QFile page(QStringLiteral(TARVO_HELP_DIR "/wheretostart.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        // The keys of the page's table: its last column, keys separated by ", ".
        QSet<QString> listed;
        // Matches only a cell followed directly by the end of its row, which picks the last
        // column. The cell must be plain text: one with a tag inside would not match and its keys
        // would be reported as not listed.
        static const QRegularExpression lastCell(QStringLiteral("<td>([^<]*)</td></tr>"));
        for (const QRegularExpressionMatch& cell : lastCell.globalMatch(QString::fromUtf8(page.readAll())))
            for (const QString& key : cell.captured(1).split(QStringLiteral(", ")))
                listed << key;
        // Captures what stands in the closing parentheses: "Add User (Alt+N)" gives "Alt+N". The
        // capture is looked up in the page's keys as it stands, so both must spell a key in the
        // same way.
        static const QRegularExpression keyInTooltip(QStringLiteral("^[^(]+ \\((.+)\\)$"));
        int buttons = 0;
        for (QWidget* window : {static_cast<QWidget*>(&w), static_cast<QWidget*>(w.frm_report),
                                static_cast<QWidget*>(w.Frm_Help)}) {
            for (const QPushButton* b : window->findChildren<QPushButton*>()) {
                if (b->window() != window)
                    continue; // a button of a dialog the window owns
                const QRegularExpressionMatch key = keyInTooltip.match(b->toolTip());
                QVERIFY2(key.hasMatch(), qPrintable(b->text() + " has no key in its tooltip: " + b->toolTip()));
                QVERIFY2(listed.contains(key.captured(1)), qPrintable(key.captured(1)));
                ++buttons;
            }
        }
        // The totals for the main window, the report and the help window. They keep the loop from
        // passing by finding too few buttons, and have to be raised when a button is added to one
        // of these windows.
        QCOMPARE(buttons, 15 + 6 + 4);
    }

    void keysFollowTheButtonsState()
    {
        // A user without cards: the card and lower buttons are off, and so are their keys.
        MainFixture f;
        TFrm_Utama& w = *f.window;
        // Queued before Alt+N is pressed, since the dialog is answered while that key is being
        // handled. The count of 2 below is the sample account plus this user.
        f.nextDialogOk<Tfrm_add_edit_user>([](Tfrm_add_edit_user& d) { d.edt_name->setText("Nobody"); });
        activate(w);
        QTest::keyClick(&w, Qt::Key_N, Qt::AltModifier);
        QCOMPARE(w.cmb_user_name->count(), 2);
        w.cmb_user_name->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which stands for a choice made by the user,
        // so the signal is sent by hand to make the window react.
        emit w.cmb_user_name->activated(1);
        QVERIFY(!w.lbl_edit->isEnabled());
        QVERIFY(!w.lbl_report->isEnabled());
        // A trap: this step fails the test if any dialog opens. It must still be in the queue
        // after the three keys, which is what the size of 1 checks.
        f.prompts.dialogSteps << [](QDialog& d) { QFAIL(qPrintable(d.windowTitle())); };
        for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), QKeySequence(Qt::CTRL | Qt::Key_O),
                                        QKeySequence(Qt::CTRL | Qt::Key_R)})
            QTest::keySequence(&w, key);
        QCOMPARE(f.prompts.dialogSteps.size(), 1);
        QCOMPARE(f.prompts.boxes, QStringList{});
    }

    void dialogsTakeOneTabPerField_data()
    {
        QTest::addColumn<bool>("transactions");
        QTest::newRow("statement dialog") << false;
        QTest::newRow("transaction dialog") << true;
    }
    void dialogsTakeOneTabPerField()
    {
        QFETCH(bool, transactions);
        MainFixture f;
        TFrm_Utama& w = *f.window;
        if (transactions)
            MainFixture::click(w.lbl_trans);
        QList<QWidget*> forward;
        QList<QWidget*> backward;
        QList<QWidget*> expected;
        // The step runs while the click on lbl_add1 is being handled and fills the lists declared
        // outside it, so they can be compared once the dialog has closed. For a dialog of another
        // type expected stays empty, and the first comparison fails before expected.first() is
        // reached.
        f.nextDialogCancel([&](QDialog& d) {
            activate(d);
            if (auto* stat = qobject_cast<TFrm_Add_Edit_stat*>(&d))
                expected = {stat->Date_Start, stat->Date_End, stat->Mask_Year, stat->Edt_balance, stat->BitBtn1,
                            stat->BitBtn2};
            else if (auto* trans = qobject_cast<TFrm_add_edit_trans*>(&d))
                expected = {trans->trans_Date, trans->Edt_desc, trans->Edt_charge, trans->Edt_credit, trans->BitBtn1,
                            trans->BitBtn2};
            // The forward walk ends on the field it began with, so the backward walk starts from
            // the same place without the focus being set again.
            forward = tabChain(true);
            backward = tabChain(false);
        });
        MainFixture::click(w.lbl_add1);
        QCOMPARE(forward, expected);
        // Going backwards starts on the same first field and then meets the others from the end:
        // for the statement dialog Date_Start, BitBtn2, BitBtn1, Edt_balance, Mask_Year, Date_End.
        QList<QWidget*> reversed{expected.first()};
        for (qsizetype i = expected.size() - 1; i > 0; --i)
            reversed << expected[i];
        QCOMPARE(backward, reversed);
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QKeySequence>("opener");
        QTest::addColumn<bool>("transactions"); // the transactions view
        QTest::addColumn<int>("tabsBefore");    // Tab presses before the text
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tabsToOk");      // from the field typed in
        QTest::addColumn<int>("target");        // 0: Enter in that field, 1: on OK, 2: on Cancel
        const struct {
            const char* name;
            QKeySequence opener;
            bool transactions;
            int tabsBefore;
            const char* text;
            // Both Tab counts follow the order checked in dialogsTakeOneTabPerField(). In the
            // statement dialog two Tabs lead from the start date to the year, and two more pass
            // the balance and reach OK.
            int tabsToOk;
        } dialogs[] = {
            {"user", Qt::ALT | Qt::Key_N, false, 0, "Walker", 1},
            {"card", Qt::CTRL | Qt::SHIFT | Qt::Key_N, false, 0, "Visa", 2},
            {"statement", Qt::CTRL | Qt::Key_N, false, 2, "2031", 2},
            {"transaction", Qt::CTRL | Qt::Key_N, true, 1, "Coffee", 3},
        };
        const char* targets[] = {"Enter in a field", "Enter on OK", "Enter on Cancel"};
        // Four dialogs with three targets each give twelve rows, named like "card, Enter on OK".
        for (const auto& d : dialogs)
            for (int target = 0; target < 3; ++target)
                QTest::addRow("%s, %s", d.name, targets[target])
                    << d.opener << d.transactions << d.tabsBefore << QString::fromLatin1(d.text) << d.tabsToOk << target;
    }
    // Types one field, moves to the target and presses Enter once. Enter in a field and on OK must
    // save, while on Cancel it must leave the file as it was.
    void enterPressesTheFocusedButton()
    {
        QFETCH(QKeySequence, opener);
        QFETCH(bool, transactions);
        QFETCH(int, tabsBefore);
        QFETCH(QString, text);
        QFETCH(int, tabsToOk);
        QFETCH(int, target);
        MainFixture f;
        ModalPrompts modal;
        TFrm_Utama& w = *f.window;
        if (transactions)
            MainFixture::click(w.lbl_trans);
        const QByteArray before = f.fileBytes();
        QString focused;
        modal.dialogSteps << [&](QDialog& d) {
            activate(d);
            for (int i = 0; i < tabsBefore; ++i)
                press(Qt::Key_Tab);
            type(text.toLatin1().constData());
            // Cancel comes one Tab after OK. For the transaction dialog, with 3 Tabs to OK, target
            // 1 gives 3 + 1 - 1 = 3 and target 2 gives 4; target 0 stays in the field.
            const int tabs = target == 0 ? 0 : tabsToOk + target - 1;
            for (int i = 0; i < tabs; ++i)
                press(Qt::Key_Tab);
            // Outside a button focused stays empty, which is the expected value for target 0.
            // Otherwise it records which button Enter is about to press.
            if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget()))
                focused = button->text();
            // OK stays the default while the focus is in a field, whichever button had it before.
            if (target == 0)
                QVERIFY(static_cast<RecordDialog&>(d).BitBtn1->isDefault());
            press(Qt::Key_Return);
            // Checked inside the step, while exec() is still running: a dialog that Enter left
            // open would otherwise keep the test waiting.
            QVERIFY(!d.isVisible());
        };
        activate(w);
        QTest::keySequence(&w, opener);
        QVERIFY(modal.dialogSteps.isEmpty());
        QCOMPARE(focused, QStringList({"", "OK", "Cancel"})[target]);
        // Two separate checks: the file changed at all, and the text typed is in it. On failure
        // the second prints the last 400 bytes of the file.
        QCOMPARE(f.fileBytes() != before, target != 2);
        QVERIFY2(f.fileBytes().contains(text.toUtf8()) == (target != 2), f.fileBytes().right(400).constData());
        QCOMPARE(modal.boxes, QStringList{});
    }

    void enterInTheImportPreview_data()
    {
        QTest::addColumn<int>("tabs"); // from the list of lines
        QTest::addColumn<bool>("imported");
        QTest::newRow("Enter in the list of lines") << 0 << true;
        QTest::newRow("Enter on OK") << 1 << true;
        QTest::newRow("Enter on Cancel") << 2 << false;
    }
    void enterInTheImportPreview()
    {
        QFETCH(int, tabs);
        QFETCH(bool, imported);
        MainFixture f;
        ModalPrompts modal;
        ScriptedFileDialogs files;
        TFrm_Utama& w = *f.window;
        MainFixture::click(w.lbl_trans);
        // One header line and one transaction, whose description occurs nowhere else in this test,
        // so finding it in the file proves the import.
        f.folder.write("march.csv", "Date,Description,Amount\r\n06/01/2007,KEYED IN,-7.25\r\n");
        files.answers << f.folder.file("march.csv");
        QString focused;
        modal.dialogSteps << [&](QDialog& d) {
            activate(d);
            // The preview has to open with the focus in the list, because the Tab counts of the
            // rows start there.
            QCOMPARE(QApplication::focusWidget(), w.Frm_Import_Preview->Grd_rows);
            for (int i = 0; i < tabs; ++i)
                press(Qt::Key_Tab);
            // For the list this is its object name, expected to be empty. On a button the text
            // replaces it, so the comparison below sees "OK" or "Cancel".
            focused = QApplication::focusWidget()->objectName();
            if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget()))
                focused = button->text();
            press(Qt::Key_Return);
            QVERIFY(!d.isVisible());
        };
        activate(w);
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_I));
        QVERIFY(modal.dialogSteps.isEmpty());
        QCOMPARE(focused, QStringList({"", "OK", "Cancel"})[tabs]);
        // Holds in both directions: after Cancel the line must be missing from the file.
        QCOMPARE(f.fileBytes().contains("KEYED IN"), imported);
    }

    void aTransactionTypedWithTabsIsSaved()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        MainFixture::click(w.lbl_trans);
        // The first Tab leaves the date as offered, which is why the new row carries 05/24/2007.
        // The amount is typed as 5 and expected as 5.00, both in the list and in the file.
        f.prompts.dialogSteps << [](QDialog& d) {
            activate(d);
            press(Qt::Key_Tab);
            type("KB");
            press(Qt::Key_Tab);
            type("5");
            press(Qt::Key_Return);
        };
        MainFixture::click(w.lbl_add1);
        QCOMPARE(f.prompts.boxes, QStringList{});
        QCOMPARE(gridRows(w.StrGrd_stat_trans).last(), QStringLiteral("05/24/2007|KB|5.00|"));
        // Down the first child at each level: the users, the sample account, its first card and
        // that card's first statement. The new transaction is this statement's last child.
        const tarvo::Node statement = f.saved()->root().child(0).child(0).child(0).child(0);
        const tarvo::Node added = statement.child(statement.childCount() - 1);
        QCOMPARE(attributes(added), (QStringList{"Date=05/24/2007", "Description=KB", "Charge=5.00", "Credit="}));
    }

    // The whole program from the keyboard, with its real dialogs and boxes: every level's add,
    // edit and delete, the report paged and printed to a PDF file, the help pages, the about box,
    // undo and redo; the file is checked after every step.
    void walkTheSampleWithoutTheMouse()
    {
        // The help pages are copied into the test's own folder, in its subfolder help, for the
        // help window opened later in the walk.
        MainFixture f({}, [](TestFolder& folder) {
            QDir().mkdir(folder.file(QStringLiteral("help")));
            for (const QString& name : QDir(QStringLiteral(TARVO_HELP_DIR)).entryList(QDir::Files))
                QVERIFY(QFile::copy(QStringLiteral(TARVO_HELP_DIR "/") + name, folder.file("help/" + name)));
        });
        platform::setPrompts(nullptr); // the real boxes and modal dialogs
        TFrm_Utama& w = *f.window;
        // The text from the first "<User " up to, but without, the first "</User>". The sample
        // account is the first user in the file, so this is its whole record, and later users do
        // not affect it.
        const QString sampleUser = f.fileBytes().mid(f.fileBytes().indexOf("<User "),
                                                     f.fileBytes().indexOf("</User>") - f.fileBytes().indexOf("<User "));
        // Reads the saved file and not the window, so each comparison also proves that the step
        // was saved. A change in the sample account is returned as a list with one message, which
        // equals none of the expected lists and so appears in the failure.
        const auto records = [&] {
            const tarvo::Node users = f.saved()->root().child(0);
            // The sample account stays as it was, whatever is done to the others.
            const QByteArray file = f.fileBytes();
            if (!file.contains(sampleUser.toUtf8()))
                return QStringList{"the sample account changed"};
            return recordsAfterTheSample(users);
        };
        // A key of the main window; modalKeys, when given, run on the modal window it opens.
        const auto key = [&](const QKeySequence& sequence, std::function<void()> modalKeys = {}) {
            activate(w);
            // The keys are scheduled before the shortcut is sent, since the shortcut does not
            // return while its modal window is open. Without modalKeys the sequence is expected to
            // open no modal window.
            if (modalKeys)
                onNextModal(std::move(modalKeys));
            QTest::keySequence(keyTarget(), sequence);
        };
        const QDate today = QDate::currentDate();
        const QString start = today.toString(QStringLiteral("MM/dd/yyyy"));
        // The statement dialog is expected to offer today as the start, 30 days later as the end,
        // and the current year. The walk leaves these fields untouched, so the expected lines are
        // built from the current date.
        const QString end = today.addDays(30).toString(QStringLiteral("MM/dd/yyyy"));
        const QString year = QString::number(today.year());
        const QString user = QStringLiteral("User_Name=Walker Jr");
        const QString card = QStringLiteral("  Ccd_Name=Visa|Ccd_Provider=Bank of Keys");
        const QString statement =
            QStringLiteral("    Start_Date=%1|End_Date=%2|Year=%3|Opening_Balance=150.00").arg(start, end, year);
        const QString espresso = QStringLiteral("      Date=%1|Description=Espresso|Charge=4.50|Credit=").arg(start);
        // The amount that was filled in is expected before the empty one: Credit then Charge here,
        // but Charge then Credit for the espresso. The attributes are compared in the order of the
        // file, so this order matters.
        const QString tea = QStringLiteral("      Date=%1|Description=Tea|Credit=2.00|Charge=").arg(start);

        // Users: add, then edit the name.
        key(Qt::ALT | Qt::Key_N, [] { type("Walker"); press(Qt::Key_Return); });
        QCOMPARE(records(), QStringList{"User_Name=Walker"});
        // End puts the cursor behind the name, so that " Jr" is added to "Walker" instead of
        // replacing a selected name.
        key(Qt::ALT | Qt::Key_O, [] { press(Qt::Key_End); type(" Jr"); press(Qt::Key_Return); });
        QCOMPARE(records(), QStringList{user});

        // Cards: add, edit the provider (a Tab selects the box's text).
        key(Qt::CTRL | Qt::SHIFT | Qt::Key_N, [] {
            type("Visa");
            press(Qt::Key_Tab);
            type("Bank");
            press(Qt::Key_Return);
        });
        QCOMPARE(records(), (QStringList{user, "  Ccd_Name=Visa|Ccd_Provider=Bank"}));
        key(Qt::CTRL | Qt::SHIFT | Qt::Key_O, [] {
            press(Qt::Key_Tab);
            type("Bank of Keys");
            press(Qt::Key_Return);
        });
        QCOMPARE(records(), (QStringList{user, card}));

        // Statements: add with the dates offered, edit the opening balance.
        const auto openingBalance = [](const char* amount) {
            // Returns the keys as a function for key() to run later. The pointer is copied into
            // it, which is enough because the amounts passed are string literals. Three Tabs pass
            // the start date, the end date and the year.
            return [amount] {
                for (int i = 0; i < 3; ++i)
                    press(Qt::Key_Tab);
                type(amount);
                press(Qt::Key_Return);
            };
        };
        key(Qt::CTRL | Qt::Key_N, openingBalance("100"));
        // replace() changes the string it is called on, so it works on a copy; statement keeps its
        // 150.00 for the later comparisons.
        QCOMPARE(records().last(), QString(statement).replace("150.00", "100.00"));
        key(Qt::CTRL | Qt::Key_O, openingBalance("150"));
        QCOMPARE(records(), (QStringList{user, card, statement}));

        // Transactions: two added, the first edited, the second deleted after its question.
        key(Qt::CTRL | Qt::Key_2);
        QVERIFY(w.lbl_trans->isChecked());
        key(Qt::CTRL | Qt::Key_N, [] {
            press(Qt::Key_Tab);
            type("Coffee");
            press(Qt::Key_Tab);
            type("4.5");
            press(Qt::Key_Return);
        });
        key(Qt::CTRL | Qt::Key_N, [] {
            press(Qt::Key_Tab);
            type("Tea");
            press(Qt::Key_Tab);
            press(Qt::Key_Tab); // past Charge to Credit
            type("2");
            press(Qt::Key_Return);
        });
        // mid(3) leaves out the user, the card and the statement, so that only the two
        // transactions are compared.
        QCOMPARE(records().mid(3), (QStringList{QString(espresso).replace("Espresso", "Coffee"), tea}));
        key(Qt::CTRL | Qt::Key_O, [] { press(Qt::Key_Tab); type("Espresso"); press(Qt::Key_Return); });
        QCOMPARE(records(), (QStringList{user, card, statement, espresso, tea}));
        activate(w);
        // Delete works on the list that has the focus, so the list is focused directly and the key
        // goes through press(). Down then moves from the first row to the second, the tea.
        w.StrGrd_stat_trans->setFocus();
        press(Qt::Key_Down);
        onNextModal([] { press(Qt::Key_Return); }); // Yes is the default answer
        press(Qt::Key_Delete);
        QCOMPARE(records(), (QStringList{user, card, statement, espresso}));

        // Undo brings the transaction back, redo deletes it again; each is saved.
        key(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(records(), (QStringList{user, card, statement, espresso, tea}));
        key(Qt::CTRL | Qt::Key_Y);
        QCOMPARE(records(), (QStringList{user, card, statement, espresso}));
        key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z); // nothing left to redo
        QCOMPARE(records(), (QStringList{user, card, statement, espresso}));

        // The report of the sample account: opened on the chosen statement, paged, printed.
        key(Qt::CTRL | Qt::Key_1);
        activate(w);
        w.cmb_user_name->setFocus();
        press(Qt::Key_Home);
        QCOMPARE(w.cmb_user_name->currentText(), QStringLiteral("Mrs A Citizen"));
        // Taken before the report opens and compared after it closes: paging and printing must not
        // change the file.
        const QByteArray beforeReport = f.fileBytes();
        const QString pdf = f.folder.file(QStringLiteral("report.pdf"));
        // Set up before the print dialog appears, so that Enter alone is enough there and the
        // output goes into the test's folder.
        w.frm_report->Report_Browser->printer().setOutputFormat(QPrinter::PdfFormat);
        w.frm_report->Report_Browser->printer().setOutputFileName(pdf);
        QStringList pages;
        key(Qt::CTRL | Qt::Key_R, [&] {
            const auto where = [&] {
                // The browser's accessible name carries the page number and the page count, so
                // this also checks what a screen reader is told about the page.
                pages << QAccessible::queryAccessibleInterface(w.frm_report->Report_Browser)->text(QAccessible::Name);
            };
            QCOMPARE(QApplication::focusWidget(), w.frm_report->Report_Browser);
            where();
            QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
            where();
            // Two pages down with only the second noted: the position goes from 2 to 4, and the
            // page up after that gives 3. The noted order is therefore 1, 2, 4, 3.
            QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
            QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
            where();
            QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_PageUp));
            where();
            // The print dialog prints to the file on Enter. On Windows it is the system's own
            // dialog, which Qt's key events do not reach.
#ifndef Q_OS_WIN
            onNextModal([] { press(Qt::Key_Return); });
            QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_P));
#endif
            // Closes the report and so ends its event loop; only then does the key() call around
            // these steps return.
            press(Qt::Key_Escape);
        });
        QCOMPARE(pages, (QStringList{"Report, page 1 of 4", "Report, page 2 of 4", "Report, page 4 of 4",
                                     "Report, page 3 of 4"}));
        QVERIFY(!w.frm_report->isVisible());
#ifndef Q_OS_WIN
        QVERIFY(f.folder.read(QStringLiteral("report.pdf")).startsWith("%PDF"));
#endif
        QCOMPARE(f.fileBytes(), beforeReport);

        // Help: every page from the index with the arrows; Where to Start names the file.
        key(Qt::Key_F1);
        // Help does not block the main window: the key returned while the help window was open, so
        // it is activated here and its keys are sent from outside any modal step.
        activate(*w.Frm_Help);
        w.Frm_Help->Lst_index->setFocus();
        // The page shown at opening is the first entry, and five presses of Down add the other
        // five. After the first of them the page is wheretostart, the one that must show the path
        // of the data file.
        QStringList shown{w.Frm_Help->Browser_Help->locationName()};
        for (int i = 0; i < 5; ++i) {
            press(Qt::Key_Down);
            shown << w.Frm_Help->Browser_Help->locationName();
            if (i == 0)
                QVERIFY(w.Frm_Help->Browser_Help->toPlainText().contains(QDir::toNativeSeparators(f.folder.dbFile())));
        }
        QCOMPARE(shown, (QStringList{"welcome", "wheretostart", "sampleworkbook", "keyconcepts", "myfirstworkbook",
                                     "reports"}));
        press(Qt::Key_Escape);
        QVERIFY(!w.Frm_Help->isVisible());

        // About, closed with Escape.
        key(Qt::SHIFT | Qt::Key_F1);
        QVERIFY(w.Frm_About->isVisible());
        activate(*w.Frm_About);
        press(Qt::Key_Escape);
        QVERIFY(!w.Frm_About->isVisible());

        // Walker again: the statement, the card and the user deleted, each after its question.
        activate(w);
        w.cmb_user_name->setFocus();
        // End picks the last user in the list, as Home picked the first before the report.
        press(Qt::Key_End);
        QCOMPARE(w.cmb_user_name->currentText(), QStringLiteral("Walker Jr"));
        // Enter accepts the question's default answer, Yes. The statement takes its remaining
        // transaction with it, which leaves only the user and the card.
        key(Qt::CTRL | Qt::Key_D, [] { press(Qt::Key_Return); });
        QCOMPARE(records(), (QStringList{user, card}));
        key(Qt::CTRL | Qt::SHIFT | Qt::Key_D, [] { press(Qt::Key_Return); });
        QCOMPARE(records(), QStringList{user});
        // No answers Escape: the user stays.
        key(Qt::ALT | Qt::Key_D, [] { press(Qt::Key_Escape); });
        QCOMPARE(records(), QStringList{user});
        key(Qt::ALT | Qt::Key_D, [] { press(Qt::Key_Return); });
        QCOMPARE(records(), QStringList{});
        // And undo brings the user back.
        key(Qt::CTRL | Qt::Key_Z);
        // One undo takes back one deletion. The card was deleted in an earlier step, so the user
        // returns without it.
        QCOMPARE(records(), QStringList{user});
    }

    // The same route in a shorter form, checked mainly through what the window shows. The dialogs
    // run modally but are answered from a queue, and message boxes are recorded in modal.boxes
    // instead of being shown.
    void walkTheProgramWithoutTheMouse()
    {
        MainFixture f;
        QDir().mkdir(f.folder.file(QStringLiteral("help")));
        for (const QString& name : QDir(QStringLiteral(TARVO_HELP_DIR)).entryList(QDir::Files))
            QVERIFY(QFile::copy(QStringLiteral(TARVO_HELP_DIR "/") + name, f.folder.file("help/" + name)));
        ModalPrompts modal;
        TFrm_Utama& w = *f.window;
        activate(w);
        // A user, a card, a statement and a transaction, each typed into its dialog.
        const QList<QPair<QKeySequence, QList<const char*>>> entries = {
            {Qt::ALT | Qt::Key_N, {"Walker"}},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_N, {"Visa", "Bank of Keys"}},
            {Qt::CTRL | Qt::Key_N, {"\t", "\t", "\t", "100"}}, // the dates and year as offered
        };
        for (const auto& entry : entries) {
            const QKeySequence key = entry.first;
            const QList<const char*> fields = entry.second;
            // The fields are captured by copy, so the step does not depend on the loop's
            // variables.
            modal.dialogSteps << [fields](QDialog& d) {
                d.activateWindow();
                for (const char* field : fields) {
                    // Compared by content through QByteArray, since == on two const char* would
                    // compare addresses. A "\t" entry only moves on and leaves the offered value
                    // in its field.
                    if (QByteArray(field) == "\t")
                        press(Qt::Key_Tab);
                    else {
                        type(field);
                        // The Tab after the last text leads to OK, so the Return below presses
                        // that button. For the card this is "Visa", Tab, "Bank of Keys", Tab,
                        // Return.
                        press(Qt::Key_Tab);
                    }
                }
                press(Qt::Key_Return);
            };
            activate(w);
            QTest::keySequence(&w, key);
            // An empty queue shows that the shortcut opened its dialog; on failure the message
            // names the shortcut.
            QVERIFY2(modal.dialogSteps.isEmpty(), qPrintable(key.toString()));
        }
        QCOMPARE(w.cmb_user_name->currentText(), QStringLiteral("Walker"));
        QCOMPARE(gridRows(w.StrGrd_ccd), QStringList{"Visa|Bank of Keys"});
        // cell() takes the column first and then the row, so this is the opening balance, column
        // 3, of the first statement.
        QCOMPARE(w.StrGrd_stat_trans->cell(3, 1), QStringLiteral("100.00"));

        activate(w);
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_2));
        QVERIFY(w.lbl_trans->isChecked());
        modal.dialogSteps << [](QDialog& d) {
            activate(d);
            press(Qt::Key_Tab);
            type("Coffee");
            press(Qt::Key_Tab);
            type("4.5");
            press(Qt::Key_Return);
        };
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(w.StrGrd_stat_trans->cell(1, 1), QStringLiteral("Coffee"));
        QCOMPARE(w.StrGrd_stat_trans->cell(2, 1), QStringLiteral("4.50"));

        // The report, paged and closed with keys.
        QString reportShown;
        modal.dialogSteps << [&reportShown](QDialog& d) {
            activate(d);
            // The text is copied out while the report is open and compared after it has closed.
            // The cast relies on Ctrl+R opening the report and no other dialog.
            reportShown = static_cast<Tfrm_report&>(d).Report_Browser->toPlainText();
            press(Qt::Key_Escape);
        };
        activate(w);
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_R));
        QVERIFY2(reportShown.contains(QStringLiteral("Coffee")), qPrintable(reportShown));
        QVERIFY(!w.frm_report->isVisible());

        // Help, a page chosen with the arrows, closed again.
        activate(w);
        QTest::keySequence(&w, QKeySequence(Qt::Key_F1));
        QVERIFY(w.Frm_Help->isVisible());
        activate(*w.Frm_Help);
        w.Frm_Help->Lst_index->setFocus();
        press(Qt::Key_Down);
        QCOMPARE(w.Frm_Help->Browser_Help->locationName(), QStringLiteral("wheretostart"));
        press(Qt::Key_Escape);
        QVERIFY(!w.Frm_Help->isVisible());

        activate(w);
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_Q));
        // Exit hides the window but does not destroy it, as the fixture still holds it, so w can
        // still be asked.
        QVERIFY(!w.isVisible());
        // Checked at the very end, so it covers the whole walk: no step may have brought up a
        // message box.
        QCOMPARE(modal.boxes, QStringList{});
    }
};

// Supplies main() with a QApplication, which the widgets need. The test class is declared in this
// source file, so the moc output has to be included after it for its slots to be found.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
