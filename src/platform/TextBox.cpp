#include "TextBox.h"

#include <limits>

namespace platform {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Qt selects the whole text with the cursor at its end; the same selection, made from the
    // end back to the start, keeps the start in view.
    const qsizetype length = text().size();
    if (length > 0 && selectionStart() == 0 && selectionLength() == length)
        setSelection(int(length), -int(length));
}

} // namespace platform
