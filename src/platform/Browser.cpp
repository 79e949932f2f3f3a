/*
 * Shows local HTML pages and prints them to a printer or a PDF file. ExecWB is the way into
 * printing: it runs a dialog or calls printPage, which hands the job to printToFile when the
 * printer has an output file name. These steps share one printer, so what a dialog sets is what
 * the next step reads. Paper output is made from a copy of the page, and failures found on the way
 * are thrown as a runtime_error with the target and the reason.
 */
#include "Browser.h"

#include "Prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QUrl>
#include <stdexcept>

namespace platform {

namespace {

// Both texts go in through one arg call, so a "%2" inside a file name is not taken for a place
// marker.
std::runtime_error printFailure(const QString& target, const QString& reason)
{
    return std::runtime_error(QStringLiteral("Printing to %1 failed: %2").arg(target, reason).toStdString());
}

// An output file name wins over the printer's name, since the job then goes to that file.
QString printerTarget(const QPrinter& printer)
{
    return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}

// Qt's PDF writer ends every complete file with its trailer, and never says when a write failed.
bool isCompletePdf(const QString& path)
{
    QFile file(path);
    // Fewer than 6 bytes cannot hold the trailer, and the seek below would start before the file.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() < 6)
        return false;
    // Six bytes hold the five of "%%EOF" and a line end after it.
    file.seek(file.size() - 6);
    return file.read(6).contains("%%EOF");
}

} // namespace

Browser::Browser(QWidget* parent) : QTextBrowser(parent)
{
    setOpenExternalLinks(false);
    setOpenLinks(true);
    connect(this, &QTextBrowser::sourceChanged, this, &Browser::navigateComplete);
    connect(this, &QTextBrowser::forwardAvailable, this,
            [this](bool enabled) { emit commandStateChange(ForwardCommand, enabled); });
    connect(this, &QTextBrowser::backwardAvailable, this,
            [this](bool enabled) { emit commandStateChange(BackCommand, enabled); });
}

// Defined here, where QPrinter is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
Browser::~Browser() = default;

QPrinter& Browser::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void Browser::navigate(const QString& path)
{
    const QUrl url = QUrl::fromLocalFile(path);
    // QTextBrowser keeps the document it shows when asked for the same address again; a file
    // written anew under that name must be read again.
    if (url == source())
        reload();
    else
        setSource(url);
}

QVariant Browser::loadResource(int type, const QUrl& name)
{
    // Only a missing local page gets the error text; pictures, style sheets and other addresses
    // load the usual way.
    if (type != QTextDocument::HtmlResource || !name.isLocalFile() || QFileInfo(name.toLocalFile()).isFile())
        return QTextBrowser::loadResource(type, name);
    // The path goes into markup, so an ampersand or angle bracket in it must be escaped to show as
    // text.
    const QString file = QDir::toNativeSeparators(name.toLocalFile()).toHtmlEscaped();
    return QStringLiteral("<html><head><title>Page not found</title></head><body><h2>Page not found</h2>"
                          "<p>The page file <b>%1</b> does not exist.</p></body></html>")
        .arg(file);
}

std::unique_ptr<QTextDocument> Browser::printablePage() const
{
    // The browser stays the copy's parent, so pictures of the page load as they do on screen.
    std::unique_ptr<QTextDocument> page(document()->clone(const_cast<Browser*>(this)));
    // Set on the copy alone, so the page on screen keeps its font.
    if (m_printFont)
        page->setDefaultFont(*m_printFont);
    return page;
}

void Browser::ExecWB(int command, int option)
{
    QPrinter& target = printer();
    // Checked before the switch, so even page setup throws when the printer is not valid.
    if (!target.isValid())
        throw printFailure(printerTarget(target), QStringLiteral("the printer is not available"));
    switch (command) {
    case PageSetup: {
        QPageSetupDialog dialog(&target, this);
        prompts().execModal(dialog);
        break;
    }
    case PrintPreview: {
        QPrintPreviewDialog dialog(&target, this);
        const std::unique_ptr<QTextDocument> page = printablePage();
        // The preview can ask for a repaint many times, after a change of paper for example; each
        // one prints the same copy.
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&page](QPrinter* p) { page->print(p); });
        const bool printed = prompts().execModal(dialog) == QDialog::Accepted;
        // The preview prints straight to the printer or file chosen in it.
        if (printed && target.printerState() == QPrinter::Error)
            throw printFailure(printerTarget(target), QStringLiteral("the printer reported an error"));
        // The printer state alone does not show a failed write, so a file is also checked for its
        // trailer.
        if (printed && !target.outputFileName().isEmpty() && !isCompletePdf(target.outputFileName()))
            throw printFailure(target.outputFileName(), QStringLiteral("the file could not be written in full"));
        break;
    }
    case Print:
        // The option counts for this command only. The dialog may change the printer or choose a
        // file, which printPage reads afterwards; closing it without accepting prints nothing.
        if (option == PromptUser) {
            QPrintDialog dialog(&printer(), this);
            if (prompts().execModal(dialog) != QDialog::Accepted)
                return;
        }
        printPage();
        break;
    default:
        break;
    }
}

void Browser::printPage()
{
    QPrinter& target = printer();
    const std::unique_ptr<QTextDocument> page = printablePage();
    if (!target.outputFileName().isEmpty()) {
        printToFile(*page, target.outputFileName());
        return;
    }
    page->print(&target);
    if (target.printerState() == QPrinter::Error)
        throw printFailure(target.printerName(), QStringLiteral("the printer reported an error"));
}

void Browser::printToFile(QTextDocument& page, const QString& file)
{
    // The page is set into a scratch file first and then copied with checked writes, so a file
    // that cannot be written in full (a full disk, a missing folder) is reported with the reason.
    QPrinter& target = printer();
    QTemporaryFile scratch(QDir::tempPath() + QStringLiteral("/tarvo-print-XXXXXX.pdf"));
    if (!scratch.open())
        throw printFailure(file, scratch.errorString());
    // Opening gave the scratch file its name; the printer now writes to it by that name, and the
    // file stays until scratch is destroyed.
    scratch.close();
    // Kept because a name ending in .pdf can switch the printer to PDF output.
    const QPrinter::OutputFormat format = target.outputFormat();
    target.setOutputFileName(scratch.fileName());
    page.print(&target);
    const bool set = target.printerState() != QPrinter::Error && isCompletePdf(scratch.fileName());
    // Format and name are put back before the result is looked at, so a failed print also leaves
    // the printer as it was set.
    target.setOutputFormat(format);
    target.setOutputFileName(file);
    if (!set)
        throw printFailure(file, QStringLiteral("the page could not be set in ") + QDir::tempPath());

    if (!scratch.open())
        throw printFailure(file, scratch.errorString());
    const QByteArray bytes = scratch.readAll();
    QFile out(file);
    // Unbuffered, so a full disk shows in the result of write and not in a later flush. Opening
    // already empties an existing file.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw printFailure(file, out.errorString());
    if (out.write(bytes) != bytes.size())
        throw printFailure(file, out.errorString());
    out.close();
    // Closing can fail too, so the error is read once more after it.
    if (out.error() != QFileDevice::NoError)
        throw printFailure(file, out.errorString());
}

} // namespace platform
