// The chart window driven by keys and the mouse: its figures are the statements list's, marks
// show, a statement is chosen in the main window, the chart is saved and printed, and a card of
// 1,200 statements stays readable.
#include "FindFixture.h"
#include "RecordCommands.h"
#include "ScriptedFileDialogs.h"
#include "chart/StatementChart.h"
#include "chart/Un_Chart.h"
#include "platform/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QImageReader>
#include <QMenu>
#include <QTimer>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using tarvo::StatementChart;

namespace {

// Opens the chart as a user would, by Ctrl+G in the main window, and leaves it the active window.
// The reference is to the fixture window's own Frm_Chart, so the fixture must outlive it.
TFrm_Chart& openChart(MainFixture& f)
{
    // A window's shortcuts fire only while it is active, so each window is activated before keys
    // are sent to it.
    QApplication::setActiveWindow(f.window.get());
    QTest::keySequence(f.window.get(), QKeySequence(Qt::CTRL | Qt::Key_G));
    TFrm_Chart* chart = f.window->Frm_Chart;
    // QVERIFY can't be used here because it returns without a value; qFatal ends the whole run
    // instead of handing back a null chart.
    if (!chart || !chart->isVisible())
        qFatal("Ctrl+G did not open the chart");
    QApplication::setActiveWindow(chart);
    return *chart;
}

// A statements list row as the chart names it: each title of the list with its cell, then the
// sentence of each marked cell on a line of its own.
QString listedFigures(const platform::StringGrid* list, int row)
{
    QStringList cells;
    QStringList marks;
    for (int c = 0; c < list->columnCount(); ++c) {
        // Cells read like "Start Date: 02/01/2020" and are joined by three spaces, so a wrong
        // title or column order fails as surely as a wrong value.
        cells << list->horizontalHeaderItem(c)->text() + QStringLiteral(": ") + list->cell(c, row);
        if (!list->cellMark(c, row).isEmpty())
            marks << list->cellMark(c, row);
    }
    // With no marks the list has one entry, so the text has no trailing line break.
    return (QStringList{cells.join(QStringLiteral("   "))} + marks).join(u'\n');
}

// Whether any pixel of a part of the picture has the colour.
bool hasColour(const QImage& image, const QRect& part, const QColor& colour)
{
    // QRect's bottom() and right() are the last row and column inside it, hence <=; a strip 22
    // high from 0 covers rows 0 to 21.
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// The strip above a group, where its mark goes.
QRect markStrip(const StatementChart& chart, int group)
{
    // Repeats the chart's own layout: if the axis there gets another width, this must follow or
    // the strips fall on the wrong groups.
    const int axis = 84; // the amount axis left of the groups
    // Groups count from 0 and the scroll bar is taken to count pixels. Unscrolled, group 1 starts
    // at 84 plus one group width.
    return QRect(axis + group * chart.groupWidth() - chart.horizontalScrollBar()->value(), 0, chart.groupWidth(), 22);
}

// One user with one card and n monthly statements without gaps, each holding a single transaction.
QByteArray manyStatements(int n)
{
    QByteArray xml = "<Database><User_Table><User User_Name=\"Long\"><ccd Ccd_Name=\"Old\" Ccd_Provider=\"P\">";
    QDate start(1926, 1, 1);
    for (int i = 0; i < n; ++i) {
        // From the first of a month this gives its last day, leap years included: 02/01/1928 ends
        // on 02/29/1928.
        const QDate end = start.addMonths(1).addDays(-1);
        // Charges run from 100.00 to 136.00 and start again at i = 37, so neighbouring groups
        // differ in height.
        xml += "<Statements Start_Date=\"" + start.toString("MM/dd/yyyy").toLatin1() + "\" End_Date=\""
               + end.toString("MM/dd/yyyy").toLatin1() + "\" Year=\"" + QByteArray::number(start.year())
               + "\" Opening_Balance=\"0.00\"><Transactions Date=\"" + start.toString("MM/dd/yyyy").toLatin1()
               + "\" Description=\"rent\" Charge=\"" + QByteArray::number(100 + i % 37) + ".00\" Credit=\"\"/>"
               + "</Statements>";
        // The day after a month's end is the first of the next, which keeps the end date
        // calculation above right for the next round.
        start = end.addDays(1);
    }
    return xml + "</ccd></User></User_Table></Database>";
}

} // namespace

class TestChartWindow : public QObject {
    Q_OBJECT
private slots:
    void figuresAreTheStatementsList()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        TFrm_Chart& chart = openChart(f);
        // The card's name is taken from row 1 of the card list, so the title is checked against
        // what the main window shows.
        QCOMPARE(chart.windowTitle(), QStringLiteral("Sample Visa card - Statements Chart").replace(
                                          QStringLiteral("Sample Visa card"), w.StrGrd_ccd->cell(0, 1)));
        // Row 0 of the list is its header, so list row n is the chart's row n - 1 throughout these
        // tests.
        QCOMPARE(chart.Chart->rows().size(), w.StrGrd_stat_trans->rowCount() - 1);
        QVERIFY(chart.Chart->hasFocus());
        // Keyboard focus on each statement names what the list shows for it.
        for (int row = 1; row < w.StrGrd_stat_trans->rowCount(); ++row) {
            QCOMPARE(chart.Chart->current(), row - 1);
            QCOMPARE(chart.lbl_figures->text(), QStringLiteral("Statement %1 of 2:  ").arg(row)
                                                    + listedFigures(w.StrGrd_stat_trans, row));
            // Pressed on the last statement as well, one step more than there are statements to
            // reach; the check after the loop relies on that.
            QTest::keyClick(chart.Chart, Qt::Key_Right);
        }
        QCOMPARE(chart.Chart->current(), 1); // no further than the last
        // Plain text shows characters such as < in a cell as they are instead of reading them as
        // markup.
        QCOMPARE(chart.lbl_figures->textFormat(), Qt::PlainText);
    }

