#include "DatePicker.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QPainter>
#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {

const QString dateFormat = QStringLiteral("MM/dd/yyyy");

// Qt draws a day outside the limits like any other and only refuses the click; this calendar
// shows at a glance which days can be picked.
class LimitedCalendar : public QCalendarWidget {
public:
    using QCalendarWidget::QCalendarWidget;

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override
    {
        if (date >= minimumDate() && date <= maximumDate()) {
            QCalendarWidget::paintCell(painter, rect, date);
            return;
        }
        painter->save();
        painter->fillRect(rect, palette().brush(QPalette::Disabled, QPalette::Base));
        painter->setPen(palette().color(QPalette::Disabled, QPalette::Text));
        painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
        painter->restore();
    }
};

} // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setLocale(QLocale::c());
    setDisplayFormat(dateFormat);
    setCalendarPopup(true);
    setCalendarWidget(new LimitedCalendar(this));
    connect(this, &QDateEdit::userDateChanged, this, &DatePicker::changedByUser);
}

bool DatePicker::focusNextPrevChild(bool next)
{
    // QDateEdit would move Tab to its next section; the focus chain of the dialog comes first.
    return QWidget::focusNextPrevChild(next);
}

void DatePicker::openCalendar()
{
    // QDateEdit opens its pop-up only for a press on its arrow; F4 and Alt+Down open it as the
    // platform's pickers do, by pressing the arrow.
    QStyleOptionComboBox arrow;
    arrow.initFrom(this);
    arrow.editable = true;
    arrow.frame = hasFrame();
    const QPoint centre = style()->subControlRect(QStyle::CC_ComboBox, &arrow, QStyle::SC_ComboBoxArrow, this).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    mousePressEvent(&press);
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 ||
        (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier)) {
        openCalendar();
        event->accept();
        return;
    }
    // Left and Right step a whole section, so each key press lands on the month, day or year.
    const bool left = event->key() == Qt::Key_Left;
    if ((left || event->key() == Qt::Key_Right) && event->modifiers() == Qt::NoModifier) {
        const int section = std::clamp(currentSectionIndex() + (left ? -1 : 1), 0, sectionCount() - 1);
        setSelectedSection(sectionAt(section));
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DatePicker::setValue(const QDate& date)
{
    const QSignalBlocker block(this);
    setDate(date);
}

void DatePicker::setMinimum(const QDate& date)
{
    const QSignalBlocker block(this);
    setMinimumDate(date);
}

void DatePicker::clearMinimum()
{
    const QSignalBlocker block(this);
    clearMinimumDate();
}

void DatePicker::setMaximum(const QDate& date)
{
    if (date < minimumDate())
        throw std::range_error(QStringLiteral("Date is less than minimum of %1")
                                   .arg(minimumDate().toString(dateFormat))
                                   .toStdString());
    const QSignalBlocker block(this);
    setMaximumDate(date);
}

void DatePicker::clearMaximum()
{
    const QSignalBlocker block(this);
    clearMaximumDate();
}

} // namespace platform
