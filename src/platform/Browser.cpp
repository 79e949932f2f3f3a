#include "Browser.h"

#include "Prompts.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QUrl>
#include <stdexcept>

namespace platform {

Browser::Browser(QWidget* parent) : QTextBrowser(parent), m_printer(QPrinter::HighResolution)
{
    setOpenExternalLinks(false);
    setOpenLinks(true);
    connect(this, &QTextBrowser::sourceChanged, this, &Browser::navigateComplete);
    connect(this, &QTextBrowser::forwardAvailable, this,
            [this](bool enabled) { emit commandStateChange(ForwardCommand, enabled); });
    connect(this, &QTextBrowser::backwardAvailable, this,
            [this](bool enabled) { emit commandStateChange(BackCommand, enabled); });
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

void Browser::ExecWB(int command, int option)
{
    switch (command) {
    case PageSetup: {
        QPageSetupDialog dialog(&m_printer, this);
        prompts().execModal(dialog);
        break;
    }
    case PrintPreview: {
        QPrintPreviewDialog dialog(&m_printer, this);
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { document()->print(p); });
        prompts().execModal(dialog);
        break;
    }
    case Print:
        if (option == PromptUser) {
            QPrintDialog dialog(&m_printer, this);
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
    document()->print(&m_printer);
    if (m_printer.printerState() == QPrinter::Error)
        throw std::runtime_error(
            QStringLiteral("Printing to %1 failed").arg(m_printer.outputFileName().isEmpty() ? m_printer.printerName()
                                                                                            : m_printer.outputFileName())
                .toStdString());
}

} // namespace platform
