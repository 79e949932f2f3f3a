#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace platform {

// The message boxes and the modal showing of dialogs, behind one seam so that tests can answer
// them from a script instead of a real modal loop.
class Prompts {
public:
    virtual ~Prompts() = default;
    // "Information", information icon, OK.
    virtual void information(QWidget* parent, const QString& text) = 0;
    // "Confirm", question icon, Yes (default) and No (also Escape). True for Yes.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
    // The error box: the application title, error icon, OK; text as given.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // A notice beside the window that neither blocks it nor takes the keyboard from it (the
    // person may be typing): the application title, information icon, OK. One notice per window;
    // a newer text replaces the one still shown.
    virtual void notice(QWidget* parent, const QString& text) = 0;
    // Shows a dialog modally and returns its result code.
    virtual int execModal(QDialog& dialog) = 0;
};

// The prompts in use: the real boxes unless a test installed others.
Prompts& prompts();
// Installs prompts (not owned); nullptr goes back to the real boxes.
void setPrompts(Prompts* replacement);

// The error box's text: a "." is added when the last character's code is above that of ".".
QString errorBoxText(const QString& message);

} // namespace platform
