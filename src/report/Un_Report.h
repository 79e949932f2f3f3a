#pragma once

#include "db/Node.h"

#include <QDialog>

class QPushButton;
class QWidget;

namespace platform {
class Browser;
}

// The printable transaction list of one user's statements, one page per statement. Each
// showing writes the page files afresh from the document; closing deletes them again.
class Tfrm_report : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_report(QWidget* mainWindow);

    // The chosen user, set right before the window is shown and forgotten when it closes.
    tarvo::Node user_node;
    int page_no = 1;
    // Number of the next page file create_html writes: 1 when writing starts, and afterwards one
    // more than the pages written, also when an error stopped the writing.
    int next_page = 1;

    QWidget* Panel1 = nullptr;
    QPushButton* BitBtn_Prev = nullptr;
    QPushButton* BitBtn_next = nullptr;
    QPushButton* BitBtn_page = nullptr;
    QPushButton* BitBtn_preview = nullptr;
    QPushButton* BitBtn_print = nullptr;
    QPushButton* BitBtn3 = nullptr;
    platform::Browser* Report_Browser = nullptr;

    // Writes the pages of user_node into the program folder.
    void create_html();

    // Every way of closing (close button, close box, Escape) ends here.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void BitBtn_nextClick();
    void BitBtn_PrevClick();
    void BitBtn_pageClick();
    void BitBtn_previewClick();
    void BitBtn_printClick();

    // The pages written by the last create_html.
    int pageCount() const;
    void showPage();

    QString m_folder;
};
