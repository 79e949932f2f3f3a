// Undo and redo from the main window's keys: each saved at once, the file as it was, the lists
// read again and showing the record concerned.
#include "MainFixture.h"
#include "RecordCommands.h"
#include "platform/StringGrid.h"
#include "records/Un_Add_Edit_User.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtTest>

namespace {

const QKeySequence undoKey(Qt::CTRL | Qt::Key_Z);
const QKeySequence redoKeys[] = {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};

// The keys reach the window's shortcuts only while it is the active one.
void press(MainFixture& f, const QKeySequence& key)
{
    QApplication::setActiveWindow(f.window.get());
    QTest::keySequence(f.window.get(), key);
}

// What the selection shows: the user, the card row, the view and the lower list's current row.
QString selection(const TFrm_Utama& w)
{
    const int card = w.StrGrd_ccd->currentRow();
    const int lower = w.StrGrd_stat_trans->currentRow();
    QStringList lowerCells;
    for (int c = 0; c < w.StrGrd_stat_trans->columnCount(); ++c)
        lowerCells << w.StrGrd_stat_trans->cell(c, lower);
    return QStringList{w.cmb_user_name->currentText(), w.StrGrd_ccd->cell(0, card),
                       w.stat_view ? QStringLiteral("statements") : QStringLiteral("transactions"),
                       lowerCells.join(u'|')}
        .join(u'/');
}

// The entries of a list's context menu, opened as by the menu key in the list: "text" or
// "text (disabled)", "-" for a separator. `choose` runs on the open menu (it closes unless
// choose did).
QStringList contextMenu(MainFixture& f, platform::StringGrid* list, const std::function<void(QMenu&)>& choose = {})
{
    QStringList shown;
    QApplication::setActiveWindow(f.window.get());
    list->setFocus();
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction* a : menu->actions())
            shown << (a->isSeparator() ? QStringLiteral("-")
                                       : a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (disabled)")));
        if (choose)
            choose(*menu);
        if (menu->isVisible())
            menu->close();
    });
    // What the window system makes of the menu key (the offscreen platform makes nothing).
    const QPoint at = list->visualRect(list->currentIndex()).center();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, list->mapToGlobal(at), Qt::NoModifier);
    QCoreApplication::sendEvent(list, &menuKey);
    QCoreApplication::processEvents();
    return shown;
}

