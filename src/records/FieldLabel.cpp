/*
 * Creates and places the label beside a dialog field; a field whose upper edge is at top - 4 lines
 * up with it.
 */
#include "FieldLabel.h"

#include "platform/AccessibleName.h"
#include "platform/Widgets.h"

#include <QLabel>

void addFieldLabel(QWidget* dialog, const QString& text, int top, QWidget* field)
{
    QLabel* label = platform::makePlainLabel(dialog, text);
    label->setFont(platform::timesFont(16, true));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(4, top - 4, 140, 27);
    platform::nameAfter(field, label);
}
