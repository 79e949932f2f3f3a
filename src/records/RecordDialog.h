#pragma once

#include "ledger/Ledger.h"

#include <QDialog>
#include <functional>

class QPushButton;

// The frame shared by the four record dialogs: fixed size with only a close box, centred on the
// main window, OK (Enter) runs the dialog's handler and then closes it whatever the handler
// decided, Cancel (Escape) closes it with no other effect. The caller sets the caption; one
// that contains "Add" means add mode.
class RecordDialog : public QDialog {
    Q_OBJECT
public:
    RecordDialog(QWidget* mainWindow, int clientWidth, int clientHeight);

    // The records the handler changes and the list it re-reads after each change.
    void attach(tarvo::Ledger& ledger, std::function<void()> reread);
    bool addMode() const { return windowTitle().contains(QStringLiteral("Add")); }

    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

protected:
    // The OK handler; errors it raises are shown in the error box.
    virtual void BitBtn1Click() = 0;
    void placeButtons(int okLeft, int cancelLeft, int top);
    // The fields in tab order; OK and Cancel follow them.
    void setTabChain(std::initializer_list<QWidget*> fields);
    // Runs a change of the records (which saves it), then re-reads the list of the changed
    // level; also when the change was not saved, since the records then equal the file again.
    void changeAndReread(const std::function<void()>& change);
    void showEvent(QShowEvent* event) override;

    tarvo::Ledger* m_ledger = nullptr;

private:
    std::function<void()> m_reread;
};
