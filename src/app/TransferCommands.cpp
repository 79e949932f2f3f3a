// Importing a card issuer's file into the chosen statement, and exporting it as CSV.
#include "Un_Utama.h"

#include "db/Error.h"
#include "import/CsvExport.h"
#include "import/ImportSource.h"
#include "import/StatementImport.h"
#include "import/Un_Import_Preview.h"
#include "platform/FileDialogs.h"
#include "platform/Guard.h"
#include "platform/InstanceLock.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

using platform::prompts;

namespace {

// The database file and its lock: an export over the one would leave the file apart from what
// the program holds, over the other the file open to a second copy of the program.
bool isDatabaseFile(const QString& path, const QString& dbFile)
{
    const auto same = [](const QFileInfo& a, const QFileInfo& b) {
        return a.exists() && b.exists() ? a.canonicalFilePath() == b.canonicalFilePath()
                                        : QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
    };
    const QFileInfo target(path);
    return same(target, QFileInfo(dbFile)) || same(target, QFileInfo(platform::InstanceLock::beside(dbFile)));
}

} // namespace

void TFrm_Utama::buildTransferCommands()
{
    act_import = new QAction(QStringLiteral("Import Transactions…"), this);
    act_import->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    act_export = new QAction(QStringLiteral("Export Transactions…"), this);
    act_export->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    for (QAction* action : {act_import, act_export}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    platform::onEvent(act_import, &QAction::triggered, this, &TFrm_Utama::Import_Trans);
    platform::onEvent(act_export, &QAction::triggered, this, &TFrm_Utama::Export_Trans);

    StrGrd_stat_trans->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StrGrd_stat_trans, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (stat_view) {
            showStatementMenu(at);
            return;
        }
        QMenu menu(this);
        menu.addAction(act_import);
        menu.addAction(act_export);
        menu.addAction(act_find);
        act_import->setEnabled(transferPossible());
        act_export->setEnabled(transferPossible());
        menu.exec(StrGrd_stat_trans->viewport()->mapToGlobal(at));
        act_import->setEnabled(true);
        act_export->setEnabled(true);
    });
}

bool TFrm_Utama::transferPossible() const
{
    // Add is enabled in the transactions view exactly while the card has a statement.
    return !stat_view && lbl_add1->isEnabled();
}

void TFrm_Utama::Import_Trans()
{
    if (!transferPossible())
        return;
    const QString path = platform::fileDialogs().openFile(this, QStringLiteral("Import Transactions"),
                                                          QStringLiteral("Statement files (*.ofx *.qfx *.csv)"));
    if (path.isEmpty())
        return;
    tarvo::ImportSource source = tarvo::ImportSource::load(path);
    if (source.isEmpty()) {
        prompts().information(this, QStringLiteral("The file '%1' is empty: there is nothing to import.").arg(path));
        return;
    }
    if (source.rows().empty()) {
        prompts().information(this, QStringLiteral("The file '%1' holds no transactions.").arg(path));
        return;
    }
    Frm_Import_Preview->setSource(&source, ledger.at(statementPlace()));
    const bool accepted = prompts().execModal(*Frm_Import_Preview) == QDialog::Accepted;
    const tarvo::ImportRows rows = Frm_Import_Preview->tickedRows();
    Frm_Import_Preview->forgetSource();
    if (!accepted || rows.empty())
        return;
    // All rows are one change: one save, one step to undo.
    tarvo::changeAndReread([&] { ledger.addMany(statementPlace(), tarvo::transactionRecords(rows)); },
                           [this] { Baca_trans(); });
}

void TFrm_Utama::Export_Trans()
{
    if (!transferPossible())
        return;
    const QString path = platform::fileDialogs().saveFile(this, QStringLiteral("Export Transactions"),
                                                          QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    if (isDatabaseFile(path, ledger.file()))
        throw tarvo::Error(
            QStringLiteral("Cannot export the transactions to '%1': the program keeps its database there").arg(path));
    tarvo::exportStatement(ledger.at(statementPlace()), path);
}
