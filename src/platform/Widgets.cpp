#include "Widgets.h"

#include <QFrame>
#include <QLabel>

namespace platform {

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
        button->setIcon(button->style()->standardIcon(picture));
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

QLabel* makePlainLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top)
{
    QLabel* label = makePlainLabel(parent, text);
    label->move(left, top);
    label->adjustSize();
    return label;
}

} // namespace platform
