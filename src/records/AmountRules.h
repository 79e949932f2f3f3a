#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace platform {
class AmountEdit;
}

// The rules the amount boxes of one dialog share. A key that goes down with exactly one of
// Shift, Ctrl or Alt held sets modifier_key; while it is set any character passes the filter,
// otherwise only digits, backspace, "," and "." do. The next change of a box's text clears it,
// and text the person brought in while it was set must read as an amount or becomes "0.00".
// A text a command puts into a box is not the person's change: it clears the flag unchecked.
class AmountRules : public QObject {
    Q_OBJECT
public:
    explicit AmountRules(QWidget* dialog);

    // beforeCheck runs first on every change of the box's text (the Charge/Credit exclusion).
    void attach(platform::AmountEdit* box, std::function<void()> beforeCheck = {});

    bool modifier_key = false;

private:
    void keyDown(Qt::KeyboardModifiers modifiers);
    bool keyPress(QChar c);
    void textChanged(platform::AmountEdit* box, const std::function<void()>& beforeCheck, bool byPerson);
    void refuse();

    QWidget* m_dialog;
};

// The information box for an amount that does not read.
inline constexpr const char* amountFormatMessage =
    "Enter a valid value in the following format #,###.## (i.e. 1,000.00).";
