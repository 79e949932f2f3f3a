#pragma once

#include <QDateEdit>

namespace platform {

// A date picker showing "MM/dd/yyyy" whatever the person's locale, with a minimum and a maximum
// that can be cleared. Changes made by the program are silent; changedByUser() reports the
// person's own changes only. Tab and Shift+Tab leave the picker in one press, as they leave any
// other box; Left and Right move between its month, day and year; F4 or Alt+Down opens the
// calendar pop-up, which draws the days outside the limits as disabled.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    // Sets the value; a value outside the limits moves to the nearer one.
    void setValue(const QDate& date);
    QDate value() const { return date(); }
    // A minimum above the value moves the value up to it.
    void setMinimum(const QDate& date);
    void clearMinimum();
    // A maximum below the minimum is refused: "Date is less than minimum of <minimum>".
    void setMaximum(const QDate& date);
    void clearMaximum();

signals:
    void changedByUser(const QDate& date);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openCalendar();
};

} // namespace platform
