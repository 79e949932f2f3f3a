// Another program's changes to the database file (a sync client bringing another computer's
// edit, an editor): the file is watched, read again when it changed, and the lists follow.
#include "Un_Utama.h"

#include "db/ConflictCopies.h"
#include "platform/Guard.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace {

// A sync client often removes the file and writes it anew, or writes it in several steps: the
// file is looked at once it has been quiet for a moment.
constexpr int settleMs = 300;

} // namespace

void TFrm_Utama::watchDatabaseFile()
{
    m_watcher = new QFileSystemWatcher(this);
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    m_settle->setInterval(settleMs);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, m_settle, qOverload<>(&QTimer::start));
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_settle, qOverload<>(&QTimer::start));
    platform::onEvent(m_settle, &QTimer::timeout, this, &TFrm_Utama::Read_Changed_File);
    rewatch();
}

void TFrm_Utama::rewatch()
{
    // The folder sees a file renamed over the database, as sync clients save; the file itself
    // (behind any link) sees writes in place. A file that was replaced is watched anew.
    const QFileInfo file(ledger.file());
    const QString real = file.canonicalFilePath();
    const QString folder = QFileInfo(real.isEmpty() ? file.absoluteFilePath() : real).absolutePath();
    if (!m_watcher->directories().contains(folder))
        m_watcher->addPath(folder);
    if (file.exists() && !m_watcher->files().contains(ledger.file()))
        m_watcher->addPath(ledger.file());
}

void TFrm_Utama::Read_Changed_File()
{
    rewatch();
    // Saves of this program, report pages and backups change the folder too: only a file that
    // is not the one last read or written counts.
    if (!ledger.fileChangedElsewhere())
        return;
    const bool undoable = ledger.history().canUndo() || ledger.history().canRedo();
    const tarvo::Place chosen = selectionPlace();
    const QString unreadable = ledger.readChangedFile();
    const QString file = QDir::toNativeSeparators(ledger.file());
    if (!unreadable.isEmpty()) {
        showNoUsers();
        platform::prompts().notice(
            this, QStringLiteral("The database file '%1' was changed by another program, and now it cannot be read: %2. "
                                 "Nothing is written over it; Tarvo reads it again when it changes.")
                      .arg(file, unreadable));
        return;
    }
    showPlace(chosen);
    QString text = QStringLiteral("The database file '%1' was changed by another program, and the lists now show it "
                                  "as it is.")
                       .arg(file);
    if (undoable)
        text += QStringLiteral(" The changes made before can no longer be undone.");
    platform::prompts().notice(this, text);
}

void TFrm_Utama::pointOutConflictCopies()
{
    const QStringList copies = tarvo::conflictCopies(ledger.file());
    if (copies.isEmpty())
        return;
    platform::prompts().notice(
        this, QStringLiteral("Beside the database file there is another version of it, left by a program that keeps "
                             "folders in step on several computers: %1. Tarvo shows and changes only '%2'; compare "
                             "the other version yourself and remove it once it is no longer needed.")
                  .arg(QStringLiteral("'") + copies.join(QStringLiteral("', '")) + u'\'',
                       QFileInfo(ledger.file()).fileName()));
}
