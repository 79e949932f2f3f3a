// The find window and the chart of a card's statements, opened from the main window.
#include "Un_Utama.h"

#include "chart/Un_Chart.h"
#include "find/Un_Find.h"
#include "platform/Guard.h"
#include "platform/StringGrid.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

namespace {

// The tooltip drops the ellipsis and adds the key: "Find Transactions…" with Ctrl and F becomes
// "Find Transactions (Ctrl+F)".
QAction* makeAction(QWidget* window, const QString& caption, const QKeySequence& key)
{
    auto* action = new QAction(caption, window);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    QString name = caption;
    name.remove(QStringLiteral("…"));
    action->setToolTip(QStringLiteral("%1 (%2)").arg(name, key.toString(QKeySequence::NativeText)));
    // A shortcut works only once its action belongs to a widget, even if no menu shows it.
    window->addAction(action);
    return action;
}

} // namespace

void TFrm_Utama::buildViewCommands()
{
    act_find = makeAction(this, QStringLiteral("Find Transactions…"), QKeySequence(Qt::CTRL | Qt::Key_F));
    act_chart = makeAction(this, QStringLiteral("Chart of the Card's Statements…"), QKeySequence(Qt::CTRL | Qt::Key_G));
    platform::onEvent(act_find, &QAction::triggered, this, &TFrm_Utama::Find_Trans);
    platform::onEvent(act_chart, &QAction::triggered, this, &TFrm_Utama::View_Chart);
}

// Asks the ledger because cardPlace gives a path even when no card is chosen.
bool TFrm_Utama::chartPossible() const
{
    return ledger.holds(cardPlace());
}

void TFrm_Utama::Find_Trans()
{
    // Made and attached once, then reused. The user index is passed as a function, so the window
    // can ask for the current choice at any time.
    if (!Frm_Find) {
        Frm_Find = new TFrm_Find(this);
        Frm_Find->attach(ledger, [this](const tarvo::Place& place) { goTo(place); },
                         [this] { return cmb_user_name->currentIndex(); });
    }
    Frm_Find->showOrRaise();
}

void TFrm_Utama::View_Chart()
{
    // The key works without a card too, and then does nothing.
    if (!chartPossible())
        return;
    if (!Frm_Chart) {
        Frm_Chart = new TFrm_Chart(this);
        Frm_Chart->attach(ledger, [this](const tarvo::Place& place) { goTo(place); });
    }
    Frm_Chart->showCard(cardPlace());
}

// raise only changes the stacking order; activateWindow also asks for the keyboard, which the find
// or chart window may hold.
void TFrm_Utama::goTo(const tarvo::Place& place)
{
    showPlace(place);
    raise();
    activateWindow();
}
