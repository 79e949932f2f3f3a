/*
 * Shows the program's message boxes and modal dialogs through one replaceable object. Callers go
 * through prompts(), which hands out whatever current points to: the real boxes at first, or what
 * setPrompts() last installed. The blocking boxes live on the stack and pass through run(), while
 * a notice stays on the heap and returns at once.
 */
#include "Prompts.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

// Every box is made here; its text, which may quote a stored or typed name, is shown as it is
// and never read as markup.
void run(QMessageBox& box)
{
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

class SystemPrompts : public Prompts {
public:
    void information(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok, parent);
        run(box);
    }

    bool confirm(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton, parent);
        QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        // Escape then counts as a click on No, so confirm() returns false for it.
        box.setEscapeButton(no);
        run(box);
        return box.clickedButton() == yes;
    }

    void error(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
        run(box);
    }

    void notice(QWidget* parent, const QString& text) override
    {
        // The notice is found again by its object name among the parent's direct children, so a
        // second text reuses the box even after it was closed.
        auto* box = parent ? parent->findChild<QMessageBox*>(QStringLiteral("notice"), Qt::FindDirectChildrenOnly) : nullptr;
        if (!box) {
            box = new QMessageBox(QMessageBox::Information, QCoreApplication::applicationName(), {}, QMessageBox::Ok,
                                  parent);
            box->setObjectName(QStringLiteral("notice"));
            // This box is shown without run(), so it needs the plain text format set here.
            box->setTextFormat(Qt::PlainText);
            box->setWindowModality(Qt::NonModal);
            box->setAttribute(Qt::WA_ShowWithoutActivating);
        }
        box->setText(text);
        box->show();
    }

    int execModal(QDialog& dialog) override { return dialog.exec(); }
};

SystemPrompts systemPrompts;
Prompts* current = &systemPrompts;

} // namespace

Prompts& prompts()
{
    return *current;
}

void setPrompts(Prompts* replacement)
{
    // Only the pointer is kept, so the replacement must live until another call takes it out.
    current = replacement ? replacement : &systemPrompts;
}

QString errorBoxText(const QString& message)
{
    // "Row 7" ends in code 55, above 46, and becomes "Row 7."; a closing "!" (33) or ")" (41)
    // stays as it is.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

} // namespace platform
