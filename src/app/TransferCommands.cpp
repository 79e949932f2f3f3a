// Importing a card issuer's file into the chosen statement, and exporting it as CSV.
#include "Un_Utama.h"

#include "import/CsvExport.h"
#include "import/ImportSource.h"
#include "import/StatementImport.h"
#include "import/Un_Import_Preview.h"
#include "platform/BackgroundWork.h"
#include "platform/FileDialogs.h"
#include "platform/FileDrop.h"
#include "platform/Guard.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <optional>

using platform::prompts;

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
    // A file dropped on the transactions list is imported into the statement it shows.
    new platform::FileDrop(
        StrGrd_stat_trans->viewport(), [this] { return canImportDropped(); },
        [this](const QStringList& paths) { platform::guarded(this, [&] { Import_Dropped(paths); }); });
}

bool TFrm_Utama::canImportDropped() const
{
    try {
        return !stat_view && ledger.missingStatement(statementPlace()).isEmpty();
    } catch (const std::exception&) {
        return false; // a selection that does not walk takes no drop; the commands say why
    }
}

void TFrm_Utama::Import_Dropped(const QStringList& paths)
{
    // The list may have changed between the drop and now.
    if (!canImportDropped())
        return;
    if (paths.size() != 1) {
        prompts().information(
            this, QStringLiteral("Drop one file at a time: %1 files were dropped, and none was imported.").arg(paths.size()));
        return;
    }
    importFile(paths.first());
}

bool TFrm_Utama::chooseStatementFor(const QString& purpose)
{
    const QString missing = ledger.missingStatement(statementPlace());
    if (!missing.isEmpty()) {
        prompts().information(this, QStringLiteral("There is no statement %1: %2.").arg(purpose, missing));
        return false;
    }
    // The statement chosen in the statements list is shown with its transactions first.
    if (stat_view)
        lbl_statClick(lbl_trans);
    return true;
}

void TFrm_Utama::Import_Trans()
{
    if (!chooseStatementFor(QStringLiteral("to import the transactions into")))
        return;
    const QString path = platform::fileDialogs().openFile(this, QStringLiteral("Import Transactions"),
                                                          QStringLiteral("Statement files (*.ofx *.qfx *.qif *.csv)"));
    if (path.isEmpty())
        return;
    importFile(path);
}

void TFrm_Utama::importFile(const QString& path)
{
    // The file is read on a thread of its own, which touches nothing but the file; Cancel
    // leaves everything as it was.
    std::optional<tarvo::ImportSource> source;
    const bool read = platform::runInBackground(
        this, QStringLiteral("Reading '%1'…").arg(QFileInfo(path).fileName()), [&](platform::WorkProgress& progress) {
            source = tarvo::ImportSource::load(path, [&](qint64 done, qint64 total) { progress.reached(done, total); });
        });
    if (!read)
        return;
    if (source->isEmpty()) {
        prompts().information(this, QStringLiteral("The file '%1' is empty: there is nothing to import.").arg(path));
        return;
    }
    if (source->lineCount() == 0) {
        prompts().information(this, QStringLiteral("The file '%1' holds no transactions.").arg(path));
        return;
    }
    Frm_Import_Preview->setSource(&*source, ledger, statementPlace());
    if (prompts().execModal(*Frm_Import_Preview) != QDialog::Accepted) {
        Frm_Import_Preview->forgetSource();
        return;
    }
    const tarvo::ImportedTransactions ticked = Frm_Import_Preview->takeTicked();
    // The file's text and lines go before the document grows by the ticked ones.
    source.reset();
    if (ticked.size() == 0)
        return;
    // All rows are one change: one save, one step to undo.
    const qsizetype n = ticked.size();
    const QString name = QStringLiteral("Import %1 Transaction%2").arg(n).arg(n == 1 ? "" : "s");
    tarvo::changeAndReread(
        [&] {
            ledger.addMany(statementPlace(), n, [&](qsizetype i) { return ticked.record(i); }, name);
        },
        [this] { Baca_trans(); });
}

void TFrm_Utama::Export_Trans()
{
    if (!chooseStatementFor(QStringLiteral("to export")))
        return;
    const QString path = platform::fileDialogs().saveFile(this, QStringLiteral("Export Transactions"),
                                                          QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    tarvo::exportStatement(ledger.transactionList(statementPlace()), path, ledger.file());
}
