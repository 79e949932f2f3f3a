#pragma once

#include <QLineEdit>

namespace platform {

// A one-line text box for stored and typed texts. It holds a text of any length whole (Qt's
// own box cuts one at 32,767 characters), and a box that takes the focus with its whole text
// selected shows that text from its start, so a long value is seen from its beginning.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace platform
