/*
 * Builds the main window and keeps its layout, keys, status bar and lists in step with the
 * records. Construction only creates and binds controls; the database is opened at the first
 * showing, when FormShow lays out empty lists, opens the ledger and reads the users. From then on
 * the selection lives in the user drop-down's index, the card grid's current row and stat_no,
 * which the place functions turn into a path for the ledger. The flag stat_view chooses what the
 * lower grid shows, and with it the columns, the caption and the commands behind the lower
 * buttons.
 */
#include "Un_Utama.h"

#include "chart/Un_Chart.h"
#include "find/Un_Find.h"
#include "import/Un_Import_Preview.h"
#include "info/Un_About.h"
#include "info/Un_Help.h"
#include "ledger/ListColumns.h"
#include "platform/AccessibleName.h"
#include "platform/ButtonKey.h"
#include "platform/DropDown.h"
#include "platform/Guard.h"
#include "platform/ProgramFolder.h"
#include "platform/PlainToolTip.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"
#include "platform/Widgets.h"
#include "records/Un_Add_Edit_User.h"
#include "records/Un_add_edit_ccd.h"
#include "records/Un_add_edit_stat.h"
#include "records/Un_add_edit_trans.h"
#include "report/Un_Report.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <utility>

using platform::guarded;
using platform::makeButton;
using platform::onEvent;
using platform::timesFont;

namespace {

using namespace mainlayout;

// The buttons take no keyboard focus, so a list also answers Insert, Enter and Delete with the
// Add, Edit and Delete buttons beside it.
void bindListKeys(platform::StringGrid* list, QPushButton* add, QPushButton* edit, QPushButton* del)
{
    // Any editing key other than Insert and Delete counts as Edit. Going through click() keeps the
    // keys in step with the buttons: a disabled button ignores it, so a key cannot start a command
    // its button refuses.
    QObject::connect(list, &platform::StringGrid::editingKey, list, [=](int key) {
        QPushButton* button = key == Qt::Key_Insert ? add : key == Qt::Key_Delete ? del : edit;
        button->click();
    });
}

QLabel* makeCaption(QWidget* parent, const QString& text, int left, int top)
{
    // adjustSize has to follow setFont, because it measures the text in the font set at that
    // moment.
    QLabel* label = platform::makeLabel(parent, text, left, top);
    label->setFont(timesFont(19, true));
    label->adjustSize();
    return label;
}

// The makers of the main window's windows, which it owns.
template <typename Window>
std::function<Window*()> ownedWindow(TFrm_Utama* main)
{
    // Only the pointer is captured. The makers are created in the initializer list of main, so
    // nothing of main may be used before a maker is called.
    return [main] { return new Window(main); };
}

// A record dialog changes the records and then re-reads the list of its level.
template <typename Dialog>
std::function<Dialog*()> recordDialog(TFrm_Utama* main, void (TFrm_Utama::*reread)())
{
    // records() is asked for when the dialog is made, not when the maker is: ledger is declared
    // after the dialog members and does not exist yet while they are initialized.
    return [main, reread] {
        auto* dialog = new Dialog(main);
        dialog->attach(main->records(), [main, reread] { (main->*reread)(); });
        return dialog;
    };
}

} // namespace

TFrm_Utama::TFrm_Utama(QWidget* parent)
    : QMainWindow(parent),
      frm_add_edit_user(recordDialog<Tfrm_add_edit_user>(this, &TFrm_Utama::Baca_User)),
      frm_add_edit_ccd(recordDialog<Tfrm_add_edit_ccd>(this, &TFrm_Utama::Baca_ccd)),
      Frm_Add_Edit_stat(recordDialog<TFrm_Add_Edit_stat>(this, &TFrm_Utama::baca_stat)),
      Frm_add_edit_trans(recordDialog<TFrm_add_edit_trans>(this, &TFrm_Utama::Baca_trans)),
      Frm_About(ownedWindow<TFrm_About>(this)),
      frm_report(ownedWindow<Tfrm_report>(this)),
      Frm_Help(ownedWindow<TFrm_Help>(this)),
      Frm_Import_Preview(ownedWindow<TFrm_Import_Preview>(this))
{
    buildLayout();
}

// The controls are children of this window, so Qt's base class deletes them after the members,
// ledger among them, are gone. Nothing that runs while a control is destroyed may use the records.
TFrm_Utama::~TFrm_Utama() = default;

