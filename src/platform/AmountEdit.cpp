#include "AmountEdit.h"

#include <QKeyEvent>
#include <utility>

namespace platform {

AmountEdit::AmountEdit(QWidget* parent) : TextBox(parent)
{
    // Qt reports the person's change through textEdited just before textChanged, and a change
    // by the program through textChanged alone.
    connect(this, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    connect(this, &QLineEdit::textChanged, this, [this] { emit changed(std::exchange(m_edited, false)); });
    setAutoFillBackground(true);
}

void AmountEdit::setBackground(const QColor& colour)
{
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, colour);
    setPalette(p);
}

void AmountEdit::resetBackground()
{
    setPalette(QPalette());
}

QColor AmountEdit::background() const
{
    return palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base);
}

void AmountEdit::keyPressEvent(QKeyEvent* event)
{
    emit keyDown(event->key(), event->modifiers());
    // Keys that move, delete forward or act on the dialog type no character.
    static const QList<int> notTyped = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab,
                                        Qt::Key_Backtab, Qt::Key_Delete};
    if (m_filter && !event->text().isEmpty() && !notTyped.contains(event->key())) {
        for (QChar c : event->text())
            if (!m_filter(c)) {
                event->accept();
                return;
            }
    }
    TextBox::keyPressEvent(event);
}

} // namespace platform
