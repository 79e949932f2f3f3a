/*
 * Builds the fonts, buttons, panels and labels that windows place by pixel. OK, Cancel and Close
 * are made by dialogButton(), which starts from makeButton() and then reverses its keyboard
 * settings, so a change to makeButton() reaches them too. A widget made here belongs to the parent
 * passed in, which deletes it; with a null parent the caller must.
 */
#include "Widgets.h"

#include "Pictures.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPainter>

namespace platform {

QFont timesFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// At 6 pixels a digit, the eight digits of a date take 48 of a 60-pixel column and leave 12 for
// the slashes and margin.
QFont gridFont()
{
    QFont font = timesFont(13);
    // The metric-compatible faces set a digit at 6.5 pixels; half a pixel less per character.
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    return font;
}

QPushButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width, int height,
                        QStyle::StandardPixmap picture)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(left, top, width, height);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    // QDialog makes its push buttons auto-default, so without this Enter in a field could press
    // one of them.
    button->setAutoDefault(false);
    if (picture != QStyle::SP_CustomBase)
        button->setIcon(platform::picture(picture));
    return button;
}

namespace {

// Dialog buttons take part in the keyboard: Enter presses the focused button, and the default
// one (OK) while the focus is in a field.
QPushButton* dialogButton(QWidget* parent, const QString& caption, QStyle::StandardPixmap picture, int left,
                          int top, int width, int height)
{
    QPushButton* button = makeButton(parent, caption, left, top, width, height, picture);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(true);
    button->setFont(timesFont(16, true));
    return button;
}

} // namespace

QPushButton* makeOkButton(QWidget* parent, int left, int top, int width, int height)
{
    QPushButton* ok = dialogButton(parent, QStringLiteral("OK"), QStyle::SP_DialogOkButton, left, top, width, height);
    // While another auto-default button has the focus it takes over as default, so Enter on Cancel
    // still cancels.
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

namespace {

QPixmap drawnPrinter(int side)
{
    QPixmap picture(side, side);
    // A new pixmap holds undefined pixels until it is filled.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shapes are laid out on a 16 by 16 square; at side 32 each unit, pen width included,
    // covers two pixels.
    painter.scale(side / 16.0, side / 16.0);
    const QPen outline(QColor(60, 60, 60), 1);
    painter.setPen(outline);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(4.5, 1.5, 7, 5)); // the paper going in
    painter.setBrush(QColor(170, 170, 170));
    // Painted after the paper and before the page, so it hides the paper's lower edge and the page
    // lies over it.
    painter.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.5, 1.5); // the body
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(4.5, 9.5, 7, 5)); // the printed page
    painter.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
    painter.drawLine(QPointF(6, 13), QPointF(10, 13));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 170, 40));
    painter.drawEllipse(QPointF(12.5, 7.5), 0.9, 0.9); // the power light
    return picture;
}

} // namespace

QIcon printerIcon()
{
    QIcon drawn;
    for (int side : {16, 32})
        drawn.addPixmap(drawnPrinter(side));
    return drawn;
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
    // Set before the text, because QLabel's default format guesses: "<b>x</b>" would show as a
    // bold x.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top)
{
    QLabel* label = makePlainLabel(parent, text);
    label->move(left, top);
    // No layout sizes this label, and a longer text set later needs another adjustSize().
    label->adjustSize();
    return label;
}

} // namespace platform
