#include "ViewBenchmarks.h"

#include "ScriptedPrompts.h"
#include "app/Un_Utama.h"
#include "chart/StatementChart.h"
#include "chart/Un_Chart.h"
#include "find/Un_Find.h"
#include "platform/Pictures.h"
#include "platform/ProgramFolder.h"
#include "platform/StringGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

namespace tarvo::bench {

namespace {

// The main window started on a copy of the case's database, in a folder of its own.
std::unique_ptr<TFrm_Utama> startWindow(const Case& c, const char* folderName)
{
    const QString folder = QDir(c.folder).filePath(QString::fromLatin1(folderName));
    QDir().mkpath(folder);
    QFile::remove(QDir(folder).filePath(QStringLiteral("TarvoDb.xml")));
    QFile::copy(c.dbFile, QDir(folder).filePath(QStringLiteral("TarvoDb.xml")));
    platform::setProgramFolder(folder);
    auto window = std::make_unique<TFrm_Utama>();
    window->show();
    QCoreApplication::processEvents();
    return window;
}

double secondsSince(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// Each key pressed on a field, timed until the results are painted: the text typed a character
// at a time, then taken back a character at a time.
void timeKeys(Figures& figures, const QString& name, QLineEdit* field, const QString& typed)
{
    field->setFocus();
    const auto timed = [&](const std::function<void()>& key) {
        QElapsedTimer t;
        t.start();
        key();
        QCoreApplication::processEvents();
        figures.add(name, secondsSince(t));
    };
    for (const QChar ch : typed)
        timed([&] { QTest::keyClicks(field, QString(ch)); });
    for (qsizetype i = 0; i < typed.size(); ++i)
        timed([&] { QTest::keyClick(field, Qt::Key_Backspace); });
}

} // namespace

void measureFindWindow(Figures& figures, const Case& c, int runs)
{
    std::unique_ptr<TFrm_Utama> window = startWindow(c, "find");
    ScriptedPrompts prompts;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        window->Find_Trans();
        QCoreApplication::processEvents(); // shown, transactions read, all found, painted
        figures.add(c.name(run == 0 ? "find_open_first" : "find_open"), secondsSince(t));
        TFrm_Find& find = *window->Frm_Find;
        if (find.Grd_found->model()->rowCount() < c.shape.total())
            throw std::runtime_error("the find window does not list every transaction");
        timeKeys(figures, c.name("find_key_text"), find.Edt_desc, QStringLiteral("shell la"));
        timeKeys(figures, c.name("find_key_amount"), find.Edt_amount_from, QStringLiteral("12.34"));
        // Each new find ordered by another column than the date.
        find.Grd_found->horizontalHeader()->setSortIndicator(4, Qt::AscendingOrder);
        timeKeys(figures, c.name("find_key_text_by_description"), find.Edt_desc, QStringLiteral("shell la"));
        find.Grd_found->horizontalHeader()->setSortIndicator(3, Qt::AscendingOrder);
        find.close();
        QCoreApplication::processEvents();
        if (!prompts.takeBoxes().isEmpty())
            throw std::runtime_error("the find window reported an error");
    }
    window->close();
    platform::setProgramFolder({});
}

void measureChartWindow(Figures& figures, const Case& c, int runs)
{
    std::unique_ptr<TFrm_Utama> window = startWindow(c, "chart");
    ScriptedPrompts prompts;
    // The generated user is the second, behind the sample account.
    window->cmb_user_name->setCurrentIndex(1);
    window->cmb_user_nameSelect();
    const int statements = c.shape.statements;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        window->View_Chart();
        QCoreApplication::processEvents();
        figures.add(c.name("chart_open"), secondsSince(t));
        tarvo::StatementChart& chart = *window->Frm_Chart->Chart;
        if (chart.rows().size() != statements)
            throw std::runtime_error("the chart does not show every statement");
        t.restart();
        chart.viewport()->repaint();
        figures.add(c.name("chart_draw"), secondsSince(t));
        t.restart();
        chart.setCurrent(statements - 1); // scrolled to the end
        chart.viewport()->repaint();
        figures.add(c.name("chart_draw_scrolled"), secondsSince(t));
        window->Frm_Chart->close();
        QCoreApplication::processEvents();
    }
    // Zoomed out as far as it goes: the most groups in view.
    window->View_Chart();
    tarvo::StatementChart& chart = *window->Frm_Chart->Chart;
    chart.zoom(-100);
    QCoreApplication::processEvents();
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        chart.viewport()->repaint();
        figures.add(c.name("chart_draw_zoomed_out"), secondsSince(t));
    }
    if (!prompts.takeBoxes().isEmpty())
        throw std::runtime_error("the chart reported an error");
    window->close();
    platform::setProgramFolder({});
}

void measureAndPrintViews(const QList<Case>& cases, const Case& chartCase)
{
    // The buttons' pictures as the program starts with them: its own, not the style's (whose
    // look-up costs a window milliseconds the program never spends).
    platform::usePicturesOfTheProgram();
    Figures figures;
    QList<Case> findCases;
    for (const Case& c : cases) {
        if (c.shape.total() < 10000)
            continue;
        std::fprintf(stderr, "find window at %s\n", qPrintable(c.shape.name()));
        measureFindWindow(figures, c, c.shape.total() >= 1000000 ? 2 : 5);
        findCases << c;
    }
    std::fprintf(stderr, "chart window\n");
    measureChartWindow(figures, chartCase, 9);
    printViewTable(findCases, chartCase, figures);
}

void printViewTable(const QList<Case>& findCases, const Case& chartCase, const Figures& f)
{
    // Judged by the slowest run: the target holds for every keystroke and every opening.
    const auto row = [&](const char* label, const QString& name, double targetMs) {
        if (!f.has(name))
            return;
        const double ms = f.median(name) * 1000;
        const double worst = f.maximum(name) * 1000;
        std::printf("  %-40s %8.2f ms, slowest %8.2f ms", label, ms, worst);
        if (targetMs > 0)
            std::printf("  (target ≤ %.0f ms: %s)", targetMs, worst <= targetMs ? "met" : "MISSED");
        std::printf("\n");
    };
    for (const Case& c : findCases) {
        // The targets stand at 100,000 transactions; smaller and larger sizes show the trend.
        const bool judged = c.shape.total() == 100000;
        std::printf("\n== find window at %s transactions ==\n", qPrintable(c.shape.name()));
        row("first opening (window made)", c.name("find_open_first"), judged ? 50 : 0);
        row("opening again", c.name("find_open"), judged ? 50 : 0);
        row("keystroke in the description", c.name("find_key_text"), judged ? 30 : 0);
        row("keystroke in the amount", c.name("find_key_amount"), judged ? 30 : 0);
        row("keystroke, ordered by description", c.name("find_key_text_by_description"), judged ? 30 : 0);
    }
    std::printf("\n== chart of a card with %d statements ==\n", chartCase.shape.statements);
    row("opened (rows read, drawn)", chartCase.name("chart_open"), 100);
    row("drawn", chartCase.name("chart_draw"), 100);
    row("drawn zoomed out", chartCase.name("chart_draw_zoomed_out"), 100);
    row("scrolled to the end, drawn", chartCase.name("chart_draw_scrolled"), 100);
    std::fflush(stdout);
}

} // namespace tarvo::bench
