/*
 * Shows the local help pages and keeps the index beside them in step with the page on view. A
 * choice in the index runs through Lst_indexClick to the viewer; when the viewer reports a
 * finished page, Browser_HelpNavigateComplete2 looks up its entry and selects it, so Back and
 * Forward move the index too. Selections made by the program go through selectEntry, whose blocked
 * signals keep this circle from starting another navigation. FormShow sets program_folder, which
 * has to happen before a page path is built.
 */
#include "Un_Help.h"

#include "HelpBrowser.h"
#include "InfoWindow.h"
#include "platform/Browser.h"
#include "platform/ButtonKey.h"
#include "platform/Guard.h"
#include "platform/ProgramFolder.h"
#include "platform/Widgets.h"

#include <QBoxLayout>
#include <QFrame>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <iterator>

using platform::makeButton;
using platform::onEvent;

namespace {

struct IndexEntry {
    const char* text;
    const char* page; // relative to the program folder
};

// Entry 0 is empty and stands for entry 1.
constexpr IndexEntry indexEntries[] = {
    {"", nullptr},
    {"1. Welcome", "help/welcome.html"},
    {"2. Where to Start", "help/wheretostart.html"},
    {"3. Sample User Account", "help/sampleworkbook.html"},
    {"4. Key Concepts", "help/keyconcepts.html"},
    {"5. My First User Account", "help/myfirstworkbook.html"},
    {"6. Report", "help/reports.html"},
};
// Counts the empty entry as well: 7 here, so the entries with a page run from 1 to 6.
constexpr int entryCount = int(std::size(indexEntries));

constexpr int startWidth = 643;
constexpr int startHeight = 433;

// A panel whose single child fills it inside its bevel and a blank of one pixel.
void fill(QFrame* panel, QWidget* child)
{
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(child);
}

QPushButton* makeBarButton(QWidget* panel, const QString& caption, int left)
{
    QPushButton* button = makeButton(panel, caption, left, 8, 75, 25);
    button->setFont(platform::timesFont(16, true));
    return button;
}

} // namespace

// The entry has to lie between 1 and entryCount - 1, since entry 0 has no page. With the folder
// "/opt/tarvo/", entry 2 gives "/opt/tarvo/help/wheretostart.html".
QString TFrm_Help::pagePath(int entry) const
{
    return program_folder + QLatin1String(indexEntries[entry].page);
}

