/*
 * Filters what is typed into a dialog's amount boxes and checks what a modifier key let past the
 * filter. keyDown() sets modifier_key, and keyPress() and textChanged() read it, so it must run
 * before them for the same key. Boxes attached to one object share that flag.
 */
#include "AmountRules.h"

#include "AmountText.h"
#include "db/Error.h"
#include "platform/AmountEdit.h"
#include "platform/Guard.h"
#include "platform/Prompts.h"

AmountRules::AmountRules(QWidget* dialog) : QObject(dialog), m_dialog(dialog) {}

void AmountRules::attach(platform::AmountEdit* box, std::function<void()> beforeCheck)
{
    connect(box, &platform::AmountEdit::keyDown, this,
            [this](int, Qt::KeyboardModifiers modifiers) { keyDown(modifiers); });
    box->setCharacterFilter([this](QChar c) { return keyPress(c); });
    connect(box, &platform::AmountEdit::changed, this, [this, box, beforeCheck](bool byPerson) {
        platform::guarded(m_dialog, [&] { textChanged(box, beforeCheck, byPerson); });
    });
}

void AmountRules::keyDown(Qt::KeyboardModifiers modifiers)
{
    // The mask drops other modifiers, such as the keypad's. Ctrl+V sets the flag; Ctrl+Shift+V
    // matches none of the three and leaves it as it was.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held == Qt::ShiftModifier || held == Qt::ControlModifier || held == Qt::AltModifier)
        modifier_key = true;
}

bool AmountRules::keyPress(QChar c)
{
    if ((c >= u'0' && c <= u'9') || c == u'\b' || c == u',' || c == u'.' || modifier_key)
        return true;
    refuse();
    return false;
}

void AmountRules::textChanged(platform::AmountEdit* box, const std::function<void()>& beforeCheck, bool byPerson)
{
    if (beforeCheck)
        beforeCheck();
    // A text a command put in is not what a modifier let in: it is not checked here.
    if (!byPerson)
        modifier_key = false;
    if (modifier_key) {
        try {
            // Just the exception matters: "1,2,3" reads as 123 and stays as typed, while "abc" or
            // an emptied box ends as "0.00".
            tarvo::prosess_uang(box->text());
        } catch (const tarvo::ConversionError&) {
            refuse();
            box->setText(QStringLiteral("0.00"));
        }
    }
    modifier_key = false;
}

void AmountRules::refuse()
{
    platform::prompts().information(m_dialog, QString::fromLatin1(amountFormatMessage));
}