    void marksShowOnTheChart()
    {
        MainFixture f(bobAndCarol);
        TFrm_Utama& w = *f.window;
        pickUser(w, 1);
        // Row 2 of the list is group 1 of the chart, the strip that must show the colour below.
        const QString mark = w.StrGrd_stat_trans->cellMark(mainlayout::OpeningBalance, 2);
        QVERIFY(!mark.isEmpty());
        TFrm_Chart& chart = openChart(f);
        const QImage picture = chart.Chart->picture();
        // The unmarked first group is checked too, so a chart that painted the colour over all
        // groups would fail.
        QVERIFY(!hasColour(picture, markStrip(*chart.Chart, 0), platform::StringGrid::markColour()));
        QVERIFY(hasColour(picture, markStrip(*chart.Chart, 1), platform::StringGrid::markColour()));
        QTest::keyClick(chart.Chart, Qt::Key_End);
        QCOMPARE(chart.lbl_figures->text(), QStringLiteral("Statement 2 of 2:  ") + listedFigures(w.StrGrd_stat_trans, 2));
        QVERIFY(chart.lbl_figures->text().endsWith(u'\n' + mark));
    }

    void hoverShowsAndClickChooses()
    {
        MainFixture f(bobAndCarol);
        TFrm_Utama& w = *f.window;
        pickUser(w, 1);
        TFrm_Chart& chart = openChart(f);
        StatementChart& c = *chart.Chart;
        // The strip's centre is at y = 10, so this point is at y = 70, below the strip and inside
        // the second group's column.
        const QPoint second = markStrip(c, 1).center() + QPoint(0, 60);
        // A scroll area gets its mouse events through the viewport, so they are sent there and not
        // to the chart itself.
        QTest::mouseMove(c.viewport(), second);
        QTRY_COMPARE(c.hovered(), 1);
        QVERIFY(chart.lbl_figures->text().startsWith(QStringLiteral("Statement 2 of 2:  Start Date: 02/01/2020")));
        // Hovering changes the figures shown but not the current statement; that takes the click
        // below.
        QCOMPARE(c.current(), 0);
        QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(c.current(), 1);
        QVERIFY(w.stat_view);
        // stat_no counts from 1 like the list's rows, while current() counts from 0.
        QCOMPARE(w.stat_no, 2);
        QCOMPARE(w.StrGrd_stat_trans->currentRow(), 2);
    }

    void enterChoosesInTheMainWindow()
    {
        MainFixture f(bobAndCarol);
        TFrm_Utama& w = *f.window;
        pickUser(w, 1);
        w.lbl_trans->click(); // from the transactions view too
        TFrm_Chart& chart = openChart(f);
        // The arrow key moves within the chart; it is Return that carries the choice to the main
        // window and brings back its statements view.
        QTest::keyClick(chart.Chart, Qt::Key_Right);
        QTest::keyClick(chart.Chart, Qt::Key_Return);
        QVERIFY(w.stat_view);
        QVERIFY(w.lbl_stat->isChecked());
        QCOMPARE(w.stat_no, 2);
        QCOMPARE(w.StrGrd_stat_trans->currentRow(), 2);
        QCOMPARE(w.statusPanel[mainlayout::StatementPanel]->text(), QStringLiteral("02/01/2020 to 02/29/2020 (2 transactions)"));
    }