// Creates every control at its place for a client area of clientWidth by clientHeight; resizeEvent
// later shifts them from those same constants. The controls come first, then the connections, then
// the keys and menus, since each later step uses pointers set by the earlier ones.
void TFrm_Utama::buildLayout()
{
    setWindowTitle(QStringLiteral("Tarvo"));
    setFont(timesFont(16, true));
    // The minimum is the design size, so resizing by hand can only give the lists more room than
    // they were laid out for.
    setMinimumSize(clientWidth, clientHeight);
    resize(clientWidth, clientHeight);

    auto* client = new QWidget(this);
    setCentralWidget(client);

    Panel1 = platform::makePanel(client);
    Label1 = platform::makeLabel(Panel1, QStringLiteral("User Name"), 8, 8);
    cmb_user_name = new platform::DropDown(Panel1);
    cmb_user_name->setGeometry(112, 4, 201, 27);
    cmb_user_name->setCursor(Qt::PointingHandCursor);
    platform::nameAfter(cmb_user_name, Label1);
    lbl_add_user = makeButton(Panel1, QStringLiteral("Add User"), 338, 6, 112, 25, QStyle::SP_FileDialogNewFolder);
    lbl_edit_user = makeButton(Panel1, QStringLiteral("Edit User"), 460, 6, 112, 25, QStyle::SP_FileDialogDetailedView);
    lbl_del_user = makeButton(Panel1, QStringLiteral("Delete User"), 585, 6, 112, 25, QStyle::SP_TrashIcon);

    Panel2 = platform::makePanel(client);
    lbl_ccd = makeCaption(Panel2, QStringLiteral("Credit Card List"), 8, 16);
    StrGrd_ccd = new platform::StringGrid(Panel2);
    StrGrd_ccd->setFont(platform::gridFont());
    lbl_add = makeButton(Panel2, QStringLiteral("Add"), listButtonsLeft, cardButtonTops[0], 80, 25, QStyle::SP_FileDialogNewFolder);
    lbl_edit = makeButton(Panel2, QStringLiteral("Edit"), listButtonsLeft, cardButtonTops[1], 80, 25, QStyle::SP_FileDialogDetailedView);
    lbl_del1 = makeButton(Panel2, QStringLiteral("Delete"), listButtonsLeft, cardButtonTops[2], 80, 25, QStyle::SP_TrashIcon);
    lbl_stat = makeButton(Panel2, QStringLiteral("Statements List"), 257, 184, 140, 25);
    lbl_trans = makeButton(Panel2, QStringLiteral("Transactions List"), 396, 184, 140, 25);
    for (QPushButton* b : {lbl_stat, lbl_trans})
        b->setCheckable(true);
    // Agrees with stat_view, which starts as true. In the exclusive group below, a click on the
    // checked button leaves it checked, so one of the two views is always marked.
    lbl_stat->setChecked(true);
    auto* viewSwitch = new QButtonGroup(this);
    viewSwitch->setExclusive(true);
    viewSwitch->addButton(lbl_stat);
    viewSwitch->addButton(lbl_trans);

    Panel3 = platform::makePanel(client);
    lbl_stat1 = makeCaption(Panel3, QStringLiteral("Statements List"), 8, 12);
    Cmb_stat = new platform::DropDown(Panel3);
    Cmb_stat->setGeometry(112, 10, 321, 27);
    Cmb_stat->setFont(timesFont(16));
    Cmb_stat->setCursor(Qt::PointingHandCursor);
    StrGrd_stat_trans = new platform::StringGrid(Panel3);
    StrGrd_stat_trans->setFont(platform::gridFont());
    lbl_add1 = makeButton(Panel3, QStringLiteral("Add"), listButtonsLeft, lowerButtonTops[0], 80, 25, QStyle::SP_FileDialogNewFolder);
    lbl_edit1 = makeButton(Panel3, QStringLiteral("Edit"), listButtonsLeft, lowerButtonTops[1], 80, 25, QStyle::SP_FileDialogDetailedView);
    lbl_del2 = makeButton(Panel3, QStringLiteral("Delete"), listButtonsLeft, lowerButtonTops[2], 80, 25, QStyle::SP_TrashIcon);

    Panel4 = platform::makePanel(client);
    lbl_help = makeButton(Panel4, QStringLiteral("Help"), 33, 8, 80, 25, QStyle::SP_DialogHelpButton);
    lbl_about = makeButton(Panel4, QStringLiteral("About"), 137, 8, 80, 25, QStyle::SP_MessageBoxInformation);
    lbl_report = makeButton(Panel4, QStringLiteral("Report"), reportButtonLeft, 8, 89, 25, QStyle::SP_FileDialogContentsView);
    lbl_exit = makeButton(Panel4, QStringLiteral("Exit"), exitButtonLeft, 8, 80, 25, QStyle::SP_DialogCloseButton);

    QStatusBar* bar = statusBar();
    bar->setFixedHeight(statusHeight);
    // The window keeps its size: no grip to pull at.
    bar->setSizeGripEnabled(false);
    const int widths[StatusPanels] = {60, 150, 95, 150, 65, 150};
    const QString fixedTexts[StatusPanels] = {QStringLiteral("User Name :"), {}, QStringLiteral("Credit Card Name :"),
                                              {}, QStringLiteral("Statements :"), {}};
    // The panels lie side by side from the bar's left edge; the bar's own layout would put
    // margins and spacing between them.
    int left = 0;
    // Even panels hold fixed titles and odd ones the changing values, which get the sunken frame.
    // With these widths the panels start at 0, 60, 210, 305, 455 and 520, and the last one ends at
    // 670.
    for (int i = 0; i < StatusPanels; ++i) {
        statusPanel[i] = platform::makePlainLabel(bar, fixedTexts[i]);
        statusPanel[i]->setGeometry(left, 0, widths[i], statusHeight);
        statusPanel[i]->setFont(timesFont(11));
        if (i % 2 == 1)
            statusPanel[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        left += widths[i];
    }

    onEvent(lbl_add_user, &QPushButton::clicked, this, &TFrm_Utama::lbl_add_userClick);
    onEvent(lbl_edit_user, &QPushButton::clicked, this, &TFrm_Utama::lbl_edit_userClick);
    onEvent(lbl_del_user, &QPushButton::clicked, this, &TFrm_Utama::lbl_del_userClick);
    // activated comes only from a choice made by the person, not from clear, addItem or
    // setCurrentIndex. Code that changes the index itself must therefore re-read the cards itself.
    onEvent(cmb_user_name, &QComboBox::activated, this, &TFrm_Utama::cmb_user_nameSelect);
    onEvent(lbl_add, &QPushButton::clicked, this, &TFrm_Utama::lbl_addClick);
    onEvent(lbl_edit, &QPushButton::clicked, this, &TFrm_Utama::lbl_editClick);
    onEvent(lbl_del1, &QPushButton::clicked, this, &TFrm_Utama::lbl_del1Click);
    onEvent(StrGrd_ccd, &platform::StringGrid::rowPicked, this, &TFrm_Utama::StrGrd_ccdClick);
    for (QPushButton* b : {lbl_stat, lbl_trans})
        connect(b, &QPushButton::clicked, this, [this, b] { guarded(this, [&] { lbl_statClick(b); }); });
    onEvent(StrGrd_stat_trans, &platform::StringGrid::rowPicked, this, &TFrm_Utama::StrGrd_stat_transClick);
    onEvent(Cmb_stat, &QComboBox::activated, this, &TFrm_Utama::Cmb_statChange);
    // The lower buttons start whichever commands the current view bound to them.
    const QPushButton* lower[3] = {lbl_add1, lbl_edit1, lbl_del2};
    for (int i = 0; i < 3; ++i)
        connect(lower[i], &QPushButton::clicked, this, [this, i] { guarded(this, [this, i] { runLowerButton(i); }); });
    onEvent(lbl_report, &QPushButton::clicked, this, &TFrm_Utama::View_Report);
    onEvent(lbl_help, &QPushButton::clicked, this, &TFrm_Utama::View_Help);
    onEvent(lbl_about, &QPushButton::clicked, this, &TFrm_Utama::About);
    connect(lbl_exit, &QPushButton::clicked, this, &QWidget::close);

    bindListKeys(StrGrd_ccd, lbl_add, lbl_edit, lbl_del1);
    bindListKeys(StrGrd_stat_trans, lbl_add1, lbl_edit1, lbl_del2);
    // The caption keeps its text; the call is made for its side effect of giving both grids their
    // accessible names, so both grids and lbl_ccd must exist by now.
    setListCaption(lbl_stat1, lbl_stat1->text());
    giveButtonKeys();
    giveHistoryKeys();
    // Until this call the three commands are null member pointers, which must not be called. The
    // choice fits the statements view the window starts in; Reset_Trans_Stat binds them anew for
    // each view.
    bindLowerButtons(&TFrm_Utama::Add_Stat, &TFrm_Utama::Edt_stat, &TFrm_Utama::Del_Stat);
    buildTransferCommands();
    buildListMenus();
    buildViewCommands();
}

void TFrm_Utama::giveButtonKeys()
{
    // N adds, O opens the chosen record to edit it, D deletes; Ctrl works on the lower list,
    // Ctrl+Shift on the card list and Alt on the users.
    using platform::giveKey;
    giveKey(lbl_add_user, Qt::ALT | Qt::Key_N);
    giveKey(lbl_edit_user, Qt::ALT | Qt::Key_O);
    giveKey(lbl_del_user, Qt::ALT | Qt::Key_D);
    giveKey(lbl_add, Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    giveKey(lbl_edit, Qt::CTRL | Qt::SHIFT | Qt::Key_O);
    giveKey(lbl_del1, Qt::CTRL | Qt::SHIFT | Qt::Key_D);
    giveKey(lbl_add1, Qt::CTRL | Qt::Key_N);
    giveKey(lbl_edit1, Qt::CTRL | Qt::Key_O);
    giveKey(lbl_del2, Qt::CTRL | Qt::Key_D);
    giveKey(lbl_stat, Qt::CTRL | Qt::Key_1);
    giveKey(lbl_trans, Qt::CTRL | Qt::Key_2);
    giveKey(lbl_help, Qt::Key_F1);
    giveKey(lbl_about, Qt::SHIFT | Qt::Key_F1);
    giveKey(lbl_report, Qt::CTRL | Qt::Key_R);
    giveKey(lbl_exit, Qt::CTRL | Qt::Key_Q);
}

// Show events also come when a hidden or minimized window returns, so m_shown lets the centring
// and the start-up run once. It is set before FormShow, because a message box there runs an event
// loop in which another show event could arrive.
void TFrm_Utama::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // The window's own centre is taken off the centre of the free screen area. For a free area of
    // 1920 by 1040 at the origin and a window of 800 by 600, that is (959, 519) less (399, 299),
    // so the window moves to (560, 220).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    guarded(this, [this] { FormShow(); });
}

// The lists are laid out before the database is opened, so a failed open still leaves a window
// with proper empty lists. An exception from Create_xml ends the start-up there: no users are read
// and the file is not watched. stat_view is set first because Reset_Trans_Stat reads it.
void TFrm_Utama::FormShow()
{
    stat_view = true;
    stat_no = 1;
    // Amounts and dates never follow the person's regional settings.
    QLocale::setDefault(QLocale::c());
    Reset_Trans_Stat();
    Reset_ccd();
    Create_xml();
    Baca_User();
    pointOutConflictCopies();
    // After the first paint: watching costs the start nothing.
    QTimer::singleShot(0, this, [this] { platform::guarded(this, [this] { watchDatabaseFile(); }); });
}

// Events still waiting are handled while the ledger is open, and only then is it closed. ifMade
// yields null for a window that was never used, so closing does not create one just to close it;
// the find and chart pointers are null until their commands run. The close is accepted in every
// case.
void TFrm_Utama::closeEvent(QCloseEvent* event)
{
    QCoreApplication::processEvents();
    // Every change was saved when it was made; closing writes nothing.
    ledger.close();
    // The help window and the about box go with the main window, so the process ends.
    for (QWidget* window : std::initializer_list<QWidget*>{Frm_Help.ifMade(), Frm_About.ifMade(), Frm_Find, Frm_Chart})
        if (window)
            window->close();
    event->accept();
    QMainWindow::closeEvent(event);
}

// Panels 1, 2 and 4 keep their heights, and Panel3 takes what remains between lowerPanelTop and
// the button row. The lower grid's height is read from Panel3, so the panels must be placed before
// the grids.
void TFrm_Utama::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    const QWidget* client = centralWidget();
    const int w = client->width();
    const int h = client->height();
    Panel1->setGeometry(0, 0, w, userPanelHeight);
    Panel2->setGeometry(0, cardPanelTop, w, cardPanelHeight);
    // The height is held at zero when the client area is too low for all the panels, since the
    // difference would be negative.
    Panel3->setGeometry(0, lowerPanelTop, w, std::max(0, h - lowerPanelTop - buttonPanelHeight));
    Panel4->setGeometry(0, h - buttonPanelHeight, w, buttonPanelHeight);

    // Whatever the window gained in width goes to the lists; the buttons move with the edge.
    const int grown = w - clientWidth;
    const int listLeft = 2;
    StrGrd_ccd->setGeometry(listLeft, cardListTop, listWidth + grown, cardListHeight);
    StrGrd_stat_trans->setGeometry(listLeft, lowerListTop, listWidth + grown,
                                   Panel3->height() - lowerListTop - lowerListBottomMargin);
    QPushButton* cardButtons[3] = {lbl_add, lbl_edit, lbl_del1};
    QPushButton* lowerButtons[3] = {lbl_add1, lbl_edit1, lbl_del2};
    // Positions are worked out from the design constants and not from where a button stands now,
    // so repeated resizes do not add up. A client 100 pixels wider than clientWidth puts each of
    // these buttons 100 pixels right of its design place.
    for (int i = 0; i < 3; ++i) {
        cardButtons[i]->move(listButtonsLeft + grown, cardButtonTops[i]);
        lowerButtons[i]->move(listButtonsLeft + grown, lowerButtonTops[i]);
    }
    lbl_report->move(reportButtonLeft + grown, lbl_report->y());
    lbl_exit->move(exitButtonLeft + grown, lbl_exit->y());
    FormResize();
}

