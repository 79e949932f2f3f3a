#include "Widgets.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QVariant>

namespace platform {

namespace {

// A standard icon reads and decodes its pictures anew each time it is asked for, which made the
// icons of the buttons the largest cost of a start. The style keeps one copy of each picture it
// was asked for, so that all buttons share it and a changed style brings its own.
QIcon sharedStandardIcon(QStyle* style, QStyle::StandardPixmap picture)
{
    const QByteArray key = "tarvoStandardIcon" + QByteArray::number(int(picture));
    const QVariant kept = style->property(key.constData());
    if (kept.isValid())
        return kept.value<QIcon>();
    const QIcon icon = style->standardIcon(picture);
    style->setProperty(key.constData(), QVariant::fromValue(icon));
    return icon;
}

} // namespace

QFont timesFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QPushButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width, int height,
                        QStyle::StandardPixmap picture)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(left, top, width, height);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    if (picture != QStyle::SP_CustomBase)
        button->setIcon(sharedStandardIcon(button->style(), picture));
    return button;
}

namespace {

// Dialog buttons take part in the keyboard: Enter presses the default one.
QPushButton* dialogButton(QWidget* parent, const QString& caption, QStyle::StandardPixmap picture, int left,
                          int top, int width, int height)
{
    QPushButton* button = makeButton(parent, caption, left, top, width, height, picture);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setFont(timesFont(16, true));
    return button;
}

} // namespace

QPushButton* makeOkButton(QWidget* parent, int left, int top, int width, int height)
{
    QPushButton* ok = dialogButton(parent, QStringLiteral("OK"), QStyle::SP_DialogOkButton, left, top, width, height);
    ok->setDefault(true);
    return ok;
}

QPushButton* makeCancelButton(QWidget* parent, int left, int top, int width, int height)
{
    return dialogButton(parent, QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton, left, top, width, height);
}

QPushButton* makeCloseButton(QWidget* parent, int left, int top, int width, int height)
{
    return dialogButton(parent, QStringLiteral("&Close"), QStyle::SP_DialogCloseButton, left, top, width, height);
}

QFrame* makePanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
}

QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

} // namespace platform