    void followsChangesAndUndo()
    {
        MainFixture f(bobAndCarol);
        TFrm_Utama& w = *f.window;
        pickUser(w, 1);
        TFrm_Chart& chart = openChart(f);
        // The chart stays open behind the main window, so what follows shows it refreshing without
        // being opened again.
        QApplication::setActiveWindow(&w);
        // Deleting the first statement: one group left, and its mark is gone with the chain.
        w.StrGrd_stat_trans->setCurrentRow(1);
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_D));
        QCOMPARE(chart.Chart->rows().size(), 1);
        QCOMPARE(chart.Chart->rows()[0].start, QStringLiteral("02/01/2020"));
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(chart.Chart->rows().size(), 2);
        // Undo must bring back the mark's text as well as the row, since the mark depends on the
        // statement before it.
        QCOMPARE(chart.Chart->rows()[1].marks.openingBalance, w.StrGrd_stat_trans->cellMark(mainlayout::OpeningBalance, 2));
    }

    void aCardThatGoesAndComesBack()
    {
        MainFixture f(bobAndCarol);
        TFrm_Utama& w = *f.window;
        pickUser(w, 1);
        TFrm_Chart& chart = openChart(f);
        QApplication::setActiveWindow(&w);
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
        QCOMPARE(chart.Chart->rows().size(), 0);
        QCOMPARE(chart.lbl_figures->text(), QStringLiteral("The card of this chart is no longer there."));
        // The same chart window has to find its card again after the undo; it is not reopened
        // here.
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(chart.Chart->rows().size(), 2);
        QCOMPARE(chart.windowTitle(), QStringLiteral("Visa - Statements Chart"));
        // Confirmations may have been shown for the delete, so just the error boxes are looked
        // for.
        QCOMPARE(f.prompts.takeBoxes().filter(QStringLiteral("error")), QStringList());
    }

    void savesPngAndPdf_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("start");
        // The hex escape ends at 89 because P is not a hex digit; a letter from A to F there would
        // be swallowed by it.
        QTest::newRow("png") << "chart.png" << "chart.png" << QByteArray("\x89PNG");
        // The upper-case suffix must be recognised as PDF and kept as typed.
        QTest::newRow("pdf") << "chart.PDF" << "chart.PDF" << QByteArray("%PDF");
        QTest::newRow("no suffix") << "chart" << "chart.png" << QByteArray("\x89PNG");
        // Never over the database or any other kind of file.
        QTest::newRow("database file") << "TarvoDb.xml" << "TarvoDb.xml.png" << QByteArray("\x89PNG");
    }
    void savesPngAndPdf()
    {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        QFETCH(QByteArray, start);
        MainFixture f;
        ScriptedFileDialogs files;
        // The answer has to be queued before Ctrl+S, which asks for it at once.
        files.answers << f.folder.file(answer);
        // Taken before saving, to show that no answer, the database's own name included, changes
        // the database file.
        const QByteArray database = f.fileBytes();
        TFrm_Chart& chart = openChart(f);
        QTest::keySequence(&chart, QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(files.asked, QStringList{"Save Chart PNG images (*.png);;PDF files (*.pdf) png"});
        QCOMPARE(f.folder.read(written).left(start.size()), start);
        QCOMPARE(f.fileBytes(), database);
        QCOMPARE(f.prompts.boxes, QStringList());
        if (start.startsWith("\x89PNG")) {
            const QImage saved(f.folder.file(written));
            QCOMPARE(saved.size(), chart.Chart->viewport()->size());
            // Images of different pixel formats compare unequal, and a PNG may load in another
            // format than the picture's, so it is converted first.
            QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), chart.Chart->picture());
        }
    }

    void printsThroughTheDialog()
    {
        MainFixture f;
        TFrm_Chart& chart = openChart(f);
        const QString pdf = f.folder.file(QStringLiteral("printed.pdf"));
        // Queued before Ctrl+P because the step runs while the dialog is up. The cast to a
        // reference throws if another kind of dialog appears.
        f.prompts.dialogSteps << [&](QDialog& d) {
            auto& dialog = dynamic_cast<QPrintDialog&>(d);
            // Accepted as it stands: accept() would take the dialog's own printer choice.
            dialog.printer()->setOutputFileName(pdf);
            dialog.done(QDialog::Accepted);
        };
        QTest::keySequence(&chart, QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(f.prompts.shownDialogs.size(), 1);
        QCOMPARE(f.folder.read(QStringLiteral("printed.pdf")).left(4), QByteArray("%PDF"));
        // Cancelled: nothing printed, nothing said.
        QFile::remove(pdf);
        // The one queued step is used up, so this dialog is not accepted; the file was removed
        // first so that an earlier print can't be mistaken for a new one.
        QTest::keySequence(&chart, QKeySequence(Qt::CTRL | Qt::Key_P));
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(f.prompts.boxes, QStringList());
    }

    void keysAreInTooltipsAndTheMenu()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        QCOMPARE(w.act_chart->toolTip(), QStringLiteral("Chart of the Card's Statements (Ctrl+G)"));
        QCOMPARE(w.act_find->toolTip(), QStringLiteral("Find Transactions (Ctrl+F)"));
        TFrm_Chart& chart = openChart(f);
        QStringList tips;
        for (QPushButton* b : {chart.lbl_zoom_in, chart.lbl_zoom_out, chart.lbl_save, chart.lbl_print, chart.lbl_close})
            tips << b->toolTip();
        QCOMPARE(tips, (QStringList{"Zoom In (Ctrl++)", "Zoom Out (Ctrl+-)", "Save… (Ctrl+S)", "Print… (Ctrl+P)",
                                    "Close (Esc)"}));
        QTest::keyClick(chart.Chart, Qt::Key_Escape);
        // The chart is still read after Esc, so closing must hide the window and not destroy it at
        // once.
        QVERIFY(!chart.isVisible());
    }

    void noChartWithoutACard()
    {
        MainFixture f(threeUsers);
        pickUser(*f.window, 1); // Alice has no card
        QApplication::setActiveWindow(f.window.get());
        // Sent directly, as openChart() would end the run when no chart appears.
        QTest::keySequence(f.window.get(), QKeySequence(Qt::CTRL | Qt::Key_G));
        QVERIFY(!f.window->Frm_Chart);
        // The statements list's menu offers it disabled.
        QStringList shown;
        // Set up before the menu is asked for: if the menu blocks in its own event loop, this
        // still runs inside it, notes the entries and closes it.
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (const QAction* a : menu->actions())
                    shown << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
                menu->close();
            }
        });
        emit f.window->StrGrd_stat_trans->customContextMenuRequested(QPoint(10, 10));
        // Lets the timer fire here if the menu opened without blocking.
        QCoreApplication::processEvents();
        QVERIFY2(shown.contains(QStringLiteral("Chart of the Card's Statements… (disabled)")), qPrintable(shown.join(u'|')));
        // An entry must match in full, so finding it without "(disabled)" also shows that it is
        // enabled.
        QVERIFY2(shown.contains(QStringLiteral("Find Transactions…")), qPrintable(shown.join(u'|')));
        QCOMPARE(f.prompts.boxes, QStringList());
    }

    void twelveHundredStatementsScrollAndZoom()
    {
        MainFixture f(manyStatements(1200));
        pickUser(*f.window, 1);
        TFrm_Chart& chart = openChart(f);
        StatementChart& c = *chart.Chart;
        QCOMPARE(c.rows().size(), 1200);
        const int width = c.groupWidth();
        // The scrolling checks below mean something only if the statements don't all fit.
        QVERIFY(c.visibleCount() < 1200);
        QTest::keyClick(&c, Qt::Key_End);
        QCOMPARE(c.current(), 1199);
        // The visible range runs from firstVisible() up to but not including firstVisible() +
        // visibleCount(): 1190 with 10 visible ends at 1199.
        QVERIFY(c.firstVisible() <= 1199 && c.firstVisible() + c.visibleCount() > 1199);
        // 1,200 months from January 1926 are exactly 100 years, so the last statement starts in
        // December 2025.
        QVERIFY(chart.lbl_figures->text().startsWith(QStringLiteral("Statement 1200 of 1200:  Start Date: 12/01/2025")));
        QTest::keyClick(&c, Qt::Key_PageUp);
        // A page is as many statements as are visible: with 10 in view, 1199 goes to 1189.
        QCOMPARE(c.current(), 1199 - c.visibleCount());
        // More presses than the zoom needs, so the width must stop at the minimum and not shrink
        // past it.
        for (int i = 0; i < 30; ++i)
            QTest::keySequence(&chart, QKeySequence(Qt::CTRL | Qt::Key_Minus));
        QCOMPARE(c.groupWidth(), StatementChart::minimumGroupWidth);
        QVERIFY(c.groupWidth() < width);
        // The chosen statement stays in view through the zoom.
        QVERIFY(c.firstVisible() <= c.current() && c.firstVisible() + c.visibleCount() > c.current());
        // One step up from the minimum must really widen the groups; a step rounded down to
        // nothing would leave the zoom stuck there.
        QTest::keySequence(&chart, QKeySequence(Qt::CTRL | Qt::Key_Plus));
        QVERIFY(c.groupWidth() > StatementChart::minimumGroupWidth);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its .moc must be included after it for the
// slots to be found and run.
QTEST_MAIN(TestChartWindow)
#include "tst_chart_window.moc"