// Centres the two view buttons as one block. In a panel 800 wide with buttons of 140, the first
// goes to (800 - 280) / 2 = 260 and the second to 400. The second takes its place from the first,
// so the order of the moves matters.
void TFrm_Utama::FormResize()
{
    lbl_stat->move((Panel2->width() - lbl_stat->width() - lbl_trans->width()) / 2, lbl_stat->y());
    lbl_trans->move(lbl_stat->x() + lbl_stat->width(), lbl_trans->y());
}

void TFrm_Utama::bindLowerButtons(Command add, Command edit, Command del)
{
    m_lowerCommands[0] = add;
    m_lowerCommands[1] = edit;
    m_lowerCommands[2] = del;
}

// button is 0 for Add, 1 for Edit and 2 for Delete, and is not checked. The command is looked up
// at the click, so a change of view needs no new connections.
void TFrm_Utama::runLowerButton(int button)
{
    (this->*m_lowerCommands[button])();
}

void TFrm_Utama::setStatusPanel(int panel, const QString& text)
{
    // A text too long for its panel is there whole for the pointer and for a screen reader.
    statusPanel[panel]->setText(text);
    statusPanel[panel]->setToolTip(platform::plainToolTip(text));
    statusPanel[panel]->setAccessibleName(text);
    // The statement drop-down shows the same text, as cut as the panel.
    if (panel == StatementPanel) {
        // An empty text leaves the drop-down with the bare name of its label, so that no loose
        // colon is read out.
        const QString name = platform::nameFromLabel(statusPanel[StatementLabel]->text());
        Cmb_stat->setToolTip(platform::plainToolTip(text));
        Cmb_stat->setAccessibleName(text.isEmpty() ? name : name + QStringLiteral(": ") + text);
    }
}

