// Undo and redo from the main window's keys: each saved at once, the file as it was, the lists
// read again and showing the record concerned.
#include "MainFixture.h"
#include "RecordCommands.h"
#include "platform/StringGrid.h"

#include <QApplication>
#include <QComboBox>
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