TFrm_Help::TFrm_Help(QWidget* mainWindow) : InfoWindow(mainWindow, Qt::Window)
{
    setWindowTitle(QStringLiteral("Help"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    setMinimumSize(startWidth, startHeight);
    resize(startWidth, startHeight);

    Panel1 = platform::makePanel(this);
    Panel1->setFixedHeight(41);
    BitBtn_Back = makeBarButton(Panel1, QStringLiteral("Back"), 8);
    BitBtn_Forward = makeBarButton(Panel1, QStringLiteral("Forward"), 88);
    BitBtn_Print = makeBarButton(Panel1, QStringLiteral("Print"), 168);
    BitBtn_Print->setIcon(platform::printerIcon());
    BitBtn4 = platform::makeCloseButton(Panel1, 248, 8, 75, 25);

    Panel2 = platform::makePanel(this);
    Panel2->setFixedWidth(185);
    Lst_index = new QListWidget(Panel2);
    Lst_index->setCursor(Qt::PointingHandCursor);
    Lst_index->setAccessibleName(QStringLiteral("Help Index"));
    Lst_index->setUniformItemSizes(true);
    // Each element gets a row, the empty one included, so a row number of the list is also the
    // index of its entry in the array.
    for (const IndexEntry& entry : indexEntries) {
        auto* item = new QListWidgetItem(QString::fromLatin1(entry.text), Lst_index);
        item->setSizeHint(QSize(0, 13));
    }
    fill(Panel2, Lst_index);

    Panel3 = platform::makePanel(this);
    QPalette skyBlue = Panel3->palette();
    skyBlue.setColor(QPalette::Window, QColor(166, 202, 240));
    Panel3->setPalette(skyBlue);
    Panel3->setAutoFillBackground(true);
    Browser_Help = new info::HelpBrowser(Panel3);
    // On screen the pages take the window's 11 pixels; on paper, 11 points like a letter.
    QFont printed = tahoma;
    printed.setPointSize(11);
    Browser_Help->setPrintFont(printed);
    Browser_Help->setAccessibleName(QStringLiteral("Help page"));
    fill(Panel3, Browser_Help);

    auto* below = new QHBoxLayout;
    below->setSpacing(0);
    below->addWidget(Panel2);
    // The stretch gives all extra width to the page; the index keeps its 185 pixels.
    below->addWidget(Panel3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addLayout(below, 1);

    // Changes of the current entry by the program are made with the list's signals blocked.
    // The list makes the pressed entry current while the button is down; the click is handled
    // on release, when it can select another entry (or show the current one again) for good.
    onEvent(Lst_index, &QListWidget::currentRowChanged, this, &TFrm_Help::entryChosen);
    // A list receives its mouse events through its viewport, so a filter on Lst_index itself would
    // not see them.
    Lst_index->viewport()->installEventFilter(this);
    onEvent(Browser_Help, &platform::Browser::navigateComplete, this, &TFrm_Help::Browser_HelpNavigateComplete2);
    connect(Browser_Help, &platform::Browser::commandStateChange, this, [this](int command, bool enabled) {
        platform::guarded(this, [&] { Browser_HelpCommandStateChange(command, enabled); });
    });
    onEvent(BitBtn_Back, &QPushButton::clicked, this, &TFrm_Help::BitBtn_BackClick);
    onEvent(BitBtn_Forward, &QPushButton::clicked, this, &TFrm_Help::BitBtn_ForwardClick);
    onEvent(BitBtn_Print, &QPushButton::clicked, this, &TFrm_Help::BitBtn_PrintClick);
    connect(BitBtn4, &QPushButton::clicked, this, &QWidget::close);

    platform::giveKey(BitBtn_Back, QKeySequence::Back);
    platform::giveKey(BitBtn_Forward, QKeySequence::Forward);
    platform::giveKey(BitBtn_Print, Qt::CTRL | Qt::Key_P);
    platform::giveKey(BitBtn4, Qt::Key_Escape);
}

void TFrm_Help::setDatabaseFile(const QString& path)
{
    Browser_Help->setDatabaseFile(path);
}

void TFrm_Help::FormShow()
{
    program_folder = platform::programFolder();
    // The page paths are made by plain joining, so the slash has to be there.
    if (!program_folder.endsWith(QLatin1Char('/')))
        program_folder += QLatin1Char('/');
    // selectEntry sends no signal, so the page is opened by the direct call that follows, even
    // when row 1 was already current.
    selectEntry(1);
    Lst_indexClick();
}

bool TFrm_Help::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Lst_index->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The filter runs before the list handles the press, so the flag is already set when
            // the list changes its current row and entryChosen holds back. A press on the blank
            // area below the entries leaves the flag false, and its release does nothing.
            m_clicking = Lst_index->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid();
        } else if (event->type() == QEvent::MouseButtonRelease && m_clicking) {
            // Cleared before the page is opened, so choices by keyboard work again even if that
            // fails.
            m_clicking = false;
            platform::guarded(this, [this] { Lst_indexClick(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFrm_Help::entryChosen()
{
    // A move by keyboard comes with no button down and opens the page at once. During a press the
    // release does it, so that one click does not open the page twice.
    if (!m_clicking)
        Lst_indexClick();
}

void TFrm_Help::Lst_indexClick()
{
    int entry = Lst_index->currentRow();
    // The row is -1 when the list has no current entry; the page on view then stays.
    if (entry < 0)
        return;
    if (entry == 0) {
        selectEntry(1);
        entry = 1;
    }
    Browser_Help->navigate(pagePath(entry));
}

void TFrm_Help::Browser_HelpNavigateComplete2()
{
    // A page names itself by its title, which is its file name without ".html".
    const QString candidate = program_folder + QStringLiteral("help/") + Browser_Help->locationName() +
                              QStringLiteral(".html");
    // A page titled "wheretostart" gives the same path as entry 2, so row 2 is selected. The
    // comparison is exact, upper and lower case included. A page that matches no entry leaves the
    // selection where it was and is named by its title.
    for (int entry = 1; entry < entryCount; ++entry) {
        if (pagePath(entry) == candidate) {
            selectEntry(entry);
            // The entry's text without its number: "Help page: Where to Start".
            nameShownPage(QString::fromLatin1(indexEntries[entry].text).section(QLatin1Char(' '), 1));
            return;
        }
    }
    nameShownPage(Browser_Help->locationName());
}

void TFrm_Help::nameShownPage(const QString& name)
{
    Browser_Help->setAccessibleName(QStringLiteral("Help page: ") + name);
}

void TFrm_Help::Browser_HelpCommandStateChange(int command, bool enabled)
{
    if (command == platform::Browser::ForwardCommand)
        BitBtn_Forward->setEnabled(enabled);
    else if (command == platform::Browser::BackCommand)
        BitBtn_Back->setEnabled(enabled);
}

void TFrm_Help::BitBtn_BackClick()
{
    Browser_Help->backward();
}

void TFrm_Help::BitBtn_ForwardClick()
{
    Browser_Help->forward();
}

void TFrm_Help::BitBtn_PrintClick()
{
    Browser_Help->ExecWB(platform::Browser::Print, platform::Browser::PromptUser);
}

void TFrm_Help::selectEntry(int entry)
{
    // Signals stay blocked until the function returns. Without this, the new row would reach
    // entryChosen and open the page again, also right after the viewer has finished loading it.
    const QSignalBlocker programSide(Lst_index);
    Lst_index->setCurrentRow(entry);
}
