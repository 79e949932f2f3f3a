// The date picker: the keyboard and the calendar of a limited picker.
#include "platform/DatePicker.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A picker between two boxes, shown and active, the picker focused on its month.
struct Row {
    // Declared first because the widgets below take its address as their parent while the members
    // are initialised in order. The window also deletes them, so the raw pointers need no delete.
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    platform::DatePicker* picker = new platform::DatePicker(&window);
    QLineEdit* after = new QLineEdit(&window);

    Row()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(picker);
        layout->addWidget(after);
        picker->setValue(QDate(2007, 6, 10));
        window.show();
        window.activateWindow();
        // Keyboard focus works only in the active window, and activation comes from the window
        // system with a delay, so it is waited for before the focus is set.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        picker->setFocus(Qt::TabFocusReason);
    }
};

// The darkest grey level of a cell of the calendar's day table.
int darkest(QTableView* days, const QModelIndex& index)
{
    // Only the rectangle of this cell is drawn into the image, so a neighbouring day's digits
    // cannot affect the result.
    const QImage image = days->viewport()->grab(days->visualRect(index)).toImage();
    // 255 is white, so any darker pixel replaces it; on a light background the minimum is the ink
    // of the digits.
    int least = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            least = std::min(least, qGray(image.pixel(x, y)));
    return least;
}

// The cell showing a day number; each number asked for appears once in the month shown.
QModelIndex dayCell(QTableView* days, int day)
{
    const QAbstractItemModel* model = days->model();
    // Row 0 and column 0 are left out as the places for weekday names and week numbers. A week
    // number 25 could otherwise be taken for the 25th.
    for (int r = 1; r < model->rowCount(); ++r)
        for (int c = 1; c < model->columnCount(); ++c)
            if (model->index(r, c).data().toInt() == day)
                return model->index(r, c);
    // An invalid index means the number was not found; the caller checks for it before using the
    // cell.
    return {};
}

} // namespace

// Sections are numbered in the order month 0, day 1, year 2. Every test builds its own Row, so
// focus, limits and value start afresh.
class TestDatePicker : public QObject {
    Q_OBJECT
private slots:
    void tabLeavesInOnePress_data()
    {
        QTest::addColumn<int>("section"); // the section the picker is on when Tab is pressed
        QTest::newRow("on the month") << 0;
        QTest::newRow("on the day") << 1;
        QTest::newRow("on the year") << 2;
    }
    void tabLeavesInOnePress()
    {
        QFETCH(int, section);
        Row row;
        row.picker->setCurrentSectionIndex(section);
        // A plain Qt date edit uses Tab to step through its sections; here one press must leave
        // the picker from any of them.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), row.after);

        // The first half left the focus on the box after the picker, so it is brought back, and
        // the section is chosen again because gaining focus by Tab selects the month.
        row.picker->setFocus(Qt::TabFocusReason);
        row.picker->setCurrentSectionIndex(section);
        // Qt delivers Shift+Tab as the key Backtab with the Shift modifier.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), row.before);
    }

    void tabIntoThePickerAndTypeADate()
    {
        Row row;
        row.before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(row.before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), row.picker);
        QCOMPARE(row.picker->currentSectionIndex(), 0);
        // Each pair is a key and the section expected after it. Right on the year and Left on the
        // month stay where they are: the arrows neither wrap round nor leave the picker.
        const QList<std::pair<Qt::Key, int>> steps = {
            {Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Right, 2}, {Qt::Key_Left, 1}, {Qt::Key_Left, 0}, {Qt::Key_Left, 0}};
        for (const auto& [key, section] : steps) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCOMPARE(row.picker->currentSectionIndex(), section);
        }
        // A section typed in full moves on to the next one.
        QTest::keyClicks(QApplication::focusWidget(), "08212009");
        // Typing ended on the year, so two steps left reach the month.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QTest::keyClicks(QApplication::focusWidget(), "03");
        // Typing 03 over the month turns 08/21/2009 into 03/21/2009; day and year are kept.
        QCOMPARE(row.picker->value(), QDate(2009, 3, 21));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), row.after);
    }

    void keysOpenTheCalendarAndPickADay_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    }
    void keysOpenTheCalendarAndPickADay()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Row row;
        // Created after the Row has set its date, so that first value is not among the signals
        // counted.
        QSignalSpy changed(row.picker, &platform::DatePicker::changedByUser);
        QTest::keyClick(row.picker, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCalendarWidget* calendar = row.picker->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        auto* days = calendar->findChild<QTableView*>();
        // Right moves from the 10th to the 11th and Return picks it, which also closes the
        // calendar.
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(row.picker->value(), QDate(2007, 6, 11));
        // Moving and picking together must report one change, not one for each key.
        QCOMPARE(changed.count(), 1);
    }

    void calendarGreysTheDaysOutsideTheLimits()
    {
        Row row;
        // The limits include the 10th of June, so the value stands, and they end within June, so
        // the month shown has days on both sides.
        row.picker->setMinimum(QDate(2007, 5, 24));
        row.picker->setMaximum(QDate(2007, 6, 23));
        // The pop-up opens from the arrow at the right end.
        QTest::mouseClick(row.picker, Qt::LeftButton, {}, QPoint(row.picker->width() - 6, row.picker->height() / 2));
        QCalendarWidget* calendar = row.picker->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        auto* days = calendar->findChild<QTableView*>();
        QVERIFY(days);
        const QModelIndex fifteenth = dayCell(days, 15);
        const QModelIndex twentyFifth = dayCell(days, 25);
        QVERIFY(fifteenth.isValid() && twentyFifth.isValid());
        const int inside = darkest(days, fifteenth);
        const int outside = darkest(days, twentyFifth);
        const int disabledText = qGray(calendar->palette().color(QPalette::Disabled, QPalette::Text).rgb());
        QVERIFY2(inside < 80, qPrintable(QString::number(inside)));
        // A higher grey level is lighter. The 25th may be at most 10 levels darker than the
        // palette's disabled text: with that text at 120, anything from 110 up passes.
        QVERIFY2(outside >= disabledText - 10, qPrintable(QString("%1 vs %2").arg(outside).arg(disabledText)));

        // A click on a day outside the limits picks nothing.
        QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(twentyFifth).center());
        // The value must still be the 10th: the click neither picks the 25th nor moves to the
        // nearest allowed day, the 23rd.
        QCOMPARE(row.picker->value(), QDate(2007, 6, 10));
    }
};

// Real widgets are shown and receive focus here, so the test needs a full widget application.
QTEST_MAIN(TestDatePicker)
#include "tst_date_picker.moc"