// Names both grids whichever caption was passed. It reads stat_view, so the lower list's name is
// right only if the flag was set before the call.
void TFrm_Utama::setListCaption(QLabel* caption, const QString& text)
{
    caption->setText(text);
    caption->adjustSize();
    // The lists are named after their captions, which show stored names; in the transactions
    // view the lower list's caption names the statement drop-down.
    StrGrd_ccd->setAccessibleName(lbl_ccd->text());
    StrGrd_stat_trans->setAccessibleName(stat_view ? lbl_stat1->text() : QStringLiteral("Transactions List"));
}

// The empty list has two rows: the headings in row 0 and one blank row.
void TFrm_Utama::Reset_ccd()
{
    StrGrd_ccd->clearCells();
    StrGrd_ccd->setRowCount(2);
    StrGrd_ccd->setColumns(tarvo::cardColumns(), {330, 330});
}

// Follows stat_view as it stands, so a caller switching views must set the flag first to get the
// new layout. Columns, drop-down, caption and button commands change together here; if one were
// left out, the lower buttons could act on another kind of record than the one listed.
void TFrm_Utama::Reset_Trans_Stat()
{
    StrGrd_stat_trans->clearCells();
    StrGrd_stat_trans->setRowCount(2);
    if (stat_view) {
        StrGrd_stat_trans->setColumns(tarvo::statementColumns(), {60, 60, 40, 100, 100, 110, 100, 90});
        Cmb_stat->hide();
        setListCaption(lbl_stat1, QStringLiteral("Statements List"));
        bindLowerButtons(&TFrm_Utama::Add_Stat, &TFrm_Utama::Edt_stat, &TFrm_Utama::Del_Stat);
    } else {
        StrGrd_stat_trans->setColumns({QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Charge"),
                                       QStringLiteral("Credit")},
                                      {100, 300, 100, 100});
        Cmb_stat->show();
        setListCaption(lbl_stat1, QStringLiteral("Statements :"));
        bindLowerButtons(&TFrm_Utama::Add_Trans, &TFrm_Utama::Edit_Trans, &TFrm_Utama::Del_Trans);
    }
}

