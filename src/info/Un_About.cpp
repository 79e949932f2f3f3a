#include "Un_About.h"

#include "InfoWindow.h"
#include "WebLink.h"
#include "platform/ButtonKey.h"
#include "platform/Guard.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

using platform::timesFont;

namespace {

bool link_shown = false;
bool link_hover = false;

const QString copyrightNotice = QStringLiteral("Copyright (c) 2026 Tarvo");
const QString webScheme = QStringLiteral("https://");

// The support address when the settings name none: "www.", the application title without
// blanks, ".com".
QString defaultAddress()
{
    QString title = QCoreApplication::applicationName();
    title.remove(QLatin1Char(' '));
    return QStringLiteral("www.") + title + QStringLiteral(".com");
}

// Texts from the settings are shown as they are, never read as markup.
QLabel* makeTextLabel(QWidget* parent, const QString& text, int left, int top, const QFont& font)
{
    QLabel* label = platform::makeLabel(parent, text, left, top);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->adjustSize();
    return label;
}

void setText(QLabel* label, const QString& text)
{
    label->setText(text);
    // The labels are in no layout, so nothing else fits them to a new text; FormPaint also takes
    // the length of the underline from Label6's width.
    label->adjustSize();
}

} // namespace

TFrm_About::TFrm_About(QWidget* mainWindow)
    : InfoWindow(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(337, 201);
    setFont(timesFont(11));

    Label1 = makeTextLabel(this, QStringLiteral("Tarvo"), 16, 8, timesFont(24, true));
    Label2 = makeTextLabel(this, QStringLiteral("Version 1.0"), 104, 8, timesFont(24, true));
    Label3 = makeTextLabel(this, copyrightNotice, 16, 48, timesFont(13));
    Label4 = makeTextLabel(this, QStringLiteral("All rights reserved."), 16, 66, timesFont(13));
    Label5 = makeTextLabel(this, QStringLiteral("Support/Contact Details :"), 16, 112, timesFont(13));
    Label6 = makeTextLabel(this, webScheme + defaultAddress(), 16, 128, timesFont(13));
    Label6->setCursor(Qt::PointingHandCursor);
    // A QLabel sends no signal for the pointer entering it or for a plain click, so its events are
    // watched from here.
    Label6->installEventFilter(this);
    BitBtn1 = platform::makeCloseButton(this, 240, 160, 81, 25);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    // Closes on Escape like the help and report windows.
    platform::giveKey(BitBtn1, Qt::Key_Escape);
}

bool TFrm_About::linkShown()
{
    return link_shown;
}

bool TFrm_About::linkHover()
{
    return link_hover;
}

void TFrm_About::paintEvent(QPaintEvent*)
{
    FormPaint();
}

bool TFrm_About::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label6) {
        switch (event->type()) {
        case QEvent::Enter:
            platform::guarded(this, [this] { Label6MouseEnter(); });
            break;
        case QEvent::Leave:
            platform::guarded(this, [this] { Label6MouseLeave(); });
            break;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Letting go outside the label cancels the click, as with a button.
            if (mouse->button() == Qt::LeftButton && Label6->rect().contains(mouse->position().toPoint()))
                platform::guarded(this, [this] { Label6Click(); });
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFrm_About::FormShow()
{
    const platform::Settings settings;
    // The value has to exist and be 1; without it, or with another number, the link and its
    // caption are hidden.
    if (settings.valueExists(QStringLiteral("website_exist")) &&
        settings.readInteger(QStringLiteral("website_exist")) == 1) {
        QString address = settings.readString(QStringLiteral("website_address"));
        if (address.isEmpty()) {
            setText(Label1, QCoreApplication::applicationName());
            address = defaultAddress();
        }
        setText(Label3, copyrightNotice + QStringLiteral(", ") + address);
        Label5->show();
        Label6->show();
        // This text is also what a click opens, so the scheme has to be part of it.
        setText(Label6, webScheme + address);
        link_shown = true;
    } else {
        setText(Label3, copyrightNotice);
        Label5->hide();
        Label6->hide();
        link_shown = false;
    }
}

void TFrm_About::FormPaint()
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawLine(16, 35, 305, 35);
    if (!link_shown)
        return;
    // Label6 starts at 128, so the line lies 13 pixels below its top, or 16 while the hover font
    // is larger.
    const int y = link_hover ? 144 : 141;
    if (link_hover)
        painter.setPen(Qt::blue);
    painter.drawLine(16, y, 16 + Label6->width(), y);
}

void TFrm_About::Label6MouseEnter()
{
    setLinkLook(10, Qt::blue, true);
}

void TFrm_About::Label6MouseLeave()
{
    setLinkLook(8, Qt::black, false);
}

void TFrm_About::Label6Click()
{
    info::openWebAddress(Label6->text());
}

// The order matters: the label takes its new width from the new font, and the flag is set before
// repaint, because FormPaint runs at once and reads both to place, colour and measure the
// underline.
void TFrm_About::setLinkLook(int points, const QColor& colour, bool hover)
{
    QFont font = Label6->font();
    font.setPointSize(points);
    Label6->setFont(font);
    QPalette palette = Label6->palette();
    palette.setColor(QPalette::WindowText, colour);
    Label6->setPalette(palette);
    Label6->adjustSize();
    link_hover = hover;
    repaint();
}
