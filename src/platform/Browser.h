#pragma once

#include <QTextBrowser>
#include <memory>
#include <optional>

class QPrinter;
class QTextDocument;

namespace platform {

// The page viewer of the report and help windows: navigates to local HTML files, keeps a
// history, tells the title of the page shown, and prints through the platform's dialogs.
// One printer per browser, so a page setup carries over to preview and print. It is built on
// first use: building one loads the print plugin and asks the print server for its printers,
// which a start of the program must not wait for.
class Browser : public QTextBrowser {
    Q_OBJECT
public:
    // Command identifiers and execution options of ExecWB.
    enum Command { Print = 6, PrintPreview = 7, PageSetup = 8 };
    enum Option { PromptUser = 1, DontPromptUser = 2 };
    // Command numbers of commandStateChange().
    enum StateCommand { ForwardCommand = 1, BackCommand = 2 };

    explicit Browser(QWidget* parent = nullptr);
    ~Browser() override;

    void navigate(const QString& path);
    // The location name of the page shown: its title.
    QString locationName() const { return documentTitle(); }
    // Runs page setup, print preview or print on the page shown. With PromptUser the platform's
    // dialog is shown first; with DontPromptUser print goes straight to the printer. A command
    // that fails (no printer, a file that cannot be written) throws with the reason.
    void ExecWB(int command, int option);
    QPrinter& printer();
    // The body font of printed and previewed pages, which must be set in points to come out at
    // that size on any printer; the screen font when none is set.
    void setPrintFont(const QFont& font) { m_printFont = font; }

protected:
    // A page file that does not exist comes as an error page that names it.
    QVariant loadResource(int type, const QUrl& name) override;

signals:
    // After every navigation: by navigate(), a link, back or forward.
    void navigateComplete();
    void commandStateChange(int command, bool enabled);

private:
    // The page shown, laid out for paper.
    std::unique_ptr<QTextDocument> printablePage() const;
    void printPage();
    void printToFile(QTextDocument& page, const QString& file);

    std::unique_ptr<QPrinter> m_printer;
    std::optional<QFont> m_printFont;
};

} // namespace platform
