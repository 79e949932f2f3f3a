#pragma once

#include "platform/Prompts.h"

#include <QList>
#include <QStringList>
#include <functional>

// Answers the message boxes and modal dialogs from a script while it lives, and records every
// box and dialog shown. A dialog is shown (so its show event runs), handed to the next step of
// the script, and rejected afterwards if the step left it open. When the script ends, the
// prompts that were in use before it are back.
class ScriptedPrompts : public platform::Prompts {
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;

    void information(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    void notice(QWidget* parent, const QString& text) override;
    int execModal(QDialog& dialog) override;

    // Every box shown, as "information: text", "confirm: text", "error: text" or "notice: text".
    QStringList boxes;
    // Answers to confirmations, first to last; Yes once they run out.
    QList<bool> answers;
    // Steps for the modal dialogs, first to last; a dialog without a step is cancelled.
    QList<std::function<void(QDialog&)>> dialogSteps;
    // The caption of every dialog shown, first to last.
    QStringList shownDialogs;

    QStringList takeBoxes();

private:
    platform::Prompts* m_previous;
};
