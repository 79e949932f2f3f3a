/*
 * Turns a label's text into a field's accessible name and ties label and field together.
 */
#include "AccessibleName.h"

#include <QLabel>

namespace platform {

QString nameFromLabel(const QString& labelText)
{
    QString name = labelText.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    // The second trim takes the blank before the colon: "User Name :" is "User Name " after the
    // chop.
    return name.trimmed();
}

void nameAfter(QWidget* field, QLabel* label)
{
    field->setAccessibleName(nameFromLabel(label->text()));
    label->setBuddy(field);
}

} // namespace platform
