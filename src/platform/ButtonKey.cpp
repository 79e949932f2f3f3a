#include "ButtonKey.h"

#include <QPushButton>
#include <QShortcut>

namespace platform {

void giveKey(QPushButton* button, const QKeySequence& key)
{
    // The shortcut belongs to the button, so Qt offers it only while the button is enabled
    // and visible.
    auto* shortcut = new QShortcut(key, button);
    shortcut->setAutoRepeat(false);
    QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    nameKey(button, key);
}

void nameKey(QPushButton* button, const QKeySequence& key)
{
    QString caption = button->text();
    caption.remove(QLatin1Char('&'));
    button->setToolTip(QStringLiteral("%1 (%2)").arg(caption, key.toString(QKeySequence::NativeText)));
}

} // namespace platform
