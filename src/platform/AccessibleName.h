#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace platform {

// The name a label gives the field it stands for: its text without the closing colon and
// blanks ("User Name :" names the box "User Name").
QString nameFromLabel(const QString& labelText);

// Names a field after its fixed label for assistive technology: the field's own name, and the
// label as its buddy, which tells the relation (a drop-down's name is its text on Linux, its
// label is told by the relation). A label that shows stored text is no buddy: a buddy's label
// reads "&" as a mnemonic, which a stored name must never lose; such a field gets its name only.
void nameAfter(QWidget* field, QLabel* label);

} // namespace platform
