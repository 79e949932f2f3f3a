/*
 * Times the writing, showing and removing of report pages against plain file operations on the
 * same bytes. allPages builds the page contents in memory first, so that the floors pay for the
 * files alone. measureReportWindow drives the real window and stores its seconds in Figures, while
 * registerReportBenchmarks leaves the timing to the benchmark library. printReportTable then reads
 * medians by name from Figures, so the names used there must match those recorded, and it leaves
 * out a row whose figure is absent.
 */
#include "ReportBenchmarks.h"

#include "Registration.h"
#include "ScriptedPrompts.h"
#include "app/Un_Utama.h"
#include "db/Document.h"
#include "platform/ProgramFolder.h"
#include "report/ReportPages.h"
#include "report/Un_Report.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <tuple>
#include <unistd.h>

namespace tarvo::bench {

namespace {

// Every page's bytes, as create_html writes them, for the floor.
std::vector<QByteArray> allPages(const Node& user)
{
    // Cards are the outer order and statements the inner one; entry i is later written as page i +
    // 1.
    std::vector<QByteArray> pages;
    for (Node card : user.children())
        for (Node statement : card.children())
            pages.push_back(reportPage(userRow(user), cardRow(card), statementRow(statement, StatementDetail::Lines)));
    return pages;
}

void writePlain(const QString& path, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A short write counts as a failure, and so does an error that only close reports; otherwise a
    // floor could be timed on incomplete pages.
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::close(fd) != 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

double secondsSince(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace

void measureReportWindow(Figures& figures, const Case& c, int runs)
{
    const QString folder = QDir(c.folder).filePath(QStringLiteral("window"));
    const QString floorFolder = QDir(c.folder).filePath(QStringLiteral("floor"));
    QDir().mkpath(folder);
    QDir().mkpath(floorFolder);
    QFile::remove(QDir(folder).filePath(QStringLiteral("TarvoDb.xml")));
    QFile::copy(c.dbFile, QDir(folder).filePath(QStringLiteral("TarvoDb.xml")));
    platform::setProgramFolder(folder);
    ScriptedPrompts prompts;
    TFrm_Utama window;
    window.show();
    QCoreApplication::processEvents();
    // The generated user is the second, behind the sample account; its first card and statement.
    window.cmb_user_name->setCurrentIndex(1);
    window.cmb_user_nameSelect();
    std::vector<QByteArray> texts;
    {
        // The node is needed only while the pages are built, so it is gone before the window
        // starts working on the database in the loop below.
        const Node user = window.database().userTable().child(1);
        texts = allPages(user);
    }
    // With 3 cards of 4 statements there must be 12 pages. Any other count means that another user
    // was picked, and the floors would not match the case.
    if (int(texts.size()) != c.shape.cards * c.shape.statements)
        throw std::runtime_error("the report user has not the statements of the case");

    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        for (size_t i = 0; i < texts.size(); ++i)
            writePlain(pageFile(floorFolder, int(i) + 1), texts[i]);
        figures.add(c.name("floor_report_write_files"), secondsSince(t));
        t.restart();
        // Removing the pages gives the second floor and also lets the next run create new files
        // again instead of overwriting old ones.
        for (size_t i = 0; i < texts.size(); ++i)
            if (!QFile::remove(pageFile(floorFolder, int(i) + 1)))
                throw std::runtime_error("cannot remove a floor page");
        figures.add(c.name("floor_report_remove_files"), secondsSince(t));

        // Stays negative unless the dialog step below runs, which is how the check after
        // View_Report notices that no dialog was handled.
        double opened = -1;
        // The step holds references to t and opened, so it has to run within this pass of the
        // loop. It rejects the dialog itself, because nobody is there to close it.
        prompts.dialogSteps << [&](QDialog& dialog) {
            QCoreApplication::processEvents(); // the first paint of the page shown
            opened = secondsSince(t);
            dialog.reject();
        };
        t.restart();
        window.View_Report();
        // Both times count from the same restart, so closing is their difference: opened at 0.120
        // s and closed at 0.150 s gives 0.030 s.
        const double closed = secondsSince(t);
        // A run counts only if the dialog was reached, no box came up, page 1 is gone again and
        // the page counter moved past the last page: 12 pages leave next_page at 13.
        if (opened < 0 || !prompts.takeBoxes().isEmpty() || QFile::exists(pageFile(folder, 1))
            || window.frm_report->next_page != int(texts.size()) + 1)
            throw std::runtime_error("the report window did not write, show and remove its pages");
        figures.add(c.name("report_window_open"), opened);
        figures.add(c.name("report_window_close"), closed - opened);
    }
    window.close();
    platform::setProgramFolder({});
}

void registerReportBenchmarks(const Case& c)
{
    const QString pages = QDir(c.folder).filePath(QStringLiteral("pages"));
    QDir().mkpath(pages);
    // The body is kept by the benchmark library and run later, so it captures c and pages by
    // value; references would outlive this call.
    registerFigure(c, "floor_report_write", [c, pages](benchmark::State& state) {
        Document doc;
        doc.open(c.dbFile);
        // Opening the file and building the pages happen before the timed loop. After the first
        // pass the files exist, so this floor mostly overwrites, unlike floor_report_write_files,
        // which creates each file anew.
        const std::vector<QByteArray> texts = allPages(doc.root().child(0).child(0));
        for (auto _ : state)
            for (size_t i = 0; i < texts.size(); ++i)
                writePlain(pageFile(pages, int(i) + 1), texts[i]);
    });
    registerFigure(c, "report_pages", [c, pages](benchmark::State& state) {
        Document doc;
        doc.open(c.dbFile);
        // The file is read directly here, without the main window that puts the sample account
        // first, so the user is at index 0 and not at 1 as in measureReportWindow.
        const Node user = doc.root().child(0).child(0);
        // Building the page text is part of this figure, while its floor has the bytes ready. The
        // result is rethrown so that a failure is not timed as a success.
        for (auto _ : state)
            writePages(user, pages).rethrow();
    });
}

void printReportTable(const Case& c, const Figures& f)
{
    std::printf("\n== report of one user with %d statements of %d transactions ==\n",
                c.shape.cards * c.shape.statements, c.shape.transactions);
    // Medians are in seconds and shown in milliseconds: 0.030 against a floor of 0.024 prints
    // 30.000 ms and 1.25× floor. With an empty or unrecorded floor the factor is left out.
    const auto row = [&](const char* label, const QString& name, const QString& floor) {
        if (!f.has(name))
            return;
        const double m = f.median(name);
        std::printf("  %-38s %10.3f ms  ±%5.1f%%", label, m * 1000, f.spread(name) * 100);
        if (!floor.isEmpty() && f.has(floor))
            std::printf("  %8.2f× floor", m / f.median(floor));
        std::printf("\n");
    };
    row("floor: write the page bytes", c.name("floor_report_write"), {});
    row("create_html", c.name("report_pages"), c.name("floor_report_write"));
    row("floor: write the pages as new files", c.name("floor_report_write_files"), {});
    row("floor: remove those files", c.name("floor_report_remove_files"), {});
    row("report window opened, page shown", c.name("report_window_open"), c.name("floor_report_write_files"));
    row("report window closed, pages removed", c.name("report_window_close"), c.name("floor_report_remove_files"));
    for (const auto& [what, name, floor] :
         {std::tuple{"open / (write the pages)", "report_window_open", "floor_report_write_files"},
          std::tuple{"close / (remove the pages)", "report_window_close", "floor_report_remove_files"}}) {
        if (!f.has(c.name(name)) || !f.has(c.name(floor)))
            continue;
        // The verdict uses the unrounded ratio, so 1.504 is printed as 1.50 and still counts as
        // MISSED.
        const double ratio = f.median(c.name(name)) / f.median(c.name(floor));
        std::printf("  %-44s %7.2f  (target ≤ 1.5: %s)\n", what, ratio, ratio <= 1.5 ? "met" : "MISSED");
    }
    std::fflush(stdout);
}

} // namespace tarvo::bench
