// The context menus of the card list and the lower list.
#include "Un_Utama.h"

#include "platform/Guard.h"
#include "platform/StringGrid.h"

#include <QAction>
#include <QMenu>

void TFrm_Utama::buildListMenus()
{
    for (platform::StringGrid* list : {StrGrd_ccd, StrGrd_stat_trans}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        // The list is captured by value, since the loop variable is gone by the time a menu is
        // asked for.
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint& at) { platform::guarded(this, [&] { showListMenu(list, at); }); });
    }
}

void TFrm_Utama::showListMenu(platform::StringGrid* list, const QPoint& at)
{
    QMenu menu(this);
    menu.setToolTipsVisible(true);
    // The actions keep their keys working while no menu is shown: they are enabled again after.
    QList<QAction*> shown;
    if (list == StrGrd_stat_trans) {
        // An empty answer means that a statement is there; without one, import and export are
        // shown greyed.
        const bool statement = ledger.missingStatement(statementPlace()).isEmpty();
        for (QAction* transfer : {act_import, act_export}) {
            transfer->setEnabled(statement);
            shown << transfer;
        }
        menu.addActions({act_import, act_export});
        menu.addSeparator();
        // The chart is offered in the statements view only, and act_chart joins the actions to be
        // enabled again only if it was touched here.
        if (stat_view) {
            act_chart->setEnabled(chartPossible());
            shown << act_chart;
            menu.addAction(act_chart);
        }
        menu.addAction(act_find);
        menu.addSeparator();
    }
    // The names follow the latest change, so they are renewed each time before the menu opens.
    nameHistoryEntries();
    shown << act_undo << act_redo;
    menu.addActions({act_undo, act_redo});
    // exec returns only when the menu has closed, so the greying lasts as long as the menu is
    // seen.
    menu.exec(list->viewport()->mapToGlobal(at));
    for (QAction* action : shown)
        action->setEnabled(true);
}
