#include "DatePicker.h"

#include <stdexcept>

namespace platform {

namespace {
const QString dateFormat = QStringLiteral("MM/dd/yyyy");
}

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setLocale(QLocale::c());
    setDisplayFormat(dateFormat);
    setCalendarPopup(true);
    connect(this, &QDateEdit::userDateChanged, this, &DatePicker::changedByUser);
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
