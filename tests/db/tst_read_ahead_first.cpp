// The start-up begins reading the database file ahead before the application object exists. Qt
// takes the first thread that uses it as its main thread while that thread lives, and the
// read-ahead's thread uses Qt (its file) at once: the thread that makes the read-ahead must stay
// the main thread, or the application is made "not in the main thread" (Qt warns) and its
// objects belong to a thread that ends with the read.
// A program of its own: no Qt object may exist before the read-ahead.
#include "db/Document.h"
#include "db/ReadAhead.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

bool warnedNotMainThread = false;

void watch(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QLatin1String("not created in the main() thread")))
        warnedNotMainThread = true;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(watch);
    // Large enough that the read is still under way when the application is made.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tarvo-read-ahead-first-" + std::to_string(getpid()) + ".xml");
    {
        std::ofstream out(file);
        out << "<?xml version=\"1.0\"?>\n<Database><User_Table>\n";
        for (int i = 0; i < 400000; ++i)
            out << "<User User_Name=\"Household member " << i << "\" />\n";
        out << "</User_Table></Database>\n";
    }

    tarvo::ReadAhead readAhead(QString::fromStdString(file.string()));
    // The read-ahead's thread has opened the file by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    QCoreApplication app(argc, argv);
    const bool mainThread = !warnedNotMainThread && app.thread() == QThread::currentThread();
    tarvo::Document doc;
    tarvo::FileStamp stamp;
    const bool read = readAhead.takeInto(doc, QString::fromStdString(file.string()), stamp) && doc.isOpen();
    std::filesystem::remove(file);
    if (!read || !mainThread) {
        std::fprintf(stderr, "FAIL: %s\n", !read ? "the file was not read ahead" : "the read-ahead thread became Qt's main thread");
        return 1;
    }
    std::printf("PASS: the application belongs to the thread that made the read-ahead\n");
    return 0;
}
