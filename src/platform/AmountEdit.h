#pragma once

#include "TextBox.h"

#include <QColor>
#include <functional>

namespace platform {

// A one-line edit box for amounts. Every key that goes down is reported with its modifiers
// first; then each character it types passes a filter that may discard it. Text that arrives
// any other way (paste from the menu, the program) is seen only through changed(), which
// tells the person's changes (typing, paste, cut, undo) from the program's.
class AmountEdit : public TextBox {
    Q_OBJECT
public:
    explicit AmountEdit(QWidget* parent = nullptr);

    // Decides whether a typed character goes in.
    void setCharacterFilter(std::function<bool(QChar)> filter) { m_filter = std::move(filter); }
    void setBackground(const QColor& colour);
    // The edit colour of the platform's palette.
    void resetBackground();
    QColor background() const;

signals:
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    // After every change of the text; byPerson is false when the program set the text.
    void changed(bool byPerson);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<bool(QChar)> m_filter;
    bool m_edited = false;
};

} // namespace platform
