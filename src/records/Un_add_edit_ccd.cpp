/*
 * Takes the name and provider of a card and stores them when OK is pressed. Saving, adding and
 * editing all run inside one changeAndReread call, so the list is handled the same way in each
 * case. The place in ccd_node is where the change is made.
 */
#include "Un_add_edit_ccd.h"

#include "platform/AccessibleName.h"
#include "platform/TextBox.h"
#include "platform/Widgets.h"

#include <QLabel>
#include <QLineEdit>

Tfrm_add_edit_ccd::Tfrm_add_edit_ccd(QWidget* mainWindow) : RecordDialog(mainWindow, 344, 182)
{
    Label1 = platform::makeLabel(this, QStringLiteral("Credit Card Account Name : "), 16, 16);
    edt_ccd_name = new platform::TextBox(this);
    edt_ccd_name->setGeometry(16, 40, 313, 27);
    platform::nameAfter(edt_ccd_name, Label1);
    Label2 = platform::makeLabel(this, QStringLiteral("Credit Card Provider Name :"), 16, 80);
    edt_ccd_provider = new platform::TextBox(this);
    edt_ccd_provider->setGeometry(16, 104, 313, 27);
    platform::nameAfter(edt_ccd_provider, Label2);
    placeButtons(16, 112, 144);
    setTabChain({edt_ccd_name, edt_ccd_provider});
}

void Tfrm_add_edit_ccd::showEvent(QShowEvent* event)
{
    edt_ccd_name->setFocus();
    RecordDialog::showEvent(event);
}

void Tfrm_add_edit_ccd::BitBtn1Click()
{
    const QString name = edt_ccd_name->text();
    // Without a name nothing changes; the file is written all the same.
    changeAndReread([&] {
        const tarvo::Record card = tarvo::cardRecord(name, edt_ccd_provider->text());
        // This test comes before the mode is looked at, so it covers adding and editing alike; a
        // provider typed without a name is dropped.
        if (name.isEmpty())
            m_ledger->save();
        else if (addMode())
            ccd_node = m_ledger->add(ccd_node, card);
        else
            m_ledger->edit(ccd_node, card);
    });
}