// The button group has already checked the button after a real click; setChecked makes a call from
// code end in the same state.
void TFrm_Utama::lbl_statClick(QPushButton* clicked)
{
    Reset_Trans_Stat();
    if (clicked == lbl_stat) {
        stat_view = true;
        lbl_stat->setChecked(true);
        baca_stat();
        // Selecting the statement whose transactions were shown counts as a click on its row.
        StrGrd_stat_trans->setCurrentRow(stat_no);
    } else {
        stat_view = false;
        lbl_trans->setChecked(true);
        Baca_trans();
    }
}

// std::exchange clears m_readAhead as it hands it over, so the read-ahead is used for one open
// only and a further call would read the file itself.
void TFrm_Utama::Create_xml()
{
    // Without a database file, refused writes are the open's own error, shown by the guard.
    const QString backupError = ledger.open(platform::programFolder(), std::exchange(m_readAhead, nullptr));
    // A refusal set before the start, as when the file could not be locked, is shown only now that
    // the open has succeeded. The program then goes on with the records on view.
    if (!ledger.writeRefusal().isEmpty())
        platform::prompts().error(this, platform::errorBoxText(ledger.writeRefusal()));
    // The database was opened and saved all the same, so the start goes on.
    if (!backupError.isEmpty())
        platform::prompts().error(this, platform::errorBoxText(backupError));
}

