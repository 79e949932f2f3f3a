#pragma once

#include "HelpBrowser.h"

#include "InfoWindow.h"

class QFrame;
class QListWidget;
class QPushButton;


// The help window: an index of the six help pages beside a page viewer, with Back, Forward and
// Print. Not modal; closing it only hides it.
class TFrm_Help : public info::InfoWindow {
    Q_OBJECT
public:
    explicit TFrm_Help(QWidget* mainWindow);
    // The database file that the page "Where to Start" names, from its next showing on.
    void setDatabaseFile(const QString& path);

    QFrame* Panel1;
    QPushButton* BitBtn_Back;
    QPushButton* BitBtn_Forward;
    QPushButton* BitBtn_Print;
    QPushButton* BitBtn4; // Close
    QFrame* Panel2;
    QListWidget* Lst_index;
    QFrame* Panel3;
    info::HelpBrowser* Browser_Help;

protected:
    // Shows the welcome page; a window brought to the front keeps its page.
    void FormShow() override;
    // Turns presses and releases on the index into clicks.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The help page of an entry of the index, in the program folder.
    QString pagePath(int entry) const;
    // The folder of the program file ending with "/", taken each time the window is shown.
    QString program_folder;

    void Lst_indexClick();
    void Browser_HelpNavigateComplete2();
    void Browser_HelpCommandStateChange(int command, bool enabled);
    void BitBtn_BackClick();
    void BitBtn_ForwardClick();
    void BitBtn_PrintClick();

    // Selects an index entry from the program's side: no navigation follows.
    void selectEntry(int entry);
    // Names the page shown for assistive technology.
    void nameShownPage(const QString& name);
    // The entry chosen by the keyboard, or by a mouse click once the button is released.
    void entryChosen();

    // A mouse button went down on an index entry and is not released yet.
    bool m_clicking = false;
};
