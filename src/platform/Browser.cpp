#include "Browser.h"

#include "Prompts.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QUrl>
#include <stdexcept>

namespace platform {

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

void Browser::ExecWB(int command, int option)
{
    switch (command) {
    case PageSetup: {
        QPageSetupDialog dialog(&printer(), this);
        prompts().execModal(dialog);
        break;
    }
    case PrintPreview: {
        QPrintPreviewDialog dialog(&printer(), this);
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { document()->print(p); });
        prompts().execModal(dialog);
        break;
    }
    case Print:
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
    document()->print(&target);
    if (target.printerState() == QPrinter::Error)
        throw std::runtime_error(
            QStringLiteral("Printing to %1 failed")
                .arg(target.outputFileName().isEmpty() ? target.printerName() : target.outputFileName())
                .toStdString());
}

} // namespace platform
