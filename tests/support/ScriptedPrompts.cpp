/*
 * Takes the place of the current prompts and answers each call at once from queues, so no modal
 * loop waits for a person.
 */
#include "ScriptedPrompts.h"

#include <QDialog>

// The previous prompts are fetched before setPrompts replaces them.
ScriptedPrompts::ScriptedPrompts() : m_previous(&platform::prompts())
{
    platform::setPrompts(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    platform::setPrompts(m_previous);
}

void ScriptedPrompts::information(QWidget*, const QString& text)
{
    boxes << QStringLiteral("information: ") + text;
}

bool ScriptedPrompts::confirm(QWidget*, const QString& text)
{
    boxes << QStringLiteral("confirm: ") + text;
    return answers.isEmpty() ? true : answers.takeFirst();
}

void ScriptedPrompts::error(QWidget*, const QString& text)
{
    boxes << QStringLiteral("error: ") + text;
}

void ScriptedPrompts::notice(QWidget*, const QString& text)
{
    boxes << QStringLiteral("notice: ") + text;
}

int ScriptedPrompts::execModal(QDialog& dialog)
{
    shownDialogs << dialog.windowTitle();
    // Clears a result left over from an earlier showing of the same dialog.
    dialog.setResult(0);
    dialog.show();
    // The step leaves the queue before it runs, so a dialog opened inside it gets the next step.
    if (!dialogSteps.isEmpty())
        dialogSteps.takeFirst()(dialog);
    // A step that accepted the dialog has already hidden it, and its result stands.
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

QStringList ScriptedPrompts::takeBoxes()
{
    // The swap empties boxes, so the next call returns only what came since.
    QStringList taken;
    taken.swap(boxes);
    return taken;
}
