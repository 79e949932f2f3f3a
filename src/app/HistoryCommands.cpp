// Undo and redo of the changes of this run, from the keyboard.
#include "Un_Utama.h"

#include "platform/Guard.h"
#include "platform/StringGrid.h"

#include <QComboBox>
#include <QPushButton>
#include <QAction>

namespace {

// Positions count from 0: of 3 records, position 2 exists and 3 does not, an empty list has none,
// and the -1 that selectionPlace makes of heading row 0 is refused too.
bool exists(int position, int count)
{
    return position >= 0 && position < count;
}

} // namespace

void TFrm_Utama::giveHistoryKeys()
{
    act_undo = new QAction(QStringLiteral("Undo"), this);
    act_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    act_redo = new QAction(QStringLiteral("Redo"), this);
    act_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* action : {act_undo, act_redo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    platform::onEvent(act_undo, &QAction::triggered, this, &TFrm_Utama::Undo_Change);
    platform::onEvent(act_redo, &QAction::triggered, this, &TFrm_Utama::Redo_Change);
}

// An empty name from the ledger means there is nothing to undo or redo: the entry then shows the
// bare verb and is disabled. A disabled action ignores its shortcut as well, so showListMenu
// enables both again once its menu has closed.
void TFrm_Utama::nameHistoryEntries()
{
    // A name is shown as it is: an "&" in it is no mnemonic.
    const auto entry = [](QAction* action, const QString& verb, QString change) {
        action->setEnabled(!change.isEmpty());
        action->setText(change.isEmpty() ? verb : verb + u' ' + change.replace(u'&', QStringLiteral("&&")));
    };
    entry(act_undo, QStringLiteral("Undo"), ledger.undoName());
    entry(act_redo, QStringLiteral("Redo"), ledger.redoName());
}

void TFrm_Utama::Undo_Change()
{
    replayChange(true);
}

void TFrm_Utama::Redo_Change()
{
    replayChange(false);
}

void TFrm_Utama::replayChange(bool back)
{
    std::optional<tarvo::Place> concerned;
    try {
        concerned = back ? ledger.undo() : ledger.redo();
    } catch (const tarvo::SaveProblem&) {
        // The lists are read again even though the step failed to save, so they match the ledger's
        // state before the error goes on to the caller.
        showPlace(selectionPlace());
        throw;
    }
    if (concerned)
        showPlace(*concerned);
}

tarvo::Place TFrm_Utama::selectionPlace() const
{
    const tarvo::Place statement = statementPlace();
    // Row 0 of the list holds the headings, so row 3 is child 2 of the statement. Only in the
    // transactions view does the row add this fourth level to the place.
    return stat_view ? statement : statement.child(StrGrd_stat_trans->currentRow() - 1);
}

// Works from the top level down, because each list must be filled again before a row in it can be
// chosen. It stops at the first level the place does not name or that no longer exists, leaving
// what the rereading chose there.
void TFrm_Utama::showPlace(const tarvo::Place& place)
{
    if (place.depth() >= 3) {
        // Depth 3 names a statement and depth 4 a transaction, so the depth decides the view; a
        // shallower place keeps the present one. This comes before the rereading, which fills the
        // lower list according to stat_view.
        stat_view = place.depth() == 3;
        (stat_view ? lbl_stat : lbl_trans)->setChecked(true);
    }
    Baca_User();
    if (place.depth() < 1 || !exists(place.user(), cmb_user_name->count()))
        return;
    cmb_user_name->setCurrentIndex(place.user());
    Baca_ccd();
    if (place.depth() < 2 || !exists(place.card(), ledger.recordCount(userPlace())))
        return;
    // Moving the card row reads the lower list for that card.
    StrGrd_ccd->setCurrentRow(place.card() + 1);
    if (place.depth() < 3 || !exists(place.statement(), ledger.recordCount(cardPlace())))
        return;
    if (stat_view) {
        StrGrd_stat_trans->setCurrentRow(place.statement() + 1); // also sets stat_no
        return;
    }
    // Set before Baca_trans, which shows the statement stat_no names: place 2 is statement number
    // 3.
    stat_no = place.statement() + 1;
    Baca_trans();
    if (place.depth() == 4 && exists(place.transaction(), ledger.recordCount(statementPlace())))
        StrGrd_stat_trans->setCurrentRow(place.transaction() + 1);
}
