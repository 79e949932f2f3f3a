// The string grid: the keyboard.
#include "platform/StringGrid.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

class TestStringGrid : public QObject {
    Q_OBJECT
private slots:
    void tabLeavesTheGrid()
    {
        QWidget window;
        auto* before = new QLineEdit(&window);
        auto* grid = new platform::StringGrid(&window);
        auto* after = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(grid), static_cast<QWidget*>(after)})
            layout->addWidget(w);
        grid->setColumns({"A", "B"}, {50, 50});
        grid->setRowCount(4);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy picked(grid, &platform::StringGrid::rowPicked);

        grid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), before);
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(picked.count(), 0);

        // The moving keys stay with the grid.
        grid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentRow(), 2);
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(grid->currentRow(), 3);
        QTest::keyClick(grid, Qt::Key_PageUp);
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(picked.count(), 3);
        QCOMPARE(QApplication::focusWidget(), grid);
    }
};

QTEST_MAIN(TestStringGrid)
#include "tst_string_grid.moc"
