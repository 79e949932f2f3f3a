// Users and credit card accounts: the lists, the dialogs, the refusals and the empty states.
#include "MainFixture.h"
#include "platform/StringGrid.h"
#include "records/Un_Add_Edit_User.h"
#include "records/Un_add_edit_ccd.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using tarvo::Node;

namespace {

// Works the user and card commands through the main window's buttons and dialogs and compares the
// lists, the status bar and the message boxes with the saved file. What a dialog is to receive,
// and the answers to questions, are queued before the click that needs them. The users below
// follow the sample's own user at index 0: Bea, with one card and one statement, is at index 1 and
// Cal, without cards, at index 2. Tests that pass no XML have the sample's one user with two
// cards.
const QByteArray twoUsers = "<Database><User_Table><User User_Name=\"Bea\"><ccd Ccd_Name=\"Visa\" Ccd_Provider=\"Bank\">"
                            "<Statements Start_Date=\"01/01/2020\" End_Date=\"01/31/2020\" Year=\"2020\" Opening_Balance=\"0.00\"/>"
                            "</ccd></User><User User_Name=\"Cal\"/></User_Table></Database>";

QStringList users(const TFrm_Utama& w)
{
    QStringList names;
    for (int i = 0; i < w.cmb_user_name->count(); ++i)
        names << w.cmb_user_name->itemText(i);
    return names;
}

// Takes the names from the saved document and not from the window, so comparing the result with
// users() catches a change that is shown but not saved. The document stays in a local while its
// nodes are in use.
QStringList savedUsers(const MainFixture& f)
{
    const auto doc = f.saved();
    QStringList names;
    for (Node u : doc->root().child(0).children())
        names << u.attr("User_Name");
    return names;
}

// This only queues the function; the name is entered when the next click opens the user dialog, so
// the call must come before that click. The name is captured by value because the function runs
// after this one has returned.
void typeName(MainFixture& f, const QString& name)
{
    f.nextDialogOk<Tfrm_add_edit_user>([name](Tfrm_add_edit_user& d) { d.edt_name->setText(name); });
}

// Qt emits activated for a pick by the user but not for setCurrentIndex. Without the emit the
// combo box would change while the lists below it stayed with the old user.
void pickUser(TFrm_Utama& w, int index)
{
    w.cmb_user_name->setCurrentIndex(index);
    emit w.cmb_user_name->activated(index);
}

} // namespace

class TestUsersCards : public QObject {
    Q_OBJECT
private slots:
    // The name holds quotes, an ampersand, angle brackets and letters beyond ASCII, which have to
    // come through both the XML file and the widgets unchanged. As the fourth user it gets index
    // 3.
    void addUserIsSavedAndChosen()
    {
        MainFixture f(twoUsers);
        TFrm_Utama& w = *f.window;
        const QString name = QStringLiteral("Zoë \"Ångström\" & <Co> 山田");
        typeName(f, name);
        f.click(w.lbl_add_user);
        QCOMPARE(users(w), (QStringList{"Mrs A Citizen", "Bea", "Cal", name}));
        QCOMPARE(w.cmb_user_name->currentIndex(), 3);
        QCOMPARE(w.statusPanel[1]->text(), name);
        QCOMPARE(savedUsers(f), users(w));
        // A user without cards: one empty row, only Add enabled below the user panel.
        QCOMPARE(gridRows(w.StrGrd_ccd), QStringList{"|"});
        QVERIFY(w.lbl_add->isEnabled());
        QVERIFY(!w.lbl_edit->isEnabled() && !w.lbl_del1->isEnabled() && !w.lbl_add1->isEnabled());
        QVERIFY(!w.lbl_report->isEnabled());
        QCOMPARE(w.statusPanel[3]->text(), QString());
    }