// A place is a path of indexes counted from 0: user, card, statement, transaction. With no user
// chosen the index is -1, so a place can name a record that does not exist.
tarvo::Place TFrm_Utama::userPlace() const
{
    return tarvo::Place{}.child(cmb_user_name->currentIndex());
}

// One is taken off for the heading row: grid row 1 is card 0.
tarvo::Place TFrm_Utama::cardPlace() const
{
    return userPlace().child(StrGrd_ccd->currentRow() - 1);
}

// stat_no counts from 1 and the path from 0. The second user, card row 3 and stat_no 5 give the
// path 1, 2, 4.
tarvo::Place TFrm_Utama::statementPlace() const
{
    return cardPlace().child(stat_no - 1);
}

// For user 0 and card 1, row 2 is the path 0, 1, 1 in the statements view; in the transactions
// view with stat_no 3 it is 0, 1, 2, 1. In an empty list the blank row still gives index 0, which
// no record may have.
tarvo::Place TFrm_Utama::lowerRowPlace() const
{
    const int row = StrGrd_stat_trans->currentRow();
    return (stat_view ? cardPlace() : statementPlace()).child(row - 1);
}

void TFrm_Utama::About()
{
    Frm_About->showOrRaise();
}

void TFrm_Utama::View_Help()
{
    Frm_Help->setDatabaseFile(ledger.file());
    Frm_Help->showOrRaise();
}

// In the statements view the report opens at the statement in the current row; in the transactions
// view that row is a transaction, so stat_no decides. The user's element is fetched anew for each
// report, and both fields must be set before the modal call.
void TFrm_Utama::View_Report()
{
    const tarvo::Place statement = stat_view ? lowerRowPlace() : statementPlace();
    frm_report->user_node = ledger.userElement(userPlace());
    frm_report->page_no = ledger.reportPage(statement);
    platform::prompts().execModal(*frm_report);
}
