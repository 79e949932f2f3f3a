#include "ReportBenchmarks.h"

#include "Registration.h"
#include "db/Document.h"
#include "report/ReportPages.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace tarvo::bench {

namespace {

// Every page's bytes, as create_html writes them, for the floor.
std::vector<QByteArray> allPages(const Node& user)
{
    std::vector<QByteArray> pages;
    for (Node card : user.children())
        for (Node statement : card.children())
            pages.push_back(reportPage(user, card, statement));
    return pages;
}

void writePlain(const QString& path, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::close(fd) != 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace

void registerReportBenchmarks(const Case& c)
{
    const QString pages = QDir(c.folder).filePath(QStringLiteral("pages"));
    QDir().mkpath(pages);
    registerFigure(c, "floor_report_write", [c, pages](benchmark::State& state) {
        Document doc;
        doc.open(c.dbFile);
        const std::vector<QByteArray> texts = allPages(doc.root().child(0).child(0));
        for (auto _ : state)
            for (size_t i = 0; i < texts.size(); ++i)
                writePlain(pageFile(pages, int(i) + 1), texts[i]);
    });
    registerFigure(c, "report_pages", [c, pages](benchmark::State& state) {
        Document doc;
        doc.open(c.dbFile);
        const Node user = doc.root().child(0).child(0);
        for (auto _ : state)
            create_html(user, pages);
    });
}

void printReportTable(const Case& c, const Figures& f)
{
    if (!f.has(c.name("report_pages")) || !f.has(c.name("floor_report_write")))
        return;
    const double floor = f.median(c.name("floor_report_write"));
    const double pages = f.median(c.name("report_pages"));
    std::printf("\n== report of one user with %d statements of %d transactions ==\n",
                c.shape.cards * c.shape.statements, c.shape.transactions);
    std::printf("  %-34s %10.3f ms  ±%5.1f%%\n", "floor: write the page bytes", floor * 1000,
                f.spread(c.name("floor_report_write")) * 100);
    std::printf("  %-34s %10.3f ms  ±%5.1f%%  %8.2f× floor\n", "create_html", pages * 1000,
                f.spread(c.name("report_pages")) * 100, pages / floor);
    std::fflush(stdout);
}

} // namespace tarvo::bench