// The Undo and Redo entries of a menu.
QStringList historyEntries(const QStringList& menu)
{
    return menu.mid(menu.size() - 2);
}

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void undoAndRedoEveryCommand_data()
    {
        QTest::addColumn<QString>("command");
        for (const auto& [name, command] : recordCommands())
            QTest::newRow(qPrintable(name)) << name;
    }
    void undoAndRedoEveryCommand()
    {
        QFETCH(QString, command);
        MainFixture f(threeUsers);
        const RecordCommand& run = recordCommands().at(command);
        run.select(f);
        const QString selected = selection(*f.window);
        const QByteArray before = f.fileBytes();
        run.act(f);
        const QByteArray after = f.fileBytes();
        QVERIFY(after != before);

        press(f, undoKey);
        QCOMPARE(f.fileBytes(), before);
        verifyAllAgree(f);
        // An edited or deleted record is back and chosen; an added one is gone from the list
        // it was added to, which is still shown.
        if (!command.startsWith(QStringLiteral("add")))
            QCOMPARE(selection(*f.window), selected);
        QCOMPARE(selection(*f.window).section(u'/', 2, 2), selected.section(u'/', 2, 2));
        for (const QKeySequence& redo : redoKeys) {
            press(f, redo);
            QCOMPARE(f.fileBytes(), after);
            verifyAllAgree(f);
            press(f, undoKey);
            QCOMPARE(f.fileBytes(), before);
        }
        QCOMPARE(f.prompts.boxes.filter(QStringLiteral("error")), QStringList());
    }

    void menuEntriesNameTheChange_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("change");
        const char* const rows[][2] = {
            {"add user", "Add User \"Dee\""},
            {"edit user", "Edit User \"Rob\""},
            {"delete user", "Delete User \"Bob\""},
            {"add card", "Add Card \"Amex\""},
            {"edit card", "Edit Card \"Visa\""},
            {"delete card", "Delete Card \"Visa\""},
            {"add statement", "Add Statement \"02/01/2020 to 03/02/2020\""},
            {"edit statement", "Edit Statement \"01/01/2020 to 01/31/2020\""},
            {"delete statement", "Delete Statement \"01/01/2020 to 01/31/2020\""},
            {"add transaction", "Add Transaction \"jam\""},
            {"edit transaction", "Edit Transaction \"pie\""},
            {"delete transaction", "Delete Transaction \"cake\""},
        };
        for (const auto& row : rows)
            QTest::newRow(row[0]) << row[0] << row[1];
    }
    void menuEntriesNameTheChange()
    {
        QFETCH(QString, command);
        QFETCH(QString, change);
        MainFixture f(threeUsers);
        TFrm_Utama& w = *f.window;
        const QStringList nothing{"Undo (disabled)", "Redo (disabled)"};
        QCOMPARE(contextMenu(f, w.StrGrd_ccd), nothing);
        QCOMPARE(historyEntries(contextMenu(f, w.StrGrd_stat_trans)), nothing);
        recordCommands().at(command)(f);
        const QStringList undoable{"Undo " + change, "Redo (disabled)"};
        QCOMPARE(contextMenu(f, w.StrGrd_ccd), undoable);
        QCOMPARE(historyEntries(contextMenu(f, w.StrGrd_stat_trans)), undoable);
        press(f, undoKey);
        const QStringList redoable{"Undo (disabled)", "Redo " + change};
        QCOMPARE(contextMenu(f, w.StrGrd_ccd), redoable);
        QCOMPARE(historyEntries(contextMenu(f, w.StrGrd_stat_trans)), redoable);
        press(f, redoKeys[0]);
        QCOMPARE(contextMenu(f, w.StrGrd_ccd), undoable);
    }

    // The menu's entries are chosen with the keys; a name's "&" is shown, not taken for a mnemonic.
    void menuEntriesUndoAndRedo()
    {
        MainFixture f(threeUsers);
        TFrm_Utama& w = *f.window;
        const QByteArray before = f.fileBytes();
        f.nextDialogOk<Tfrm_add_edit_user>([](Tfrm_add_edit_user& d) { d.edt_name->setText("Tom & Jerry"); });
        MainFixture::click(w.lbl_add_user);
        const QByteArray after = f.fileBytes();
        QCOMPARE(contextMenu(f, w.StrGrd_ccd),
                 (QStringList{"Undo Add User \"Tom && Jerry\"", "Redo (disabled)"}));
        const auto firstEnabled = [](QMenu& menu) {
            QTest::keyClick(&menu, Qt::Key_Down);
            QTest::keyClick(&menu, Qt::Key_Return);
        };
        contextMenu(f, w.StrGrd_stat_trans, [&](QMenu& menu) {
            // Down past the entries before it to Undo.
            for (int i = 0; i < menu.actions().size() && !(menu.activeAction() && menu.activeAction()->text().startsWith("Undo")); ++i)
                QTest::keyClick(&menu, Qt::Key_Down);
            QTest::keyClick(&menu, Qt::Key_Return);
        });
        QCOMPARE(f.fileBytes(), before);
        verifyAllAgree(f);
        contextMenu(f, w.StrGrd_ccd, firstEnabled); // Redo, the only entry enabled
        QCOMPARE(f.fileBytes(), after);
        verifyAllAgree(f);
    }

    // Changes at all levels, then as many undos: the file of the start, byte for byte.
    void manyChangesAndAsManyUndos()
    {
        MainFixture f(threeUsers);
        const QByteArray start = f.fileBytes();
        const QStringList sequence = {"edit transaction", "add card", "delete statement", "edit user", "add transaction",
                                      "delete transaction", "add user", "delete card", "delete user"};
        QList<QByteArray> files{start};
        for (const QString& name : sequence) {
            recordCommands().at(name)(f);
            files << f.fileBytes();
        }
        for (qsizetype i = sequence.size() - 1; i >= 0; --i) {
            press(f, undoKey);
            QVERIFY2(f.fileBytes() == files[i], qPrintable(sequence[i]));
        }
        QCOMPARE(f.fileBytes(), start);
        verifyAllAgree(f);
    }

    void nothingToUndoOrRedoDoesNothing()
    {
        MainFixture f(threeUsers);
        const QByteArray start = f.fileBytes();
        const QString shown = selection(*f.window);
        for (const QKeySequence& key : {undoKey, redoKeys[0], redoKeys[1]})
            press(f, key);
        QCOMPARE(f.fileBytes(), start);
        QCOMPARE(selection(*f.window), shown);
        QCOMPARE(f.prompts.boxes, QStringList());
        QCOMPARE(f.prompts.shownDialogs, QStringList());
    }

    // A new change after an undo ends what could be redone: a redo then does nothing.
    void aNewChangeAfterAnUndoLeavesNothingToRedo()
    {
        MainFixture f(threeUsers);
        recordCommands().at("edit user")(f);
        press(f, undoKey);
        recordCommands().at("edit card")(f);
        const QByteArray changed = f.fileBytes();
        f.prompts.takeBoxes();
        for (const QKeySequence& redo : redoKeys) {
            press(f, redo);
            QCOMPARE(f.fileBytes(), changed);
        }
        QCOMPARE(f.prompts.boxes, QStringList());
        verifyAllAgree(f);
    }

    // An undo that can't be saved is reported like every failed save and stays to be undone.
    void aFailedUndoIsReportedAndKept()
    {
        MainFixture f(threeUsers);
        const QByteArray before = f.fileBytes();
        recordCommands().at("delete card")(f);
        const QByteArray after = f.fileBytes();
        f.prompts.takeBoxes();
        if (!f.folder.makeReadOnly(f.folder.path()))
            QSKIP("cannot make the folder unwritable here");
        const QString chosen = selection(*f.window);
        press(f, undoKey);
        const QStringList boxes = f.prompts.takeBoxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(QStringLiteral("error: The change was not saved.")), qPrintable(boxes[0]));
        QCOMPARE(f.fileBytes(), after);
        verifyAllAgree(f);
        QCOMPARE(selection(*f.window), chosen);
        f.folder.makeWritable(f.folder.path());
        press(f, undoKey);
        QCOMPARE(f.fileBytes(), before);
    }
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