    // Names are compared without regard to case, and the message repeats the name as typed. An
    // empty name is dropped without a message.
    void addUserRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("listed name") << "Bea" << QStringList{"information: User Name \"Bea\", already exist !!!"};
        QTest::newRow("other case") << "mrs a CITIZEN"
                                    << QStringList{"information: User Name \"mrs a CITIZEN\", already exist !!!"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void addUserRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, boxes);
        MainFixture f(twoUsers);
        const QByteArray before = f.fileBytes();
        typeName(f, name);
        f.click(f.window->lbl_add_user);
        QCOMPARE(f.prompts.takeBoxes(), boxes);
        QCOMPARE(f.fileBytes(), before);
        // A refused add also ends on the last user.
        QCOMPARE(f.window->cmb_user_name->currentText(), QStringLiteral("Cal"));
    }

    // A trailing blank makes a different name: it is trimmed neither for the comparison with "Bea"
    // nor for the file.
    void addUserWithTrailingBlankIsAccepted()
    {
        MainFixture f(twoUsers);
        typeName(f, QStringLiteral("Bea "));
        f.click(f.window->lbl_add_user);
        QCOMPARE(savedUsers(f).last(), QStringLiteral("Bea "));
    }

    // An add ends on the last user however it went: after Cancel, as after a refused name, the
    // window has moved from the first user to Cal.
    void cancelledAddChoosesTheLastUser()
    {
        MainFixture f(twoUsers);
        f.nextDialogCancel();
        f.click(f.window->lbl_add_user);
        QCOMPARE(f.window->cmb_user_name->currentText(), QStringLiteral("Cal"));
        QCOMPARE(f.window->lbl_ccd->text(), QStringLiteral("Cal - Credit Card List"));
    }

    // Unlike an add, an edit does not compare the name with the other users' and keeps the chosen
    // position. Two users named Cal can therefore exist, and only their place in the list tells
    // them apart.
    void editUserKeepsThePosition()
    {
        MainFixture f(twoUsers);
        TFrm_Utama& w = *f.window;
        pickUser(w, 1);
        QString shownName;
        f.nextDialogOk<Tfrm_add_edit_user>([&](Tfrm_add_edit_user& d) {
            shownName = d.edt_name->text();
            QCOMPARE(d.windowTitle(), QStringLiteral("Edit User"));
            d.edt_name->setText(QStringLiteral("Cal")); // another user's name is accepted
        });
        f.click(w.lbl_edit_user);
        QCOMPARE(shownName, QStringLiteral("Bea"));
        QCOMPARE(savedUsers(f), (QStringList{"Mrs A Citizen", "Cal", "Cal"}));
        QCOMPARE(w.cmb_user_name->currentIndex(), 1);
        QCOMPARE(gridRows(w.StrGrd_ccd), QStringList{"Visa|Bank"});

        // An empty name keeps the old one, yet the file is written again.
        typeName(f, QString());
        f.click(w.lbl_edit_user);
        QCOMPARE(savedUsers(f), (QStringList{"Mrs A Citizen", "Cal", "Cal"}));
    }

    void deleteUserAsksFirst()
    {
        MainFixture f(twoUsers);
        TFrm_Utama& w = *f.window;
        const QByteArray before = f.fileBytes();
        // One No is queued, for the first question; the later click finds the queue empty and gets
        // Yes.
        f.prompts.answers = {false};
        f.click(w.lbl_del_user);
        QCOMPARE(f.prompts.takeBoxes(), QStringList{"confirm: Delete User \"Mrs A Citizen\" ?"});
        QCOMPARE(f.fileBytes(), before);
        pickUser(w, 1);
        f.click(w.lbl_del_user); // Yes
        QCOMPARE(savedUsers(f), (QStringList{"Mrs A Citizen", "Cal"}));
        QVERIFY(!f.fileBytes().contains("Visa"));
        QCOMPARE(w.cmb_user_name->currentIndex(), 0);
    }

    void deletingEveryUserLeavesTheEmptyState()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        f.click(w.lbl_del_user);
        f.prompts.takeBoxes();
        QCOMPARE(w.cmb_user_name->count(), 0);
        QCOMPARE(gridRows(w.StrGrd_ccd), QStringList{"|"});
        // The two rows are the heading and one blank row, which the grid keeps when there is
        // nothing to list.
        QCOMPARE(w.StrGrd_stat_trans->rowCount(), 2);
        for (QPushButton* b : {w.lbl_edit_user, w.lbl_del_user, w.lbl_add, w.lbl_add1, w.lbl_edit, w.lbl_edit1,
                               w.lbl_del1, w.lbl_del2, w.lbl_report})
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
        QVERIFY(w.lbl_add_user->isEnabled());
        for (int p : {1, 3, 5})
            QCOMPARE(w.statusPanel[p]->text(), QString());
        w.lbl_edit_userClick(); // the button is disabled; the command still refuses
        w.lbl_del_userClick();
        QCOMPARE(f.prompts.takeBoxes(), (QStringList{"information: Select User !!!", "information: Select User !!!"}));

        typeName(f, QStringLiteral("Solo"));
        f.click(w.lbl_add_user);
        QCOMPARE(users(w), QStringList{"Solo"});
        QCOMPARE(w.cmb_user_name->currentIndex(), 0);
    }

    void pickingAUserResetsTheLists()
    {
        MainFixture f(twoUsers);
        TFrm_Utama& w = *f.window;
        // Starts on the sample's second card so that the reset can be seen: Bea has a single card,
        // and row 2 would lie past the end of her list.
        w.StrGrd_ccd->setCurrentRow(2);
        pickUser(w, 1);
        QCOMPARE(w.lbl_ccd->text(), QStringLiteral("Bea - Credit Card List"));
        QCOMPARE(w.statusPanel[1]->text(), QStringLiteral("Bea"));
        QCOMPARE(w.statusPanel[3]->text(), QStringLiteral("Visa"));
        QCOMPARE(w.statusPanel[5]->text(), QStringLiteral("01/01/2020 to 01/31/2020 (0 transactions)"));
        QCOMPARE(w.stat_no, 1);
        pickUser(w, 2);
        QCOMPARE(w.statusPanel[3]->text(), QString());
        QCOMPARE(w.Cmb_stat->count(), 0);
    }

    // Takes one card through add, edit, inputs that change nothing, and delete. The blanks around
    // the name show up again in the grid, the edit dialog and the question, since the name is not
    // trimmed.
    void addEditDeleteCards()
    {
        MainFixture f(twoUsers);
        TFrm_Utama& w = *f.window;
        pickUser(w, 2); // Cal, no cards
        f.nextDialogOk<Tfrm_add_edit_ccd>([](Tfrm_add_edit_ccd& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Add Credit Card Account"));
            QCOMPARE(d.edt_ccd_name->text(), QString());
            d.edt_ccd_name->setText(QStringLiteral(" Amex "));
        });
        f.click(w.lbl_add);
        QCOMPARE(gridRows(w.StrGrd_ccd), QStringList{" Amex |"});
        QVERIFY(w.lbl_edit->isEnabled() && w.lbl_del1->isEnabled() && w.lbl_add1->isEnabled());
        Node card = f.saved()->root().child(0).child(2).child(0);
        QCOMPARE(card.attr("Ccd_Provider"), QString()); // present, empty

        // An empty name changes nothing, even when the provider was changed.
        f.nextDialogOk<Tfrm_add_edit_ccd>([](Tfrm_add_edit_ccd& d) {
            QCOMPARE(d.edt_ccd_name->text(), QStringLiteral(" Amex "));
            d.edt_ccd_name->clear();
            d.edt_ccd_provider->setText(QStringLiteral("ignored"));
        });
        f.click(w.lbl_edit);
        QCOMPARE(gridRows(w.StrGrd_ccd), QStringList{" Amex |"});
        f.nextDialogOk<Tfrm_add_edit_ccd>([](Tfrm_add_edit_ccd&) {}); // empty name on add: nothing added
        f.click(w.lbl_add);
        QCOMPARE(gridRows(w.StrGrd_ccd), QStringList{" Amex |"});

        f.prompts.answers = {false, true};
        f.click(w.lbl_del1);
        QCOMPARE(gridRows(w.StrGrd_ccd).size(), 1);
        f.click(w.lbl_del1);
        QCOMPARE(f.prompts.takeBoxes(), (QStringList{"confirm: Delete Credit Card \" Amex \" ?",
                                                     "confirm: Delete Credit Card \" Amex \" ?"}));
        QCOMPARE(gridRows(w.StrGrd_ccd), QStringList{"|"});
        QVERIFY(!w.lbl_edit->isEnabled() && !w.lbl_del1->isEnabled());
        QVERIFY(!f.fileBytes().contains("Amex"));
    }

    // A name can't identify a card when two share it, so an edit has to go by the row. The
    // sample's cards are in rows 1 and 2 and the twins in rows 3 and 4; mid(2) leaves just the
    // twins.
    void cardsWithTheSameNameAreToldApartByRow()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        for (const char* provider : {"first", "second"}) {
            f.nextDialogOk<Tfrm_add_edit_ccd>([provider](Tfrm_add_edit_ccd& d) {
                d.edt_ccd_name->setText(QStringLiteral("Twin"));
                d.edt_ccd_provider->setText(QString::fromLatin1(provider));
            });
            f.click(w.lbl_add);
        }
        QCOMPARE(w.StrGrd_ccd->currentRow(), 1); // the first card is chosen again after an add
        w.StrGrd_ccd->setCurrentRow(4);
        // Unlike an empty name, an empty provider is accepted and replaces the old one.
        f.nextDialogOk<Tfrm_add_edit_ccd>([](Tfrm_add_edit_ccd& d) { d.edt_ccd_provider->clear(); });
        f.click(w.lbl_edit);
        QCOMPARE(gridRows(w.StrGrd_ccd).mid(2), (QStringList{"Twin|first", "Twin|"}));
    }

    void pickingACardWithFewerStatementsTakesItsFirst()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        f.nextDialogOk<Tfrm_add_edit_ccd>([](Tfrm_add_edit_ccd& d) { d.edt_ccd_name->setText(QStringLiteral("New")); });
        f.click(w.lbl_add);
        // The new card has one statement; the transactions view shows statement 2 of card 2.
        w.database().userTable().child(0).child(2).appendChild("Statements").setAttr("Start_Date", "01/01/2020");
        tarvo::Node s = w.database().userTable().child(0).child(2).child(0);
        s.setAttr("End_Date", "01/31/2020");
        s.setAttr("Year", "2020");
        s.setAttr("Opening_Balance", "0.00");
        f.click(w.lbl_trans);
        w.StrGrd_ccd->setCurrentRow(2);
        w.Cmb_stat->setCurrentIndex(1);
        emit w.Cmb_stat->activated(1);
        QCOMPARE(w.stat_no, 2);
        // The statement number is carried along when the card changes. Card 3 has no statement 2,
        // so the number falls back to 1 instead of ending in an error.
        w.StrGrd_ccd->setCurrentRow(3);
        QVERIFY2(f.prompts.boxes.isEmpty(), qPrintable(f.prompts.boxes.join(u'\n')));
        QCOMPARE(w.stat_no, 1);
        QCOMPARE(w.statusPanel[5]->text(), QStringLiteral("01/01/2020 to 01/31/2020 (0 transactions)"));
        f.click(w.lbl_stat);
        QCOMPARE(w.StrGrd_stat_trans->currentRow(), 1);
        QVERIFY(f.prompts.boxes.isEmpty());
    }

    // A change that could not be saved must also leave memory. If Dee stayed there, the next
    // successful save would write her to the file after the message had said the change was not
    // saved.
    void failedSaveShowsTheReasonAndLeavesMemoryAsTheFile()
    {
        MainFixture f(twoUsers);
        TFrm_Utama& w = *f.window;
        const QByteArray before = f.fileBytes();
        // Where the file can't be made read-only the save would go through and the test would
        // prove nothing, so it is skipped.
        if (!f.folder.makeReadOnly(f.folder.dbFile()))
            QSKIP("cannot make the file unwritable here");
        typeName(f, QStringLiteral("Dee"));
        f.click(w.lbl_add_user);
        const QStringList boxes = f.prompts.takeBoxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(QStringLiteral("error: The change was not saved. Cannot save the database file '%1'")
                                         .arg(f.folder.dbFile())),
                 qPrintable(boxes[0]));
        QCOMPARE(f.fileBytes(), before);
        QCOMPARE(users(w), (QStringList{"Mrs A Citizen", "Bea", "Cal"}));
        QCOMPARE(w.database().userTable().childCount(), 3); // memory is the file again
        // Compares the whole document and not just the number of users, so a changed attribute or
        // order would show too.
        QCOMPARE(w.database().XMLDoc.serialize(), before);
    }
};

// Supplies main() with the QApplication that widgets need and runs the slots above. The moc file
// is included after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestUsersCards)
#include "tst_users_cards.moc"
