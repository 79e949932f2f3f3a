#include "Un_Add_Edit_User.h"

#include "platform/AccessibleName.h"
#include "platform/Prompts.h"
#include "platform/TextBox.h"
#include "platform/Widgets.h"

#include <QLabel>
#include <QLineEdit>

Tfrm_add_edit_user::Tfrm_add_edit_user(QWidget* mainWindow) : RecordDialog(mainWindow, 256, 104)
{
    Label1 = platform::makeLabel(this, QStringLiteral("User Name :"), 8, 8);
    edt_name = new platform::TextBox(this);
    edt_name->setGeometry(8, 37, 241, 27);
    platform::nameAfter(edt_name, Label1);
    placeButtons(8, 104, 72);
    setTabChain({edt_name});
}

void Tfrm_add_edit_user::showEvent(QShowEvent* event)
{
    edt_name->setFocus();
    RecordDialog::showEvent(event);
}

void Tfrm_add_edit_user::BitBtn1Click()
{
    const QString name = edt_name->text();
    if (addMode()) {
        if (name.isEmpty())
            return;
        // The user list shows the user table, so the names listed are the names in the ledger.
        if (m_ledger->userNameTaken(name)) {
            platform::prompts().information(this, QStringLiteral("User Name \"%1\", already exist !!!").arg(name));
            return;
        }
        changeAndReread([&] { target_node = m_ledger->add(target_node, tarvo::userRecord(name)); });
        return;
    }
    // An empty name leaves the user as it was; the file is written all the same.
    changeAndReread([&] {
        if (name.isEmpty())
            m_ledger->save();
        else
            m_ledger->edit(target_node, tarvo::userRecord(name));
    });
}
