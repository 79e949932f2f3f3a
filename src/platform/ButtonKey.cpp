/*
 * Ties a key to a button and keeps the button's tooltip in step. The key is stored on the button
 * itself, so setKeyDetail can build the tooltip again without being given the key.
 */
#include "ButtonKey.h"

#include <QPushButton>
#include <QShortcut>
#include <QVariant>

namespace platform {

void giveKey(QPushButton* button, const QKeySequence& key)
{
    // The shortcut belongs to the button, so Qt offers it only while the button is enabled
    // and visible.
    auto* shortcut = new QShortcut(key, button);
    // Holding the key down clicks once, not again and again.
    shortcut->setAutoRepeat(false);
    QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    nameKey(button, key);
}

namespace {

const char* const keyProperty = "tarvoKey";

void writeTip(QPushButton* button, const QString& detail)
{
    // Read afresh on each call, so a caption changed later reaches the tooltip only with the next
    // call.
    QString caption = button->text();
    caption.remove(QLatin1Char('&'));
    if (!detail.isEmpty())
        caption += QStringLiteral(", ") + detail;
    const QKeySequence key = button->property(keyProperty).value<QKeySequence>();
    button->setToolTip(QStringLiteral("%1 (%2)").arg(caption, key.toString(QKeySequence::NativeText)));
}

} // namespace

void nameKey(QPushButton* button, const QKeySequence& key)
{
    // Stored first, because writeTip reads the key back from the button.
    button->setProperty(keyProperty, QVariant::fromValue(key));
    writeTip(button, {});
}

void setKeyDetail(QPushButton* button, const QString& detail)
{
    writeTip(button, detail);
}

} // namespace platform
