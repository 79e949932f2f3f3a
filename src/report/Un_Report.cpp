#include "Un_Report.h"

#include "ReportPages.h"
#include "platform/Browser.h"
#include "platform/ButtonKey.h"
#include "platform/Guard.h"
#include "platform/ProgramFolder.h"
#include "platform/Widgets.h"

#include <QFile>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

using platform::onEvent;

Tfrm_report::Tfrm_report(QWidget* mainWindow) : QDialog(mainWindow)
{
    setWindowTitle(QStringLiteral("Report"));
    setFont(platform::timesFont(16));
    setMinimumSize(630, 432);
    resize(630, 432);

    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(41);
    BitBtn_Prev = platform::makeButton(Panel1, QStringLiteral("Prev Page"), 8, 8, 81, 25);
    BitBtn_next = platform::makeButton(Panel1, QStringLiteral("Next Page"), 96, 8, 83, 25);
    BitBtn_page = platform::makeButton(Panel1, QStringLiteral("Page Setup"), 184, 8, 130, 25);
    BitBtn_preview = platform::makeButton(Panel1, QStringLiteral("Page Preview"), 320, 8, 130, 25,
                                          QStyle::SP_FileDialogContentsView);
    BitBtn_print = platform::makeButton(Panel1, QStringLiteral("Print"), 456, 8, 65, 25);
    BitBtn_print->setIcon(platform::printerIcon());
    BitBtn3 = platform::makeCloseButton(Panel1, 528, 8, 75, 25);
    Report_Browser = new platform::Browser(this);
    // The pages are laid out in points, not pixels, so that print and preview scale them to
    // the printer's resolution; 12 points is the window's 16 pixels on a 96 dpi screen.
    QFont pageFont = font();
    pageFont.setPointSize(12);
    Report_Browser->setFont(pageFont);
    Report_Browser->setAccessibleName(QStringLiteral("Report"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Report_Browser, 1);

    onEvent(BitBtn_next, &QPushButton::clicked, this, &Tfrm_report::BitBtn_nextClick);
    onEvent(BitBtn_Prev, &QPushButton::clicked, this, &Tfrm_report::BitBtn_PrevClick);
    onEvent(BitBtn_page, &QPushButton::clicked, this, &Tfrm_report::BitBtn_pageClick);
    onEvent(BitBtn_preview, &QPushButton::clicked, this, &Tfrm_report::BitBtn_previewClick);
    onEvent(BitBtn_print, &QPushButton::clicked, this, &Tfrm_report::BitBtn_printClick);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);

    platform::giveKey(BitBtn_Prev, Qt::CTRL | Qt::Key_PageUp);
    platform::giveKey(BitBtn_next, Qt::CTRL | Qt::Key_PageDown);
    platform::giveKey(BitBtn_page, Qt::ALT | Qt::Key_P);
    platform::giveKey(BitBtn_preview, Qt::CTRL | Qt::SHIFT | Qt::Key_P);
    platform::giveKey(BitBtn_print, Qt::CTRL | Qt::Key_P);
    // A dialog closes on Escape by itself.
    platform::nameKey(BitBtn3, Qt::Key_Escape);
}

void Tfrm_report::showEvent(QShowEvent* event)
{
    // Restoring a minimised window is no new showing.
    if (event->spontaneous()) {
        QDialog::showEvent(event);
        return;
    }
    // Centred frame on frame; move() places the frame.
    if (const QWidget* main = parentWidget())
        move(main->frameGeometry().center() - (frameGeometry().center() - pos()));
    QDialog::showEvent(event);
    platform::guarded(this, [this] { FormShow(); });
}

void Tfrm_report::done(int result)
{
    platform::guarded(this, [this] { FormClose(); });
    // The element is handed over for one showing only.
    user_node = {};
    QDialog::done(result);
}

int Tfrm_report::pageCount() const
{
    return next_page - 1;
}

void Tfrm_report::create_html()
{
    next_page = 1;
    const tarvo::PagesWritten pages = tarvo::writePages(user_node, m_folder);
    next_page = pages.count + 1;
    pages.rethrow();
}

void Tfrm_report::FormShow()
{
    m_folder = platform::programFolder();
    // A page that cannot be written shows the error box; the pages written before it are
    // still shown, and paging stays among them.
    platform::guarded(this, [this] { create_html(); });
    page_no = std::clamp(page_no, 1, std::max(pageCount(), 1));
    if (pageCount() > 0) {
        showPage();
    } else {
        Report_Browser->clear();
        Report_Browser->setAccessibleName(QStringLiteral("Report, no pages"));
        for (QPushButton* paging : {BitBtn_Prev, BitBtn_next})
            platform::setKeyDetail(paging, {});
    }
    BitBtn_Prev->setEnabled(page_no > 1);
    BitBtn_next->setEnabled(page_no < pageCount());
    // Page Down and the arrows move through the page at once.
    Report_Browser->setFocus(Qt::OtherFocusReason);
}

void Tfrm_report::FormClose()
{
    // A page that cannot be deleted is left behind without a message.
    for (int page = 1; page <= pageCount(); ++page)
        QFile::remove(tarvo::pageFile(m_folder, page));
}

void Tfrm_report::showPage()
{
    Report_Browser->navigate(tarvo::pageFile(m_folder, page_no));
    // Where the person is, for the pointer and for a screen reader.
    const QString where = QStringLiteral("page %1 of %2").arg(page_no).arg(pageCount());
    Report_Browser->setAccessibleName(QStringLiteral("Report, ") + where);
    for (QPushButton* paging : {BitBtn_Prev, BitBtn_next})
        platform::setKeyDetail(paging, QStringLiteral("on ") + where);
}

void Tfrm_report::BitBtn_nextClick()
{
    ++page_no;
    showPage();
    BitBtn_Prev->setEnabled(true);
    if (page_no == pageCount())
        BitBtn_next->setEnabled(false);
}

void Tfrm_report::BitBtn_PrevClick()
{
    --page_no;
    showPage();
    BitBtn_next->setEnabled(true);
    if (page_no == 1)
        BitBtn_Prev->setEnabled(false);
}

void Tfrm_report::BitBtn_pageClick()
{
    Report_Browser->ExecWB(platform::Browser::PageSetup, platform::Browser::PromptUser);
}

void Tfrm_report::BitBtn_previewClick()
{
    Report_Browser->ExecWB(platform::Browser::PrintPreview, platform::Browser::DontPromptUser);
}

void Tfrm_report::BitBtn_printClick()
{
    Report_Browser->ExecWB(platform::Browser::Print, platform::Browser::PromptUser);
}
