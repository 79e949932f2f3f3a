// The string grid: the keyboard, the drawing of its cells and their marks.
#include "platform/StringGrid.h"
#include "TextMetrics.h"
#include "platform/Widgets.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A grid of two rows in the grids' font, shown, with the second row current so that the first
// is drawn unselected.
struct Grid {
    platform::StringGrid grid;

    Grid(const QList<int>& widths, const QStringList& firstRow)
    {
        grid.setFont(platform::gridFont());
        QStringList titles;
        for (qsizetype c = 0; c < widths.size(); ++c)
            titles << QString();
        grid.setColumns(titles, widths);
        grid.setRowCount(3);
        for (int c = 0; c < firstRow.size(); ++c)
            grid.setCell(c, 1, firstRow[c]);
        grid.resize(600, 120);
        grid.show();
        grid.setCurrentRow(2);
    }
    QRect cellRect(int column, int row) { return grid.visualRect(grid.model()->index(row - 1, column)); }
    QImage cell(int column, int row) { return grid.viewport()->grab(cellRect(column, row)).toImage(); }
};

// The columns of an image that hold ink: pixels clearly darker than the white cell.
std::pair<int, int> inkColumns(const QImage& image)
{
    int first = image.width();
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 160) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

} // namespace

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

    void cellsAreClippedNotShortened_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("whole");
        QTest::newRow("a date in a date column") << "05/24/2007" << 60 << true;
        QTest::newRow("a year") << "2007" << 40 << true;
        QTest::newRow("a title too long for its column") << "Payments/Refunds" << 40 << false;
        QTest::newRow("a long description") << "Woolworths Supermarket Sydney NSW" << 100 << false;
    }
    void cellsAreClippedNotShortened()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, whole);
        // The same text in the column under test and in a wide one.
        Grid f({width, 400}, {text, text});
        const QImage narrow = f.cell(0, 1);
        const QImage wide = f.cell(1, 1);
        // Drawn from the same place, the narrow cell is the wide one cut off at its edge.
        QCOMPARE(narrow, wide.copy(0, 0, narrow.width(), narrow.height()));
        const auto [first, last] = inkColumns(narrow);
        QVERIFY2(first >= platform::GridCellDelegate::leftMargin && first <= platform::GridCellDelegate::leftMargin + 1,
                 qPrintable(QString::number(first)));
        const int lastInWide = inkColumns(wide).second;
        if (whole) {
            if (!measuresAsTheSystemDraws())
                QSKIP("the offscreen platform on Windows sets text with FreeType, not as the program draws it there");
            QCOMPARE(last, lastInWide);
            QVERIFY(last < narrow.width() - 1);
        } else {
            QVERIFY(lastInWide >= narrow.width());
            QVERIFY(last >= narrow.width() - 2);
        }
    }

    void cellsTakeTheItemsColourAndTooltip()
    {
        Grid f({100, 100}, {"Charge", "Credit"});
        QTableWidgetItem* item = f.grid.item(0, 0);
        item->setForeground(QColor(200, 0, 0));
        item->setToolTip(QStringLiteral("Starts before the previous statement ends"));
        int reddish = 0;
        const QImage red = f.cell(0, 1);
        for (int x = 0; x < red.width(); ++x)
            for (int y = 0; y < red.height(); ++y) {
                const QRgb p = red.pixel(x, y);
                if (qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90)
                    ++reddish;
            }
        QVERIFY(reddish > 10);

        // A selected row: the highlight behind the text, drawn in the highlighted text colour.
        f.grid.setCurrentRow(1);
        const QImage selected = f.cell(1, 1);
        const QColor highlight = f.grid.palette().color(QPalette::Active, QPalette::Highlight);
        QCOMPARE(QColor(selected.pixel(selected.width() - 3, selected.height() / 2)), highlight);

        const QRect place = f.cellRect(0, 1);
        QHelpEvent help(QEvent::ToolTip, place.center(), f.grid.viewport()->mapToGlobal(place.center()));
        QApplication::sendEvent(f.grid.viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Starts before the previous statement ends"));
    }

    // In a window that is not the active one the selected row is drawn in the inactive colours,
    // its text too: Windows' pale inactive highlight gets its dark text, not the active white.
    void selectedRowOfAnInactiveWindowReads()
    {
        Grid f({100}, {"888888"});
        QPalette p = f.grid.palette();
        p.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 120, 215));
        p.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
        p.setColor(QPalette::Inactive, QPalette::Highlight, QColor(240, 240, 240));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
        f.grid.setPalette(p);
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QTRY_VERIFY(!f.grid.isActiveWindow());
        f.grid.setCurrentRow(1);
        const QImage cell = f.cell(0, 1);
        int darkest = 255;
        for (int x = 0; x < cell.width(); ++x)
            for (int y = 0; y < cell.height(); ++y)
                darkest = std::min(darkest, qGray(cell.pixel(x, y)));
        QVERIFY2(darkest < 100, qPrintable(QString::number(darkest)));
    }

    // A mark draws its cell on the normal background in the warning colour, in the selected row
    // too; taking it away gives the cell back its row's look. A mark outside the grid, like a text
    // written there, is dropped.
    void aMarkComesAndGoes()
    {
        Grid f({100, 100}, {"3,293.88", "940.94"});
        f.grid.setCurrentRow(1);
        const QColor base = f.grid.palette().color(QPalette::Active, QPalette::Base);
        const QColor highlight = f.grid.palette().color(QPalette::Active, QPalette::Highlight);
        const auto middleRight = [&](int column) {
            const QImage cell = f.cell(column, 1);
            return QColor(cell.pixel(cell.width() - 8, cell.height() / 2));
        };
        QCOMPARE(middleRight(0), highlight);

        f.grid.setCellMark(0, 1, QStringLiteral("Differs by 460.00."));
        QCOMPARE(f.grid.cellMark(0, 1), QStringLiteral("Differs by 460.00."));
        QCOMPARE(f.grid.item(0, 0)->toolTip(), QStringLiteral("Differs by 460.00."));
        QCOMPARE(middleRight(0), base);
        QCOMPARE(middleRight(1), highlight);
        // The darkest ink of the marked cell is the warning colour's red, not the selection's
        // highlighted text.
        const QImage marked = f.cell(0, 1);
        QColor ink = base;
        for (int x = 0; x < marked.width(); ++x)
            for (int y = 0; y < marked.height(); ++y)
                if (qGray(marked.pixel(x, y)) < qGray(ink.rgb()))
                    ink = QColor(marked.pixel(x, y));
        QVERIFY2(ink.red() > ink.green() + 60 && ink.red() > ink.blue() + 60, qPrintable(ink.name()));

        f.grid.setCellMark(0, 1, QString());
        QCOMPARE(f.grid.cellMark(0, 1), QString());
        QVERIFY(!f.grid.item(0, 0)->data(Qt::ForegroundRole).isValid());
        QCOMPARE(middleRight(0), highlight);
        QCOMPARE(f.grid.cell(0, 1), QStringLiteral("3,293.88"));

        f.grid.setCellMark(5, 1, QStringLiteral("nowhere"));
        QCOMPARE(f.grid.cellMark(5, 1), QString());
        f.grid.setCellMark(1, 2, QStringLiteral("an empty cell of the grid"));
        QCOMPARE(f.grid.cellMark(1, 2), QStringLiteral("an empty cell of the grid"));
        QCOMPARE(f.grid.cell(1, 2), QString());
    }
};

QTEST_MAIN(TestStringGrid)
#include "tst_string_grid.moc"
