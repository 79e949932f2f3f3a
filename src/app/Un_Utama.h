#pragma once

#include "MainLayout.h"
#include "OnFirstUse.h"
#include "ledger/LedgerInternals.h"

#include <QDate>
#include <QMainWindow>

class QAction;
class QButtonGroup;
class QComboBox;
class QFileSystemWatcher;
class QTimer;
class QFrame;
class QLabel;
class QPushButton;
class Tfrm_add_edit_user;
class Tfrm_add_edit_ccd;
class TFrm_Add_Edit_stat;
class TFrm_add_edit_trans;
class TFrm_About;
class Tfrm_report;
class TFrm_Help;
class TFrm_Import_Preview;
class TFrm_Find;
class TFrm_Chart;

namespace platform {
class StringGrid;
}

// The main window: owns the records (the ledger) for the life of the process and all selection
// state (the chosen user, card and statement, and which view the lower list shows). Its
// commands bind controls to the ledger and show what it returns; every command hands the
// ledger the place of its record, and no element is kept between commands.
class TFrm_Utama : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrm_Utama(QWidget* parent = nullptr);
    ~TFrm_Utama() override;

    // Lays out the lower list for the current view and binds the lower buttons to its commands.
    void Reset_Trans_Stat();
    void Reset_ccd();
    void Add_Stat();
    void Edt_stat();
    void Add_Trans();
    void Edit_Trans();
    void Create_xml();
    void Baca_User();
    void Baca_ccd();
    void baca_stat();
    void Baca_trans();
    void Del_Trans();
    void Del_Stat();
    // Ctrl+I and Ctrl+E, and the lower list's context menu: a card issuer's file into statement
    // stat_no through the preview, and that statement out as CSV. From the statements view the
    // chosen statement's transactions are shown first; without a statement a box says why not.
    void Import_Trans();
    void Export_Trans();
    void About();
    // Ctrl+F: the find window; Ctrl+G (also in the statements list's context menu): the chart
    // of the chosen card. Both are made when first asked for.
    void Find_Trans();
    void View_Chart();
    // Shows a place in the main window as the person would choose it: its user, card and
    // statement, and a transaction in the transactions view; the window comes to the front.
    void goTo(const tarvo::Place& place);
    void View_Report();
    void View_Help();
    // Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z: undo or redo the last change of this run, saved at
    // once; the lists are read again and show the record concerned where it still exists.
    // Nothing happens when there is nothing to undo or redo.
    void Undo_Change();
    void Redo_Change();
    // The database file changed on disk: when another program changed it (not a save of this
    // one), it is read again, the lists follow with the selection kept where it still exists, and
    // the person is told in a notice that does not take the keyboard. The undo history is gone.
    void Read_Changed_File();
    // Fills range_start and range_end with the period of statement stat_no.
    void get_range(QDate& start, QDate& end);

    // Event handlers of the controls.
    void lbl_add_userClick();
    void lbl_edit_userClick();
    void lbl_del_userClick();
    void cmb_user_nameSelect();
    void lbl_addClick();
    void lbl_editClick();
    void lbl_del1Click();
    void StrGrd_ccdClick();
    void lbl_statClick(QPushButton* clicked);
    void StrGrd_stat_transClick();
    void Cmb_statChange();

    // The windows of this one, each made when it is first used.
    OnFirstUse<Tfrm_add_edit_user> frm_add_edit_user;
    OnFirstUse<Tfrm_add_edit_ccd> frm_add_edit_ccd;
    OnFirstUse<TFrm_Add_Edit_stat> Frm_Add_Edit_stat;
    OnFirstUse<TFrm_add_edit_trans> Frm_add_edit_trans;
    OnFirstUse<TFrm_About> Frm_About;
    OnFirstUse<Tfrm_report> frm_report;
    OnFirstUse<TFrm_Help> Frm_Help;
    OnFirstUse<TFrm_Import_Preview> Frm_Import_Preview;
    // Made by their commands, which also attach them.
    TFrm_Find* Frm_Find = nullptr;
    TFrm_Chart* Frm_Chart = nullptr;

    // Controls, by their names.
    QFrame* Panel1;
    QLabel* Label1;
    QComboBox* cmb_user_name;
    QPushButton* lbl_add_user;
    QPushButton* lbl_edit_user;
    QPushButton* lbl_del_user;
    QFrame* Panel2;
    QLabel* lbl_ccd;
    platform::StringGrid* StrGrd_ccd;
    QPushButton* lbl_add;
    QPushButton* lbl_edit;
    QPushButton* lbl_del1;
    QPushButton* lbl_stat;
    QPushButton* lbl_trans;
    QFrame* Panel3;
    QLabel* lbl_stat1;
    QComboBox* Cmb_stat;
    platform::StringGrid* StrGrd_stat_trans;
    QPushButton* lbl_add1;
    QPushButton* lbl_edit1;
    QPushButton* lbl_del2;
    QFrame* Panel4;
    QPushButton* lbl_help;
    QPushButton* lbl_about;
    QPushButton* lbl_report;
    QPushButton* lbl_exit;
    QLabel* statusPanel[mainlayout::StatusPanels];
    QAction* act_import;
    QAction* act_export;
    // Undo and Redo with their keys, also in both lists' context menus, named there after the
    // change they take back or bring again.
    QAction* act_undo;
    QAction* act_redo;
    QAction* act_find;
    QAction* act_chart;

    // Selection state.
    bool stat_view = true;
    int stat_no = 1;
    QDate range_start;
    QDate range_end;

    tarvo::Ledger& records() { return ledger; }
    // The document behind the records, for tests that put memory out of step with the file.
    tarvo::Database& database() { return tarvo::LedgerInternals::database(ledger); }
    // The start-up takes the database file from readAhead (which must outlive the window's
    // first showing) instead of reading it itself.
    void takeFileFrom(tarvo::ReadAhead& readAhead) { m_readAhead = &readAhead; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayout();
    void buildTransferCommands();
    // A file dropped on the transactions list: imported as by Import_Trans, when the list shows
    // a statement's transactions; several files are refused with a box that says so.
    bool canImportDropped() const;
    void Import_Dropped(const QStringList& paths);
    // Reads the file in the background, then the preview and the import into statement stat_no.
    void importFile(const QString& path);
    // Shows the transactions of the chosen statement for an import or export, or says why
    // there is none (false).
    bool chooseStatementFor(const QString& purpose);
    // The context menus of the two lists.
    void buildListMenus();
    void showListMenu(platform::StringGrid* list, const QPoint& at);
    // Names the Undo and Redo entries after the changes they concern, enabled exactly when
    // there is one.
    void nameHistoryEntries();
    void buildViewCommands();
    // A card is chosen: there is a chart to show.
    bool chartPossible() const;
    void giveButtonKeys();
    void giveHistoryKeys();
    void replayChange(bool back);
    // Lists no users: the lists empty, the buttons that need a record disabled.
    void showNoUsers();
    // Watches the database file (and its folder, where a sync client renames a new file over it).
    void watchDatabaseFile();
    void rewatch();
    // Names once the copies a sync client left beside the database when both sides changed it.
    void pointOutConflictCopies();
    // Reads the lists afresh and walks the selection down to a place, as far as it exists; a
    // statement is shown in the statements list, a transaction (or where one was) in the
    // transactions list.
    void showPlace(const tarvo::Place& place);
    // The deepest record the selection names.
    tarvo::Place selectionPlace() const;
    void FormShow();
    void FormResize();
    using Command = void (TFrm_Utama::*)();
    // lbl_add1, lbl_edit1 and lbl_del2 start the commands of the current view.
    void bindLowerButtons(Command add, Command edit, Command del);
    void runLowerButton(int button);
    void setStatusPanel(int panel, const QString& text);
    // Sets the caption of a list, which also names the lists.
    void setListCaption(QLabel* caption, const QString& text);

    // The places of the current selection.
    tarvo::Place userPlace() const;
    tarvo::Place cardPlace() const;
    tarvo::Place statementPlace() const; // statement stat_no of the chosen card
    tarvo::Place lowerRowPlace() const;  // the record in the lower list's current row

    tarvo::Ledger ledger;
    bool m_shown = false;
    tarvo::ReadAhead* m_readAhead = nullptr; // given up by the start-up
    Command m_lowerCommands[3] = {};
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_settle = nullptr;
};
