#pragma once

#include <QKeySequence>

class QPushButton;

namespace platform {

// Gives a button a keyboard shortcut anywhere in its window, since the buttons take no focus:
// the key clicks the button, works exactly while the button is enabled and shown, and the
// button's tooltip names it ("Add User (Ctrl+Shift+N)"). A mnemonic in the caption stays.
void giveKey(QPushButton* button, const QKeySequence& key);

// Names in the tooltip a key that the window itself already answers (Escape in a dialog).
void nameKey(QPushButton* button, const QKeySequence& key);

// Adds to a keyed button's tooltip where the person stands, before the key: "Next Page, on page
// 2 of 5 (Ctrl+PgDown)". The empty text takes it out again.
void setKeyDetail(QPushButton* button, const QString& detail);

} // namespace platform
