// The transactions list, the transaction dialog and the rules of its amount boxes.
#include "Attributes.h"
#include "MainFixture.h"
#include "RecordCommands.h"
#include "platform/AmountEdit.h"
#include "platform/DatePicker.h"
#include "platform/StringGrid.h"
#include "records/AmountRules.h"
#include "records/Un_add_edit_stat.h"
#include "records/Un_add_edit_trans.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using tarvo::Node;

namespace {

// Drives the main window of a fresh fixture with clicks and key events and checks what a
// transaction command leaves in the grid, the status bar, the message boxes and the saved file. A
// test first queues a function for the next dialog and then clicks the button that opens it, so
// the function runs while the dialog is up. The later tests work the amount boxes, where a key
// filter refuses single characters and a flag, modifier_key, has the next text change checked as a
// whole. Both report with the message below.
const QString amountMessage =
    QStringLiteral("information: Enter a valid value in the following format #,###.## (i.e. 1,000.00).");


// The main window in the transactions view of the sample's first statement.
struct TransactionsView : MainFixture {
    TransactionsView() { click(window->lbl_trans); }
    // Walks from the user table to the first user, card and statement in the document that saved()
    // gives, as opposed to the window's own database(). The children are the transactions, 25 in
    // the sample, at indexes 0 to 24.
    Node savedStatement() const { return saved()->root().child(0).child(0).child(0).child(0); }
};

// Shift+Tab as a keyboard sends it: Shift goes down in the box (with Shift held), then Tab.
void shiftTab(QWidget* box)
{
    QTest::keyPress(box, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
    // Letting go of Shift does not reset modifier_key: with no text change in the box the flag is
    // still set when this returns, and the callers rely on that.
    QTest::keyRelease(box, Qt::Key_Shift);
}

} // namespace

// Each test builds its own fixture, so none depends on what another added or deleted. A slot
// ending in _data fills the table for the slot of the same name, which Qt Test runs once for each
// row.
class TestTransactions : public QObject {
    Q_OBJECT
private slots:
    // The expected attributes stand in the order of the file: the filled amount comes first and
    // the other follows empty. With both boxes empty the transaction counts as a charge of 0.00.
    void addStoresOneAmount_data()
    {
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("charge") << "1,234.5" << "" << QStringList{"Charge=1,234.50", "Credit="};
        QTest::newRow("credit comes first") << "" << "100" << QStringList{"Credit=100.00", "Charge="};
        QTest::newRow("neither") << "" << "" << QStringList{"Charge=0.00", "Credit="};
    }
    // The new transaction goes to the end of the statement: the sample has 25, so it is child 25,
    // and the grid has 27 rows, the heading plus 26. Its date is the start of the period, because
    // the 05/01/2007 tried in the dialog does not take.
    void addStoresOneAmount()
    {
        QFETCH(QString, charge);
        QFETCH(QString, credit);
        QFETCH(QStringList, stored);
        TransactionsView f;
        TFrm_Utama& w = *f.window;
        f.nextDialogOk<TFrm_add_edit_trans>([&](TFrm_add_edit_trans& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Add Transaction"));
            QCOMPARE(d.trans_Date->value(), QDate(2007, 5, 24));
            QCOMPARE(d.trans_Date->minimumDate(), QDate(2007, 5, 24));
            QCOMPARE(d.trans_Date->maximumDate(), QDate(2007, 6, 23));
            QVERIFY(d.Edt_charge->isEnabled() && d.Edt_credit->isEnabled());
            d.trans_Date->setValue(QDate(2007, 5, 1)); // outside the period: the picker keeps to it
            d.Edt_desc->setText(QStringLiteral("Café \"Zoë\" & <Co>"));
            d.Edt_charge->setText(charge);
            d.Edt_credit->setText(credit);
        });
        f.click(w.lbl_add1);
        QVERIFY2(f.prompts.boxes.isEmpty(), qPrintable(f.prompts.boxes.join(u'\n')));
        const Node added = f.savedStatement().child(25);
        QCOMPARE(attributes(added), QStringList({"Date=05/24/2007", "Description=Café \"Zoë\" & <Co>"}) + stored);
        QCOMPARE(w.StrGrd_stat_trans->rowCount(), 27);
        QCOMPARE(w.Cmb_stat->itemText(0), QStringLiteral("05/24/2007 to 06/23/2007 (26 transactions)"));
        QCOMPARE(w.statusPanel[5]->text(), w.Cmb_stat->itemText(0));
        // The totals follow when the statements view is shown again.
        f.click(w.lbl_stat);
        QCOMPARE(w.StrGrd_stat_trans->cell(7, 1), QStringLiteral("26"));
    }

    void refusedInput_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("box");
        QTest::newRow("empty description") << "" << "5" << "information: Description empty !!!, Transaction not saved.";
        QTest::newRow("charge no number") << "d" << "5..x" << amountMessage;
        QTest::newRow("pasted word") << "d" << "abc" << amountMessage;
    }
    // A refusal has to leave both copies alone, the file and the window's database. A transaction
    // left in memory would reach the file with the next save.
    void refusedInput()
    {
        QFETCH(QString, description);
        QFETCH(QString, charge);
        QFETCH(QString, box);
        TransactionsView f;
        f.nextDialogOk<TFrm_add_edit_trans>([&](TFrm_add_edit_trans& d) {
            d.Edt_desc->setText(description);
            d.Edt_charge->setFocus();
            // Text that arrives without a key (the context menu's paste) is checked only at OK.
            QApplication::clipboard()->setText(charge);
            d.Edt_charge->paste();
            // Calling paste() sends no key event, so neither the key filter nor the modifier flag
            // comes into play and "5..x" stays in the box until OK.
            QCOMPARE(d.Edt_charge->text(), charge);
        });
        f.click(f.window->lbl_add1);
        QCOMPARE(f.prompts.takeBoxes(), QStringList{box});
        QCOMPARE(f.savedStatement().childCount(), 25);
        QCOMPARE(f.window->database().userTable().child(0).child(0).child(0).childCount(), 25);
    }

    // A description is refused when it has no characters at all; three blanks pass and are stored
    // untrimmed.
    void blanksAreADescription()
    {
        TransactionsView f;
        f.nextDialogOk<TFrm_add_edit_trans>([](TFrm_add_edit_trans& d) { d.Edt_desc->setText(QStringLiteral("   ")); });
        f.click(f.window->lbl_add1);
        QCOMPARE(f.savedStatement().child(25).attr("Description"), QStringLiteral("   "));
    }

    // The amount boxes exclude each other: text in one disables and greys the other, and clearing
    // it frees both. Moving an amount therefore needs this order, clear the charge and then fill
    // the credit.
    void editTurnsAChargeIntoACredit()
    {
        TransactionsView f;
        TFrm_Utama& w = *f.window;
        w.StrGrd_stat_trans->setCurrentRow(3);
        f.nextDialogOk<TFrm_add_edit_trans>([](TFrm_add_edit_trans& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Edit Transaction"));
            QCOMPARE(d.Edt_desc->text(), QStringLiteral("SHELL LA"));
            QCOMPARE(d.Edt_charge->text(), QStringLiteral("30.23"));
            QVERIFY(!d.Edt_credit->isEnabled());
            QCOMPARE(d.Edt_credit->background(), QColor(128, 128, 128));
            d.Edt_charge->clear();
            QVERIFY(d.Edt_credit->isEnabled());
            QCOMPARE(d.Edt_credit->background(), QPalette().color(QPalette::Active, QPalette::Base));
            d.Edt_credit->setText(QStringLiteral("30.23"));
            QVERIFY(!d.Edt_charge->isEnabled());
        });
        f.click(w.lbl_edit1);
        // Grid row 3 is child 2, since row 0 is the heading. Charge stays in front though it is
        // now empty: an edit keeps the order of the attributes, while an add writes the filled
        // amount first.
        QCOMPARE(attributes(f.savedStatement().child(2)),
                 (QStringList{"Date=05/26/2007", "Description=SHELL LA", "Charge=", "Credit=30.23"}));
        QCOMPARE(w.StrGrd_stat_trans->currentRow(), 1);
    }

    // A transaction may carry a date outside its statement's period, and an edit must not move it.
    // The add dialog keeps to 05/24/2007 through 06/23/2007, but here 01/15/2007 is shown and OK
    // stores it again.
    void editAcceptsADateOutsideThePeriod()
    {
        TransactionsView f;
        TFrm_Utama& w = *f.window;
        w.database().userTable().child(0).child(0).child(0).child(0).setAttr("Date", QStringLiteral("01/15/2007"));
        f.click(w.lbl_trans);
        f.nextDialogOk<TFrm_add_edit_trans>([](TFrm_add_edit_trans& d) {
            QCOMPARE(d.trans_Date->value(), QDate(2007, 1, 15));
            QCOMPARE(d.trans_Date->maximumDate(), QDate(2007, 6, 23));
        });
        f.click(w.lbl_edit1);
        QCOMPARE(f.savedStatement().child(0).attr("Date"), QStringLiteral("01/15/2007"));
    }

    // The question joins the four cells of the row with blanks, so an empty cell still leaves its
    // blank: without a credit the text ends in one after 36.00, and without a charge there are two
    // before 1,000.00.
    void deleteAsksWithTheRow()
    {
        TransactionsView f;
        TFrm_Utama& w = *f.window;
        // One answer, No, is queued for the first question. The second click finds none left and
        // gets Yes, so row 10 is deleted and 24 transactions remain.
        f.prompts.answers = {false};
        f.click(w.lbl_del2);
        QCOMPARE(f.prompts.takeBoxes(),
                 QStringList{"confirm: Delete Transaction \"05/24/2007 OUTBACK MEDICAL GROUP PARKWOOD 36.00 \" ?"});
        QCOMPARE(w.StrGrd_stat_trans->rowCount(), 26);
        w.StrGrd_stat_trans->setCurrentRow(10);
        f.click(w.lbl_del2);
        QCOMPARE(f.prompts.takeBoxes(),
                 QStringList{"confirm: Delete Transaction \"06/01/2007 PAYMENT RECEIVED THANK YOU  1,000.00\" ?"});
        QCOMPARE(f.savedStatement().childCount(), 24);
        QCOMPARE(w.Cmb_stat->itemText(0), QStringLiteral("05/24/2007 to 06/23/2007 (24 transactions)"));
    }

    void deletingTheLastTransactionLeavesAnEmptyList()
    {
        TransactionsView f;
        TFrm_Utama& w = *f.window;
        for (int i = 0; i < 25; ++i)
            f.click(w.lbl_del2);
        // The grid keeps one blank row of four cells when the statement is empty. An enabled Edit
        // or Delete would have a row chosen but no transaction behind it.
        QCOMPARE(gridRows(w.StrGrd_stat_trans), QStringList{"|||"});
        QVERIFY(!w.lbl_edit1->isEnabled() && !w.lbl_del2->isEnabled());
        QVERIFY(w.lbl_add1->isEnabled());
        QCOMPARE(w.statusPanel[5]->text(), QStringLiteral("05/24/2007 to 06/23/2007 (0 transactions)"));
    }

    // With the end on 05/01/2007 and the start on 05/24/2007 no date fits the period, so the
    // command reports an error before it shows the dialog.
    void reversedPeriodTakesNoTransaction()
    {
        TransactionsView f;
        f.window->database().userTable().child(0).child(0).child(0).setAttr("End_Date", QStringLiteral("05/01/2007"));
        f.click(f.window->lbl_add1);
        QCOMPARE(f.prompts.takeBoxes(), QStringList{"error: Date is less than minimum of 05/24/2007."});
        QCOMPARE(f.prompts.shownDialogs, QStringList()); // the dialog never opened
    }

    void pickingAStatementInTheComboBox()
    {
        TransactionsView f;
        TFrm_Utama& w = *f.window;
        w.Cmb_stat->setCurrentIndex(1);
        // Qt emits activated for a pick by the user but not for setCurrentIndex, so the test emits
        // it itself. The box counts from 0 and stat_no from 1, hence index 1 is statement 2.
        emit w.Cmb_stat->activated(1);
        QCOMPARE(w.stat_no, 2);
        QCOMPARE(w.StrGrd_stat_trans->cell(1, 28), QStringLiteral("OFFICE SUPPLIERS, INC"));
        QCOMPARE(w.statusPanel[5]->text(), QStringLiteral("06/24/2007 to 07/23/2007 (28 transactions)"));
        // Picking the other card keeps the statement number.
        w.StrGrd_ccd->setCurrentRow(2);
        QCOMPARE(w.stat_no, 2);
        QCOMPARE(w.StrGrd_stat_trans->rowCount(), 29);
        QCOMPARE(w.statusPanel[3]->text(), QStringLiteral("Brons Credit Card"));
    }

    // The statement number stays with a pick of a user; where the new card has fewer statements,
    // its first one shows, without an error.
    void pickingAUserWithFewerStatements()
    {
        MainFixture f(threeUsers);
        TFrm_Utama& w = *f.window;
        MainFixture::click(w.lbl_trans);
        // Starts from statement 2, because from statement 1 a missing reset would go unnoticed.
        w.Cmb_stat->setCurrentIndex(1);
        emit w.Cmb_stat->activated(1);
        QCOMPARE(w.stat_no, 2);
        pickUser(w, bob);
        QCOMPARE(f.prompts.boxes, QStringList());
        QCOMPARE(w.stat_no, 1);
        QCOMPARE(w.Cmb_stat->currentIndex(), 0);
        QCOMPARE(gridRows(w.StrGrd_stat_trans), (QStringList{"01/02/2020|tea|2.00|", "01/03/2020|cake|3.00|"}));
    }

    // Real key events in the amount boxes.
    void keyFilter_data()
    {
        QTest::addColumn<QString>("keys"); // typed without a modifier
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("refusals");
        QTest::newRow("digits and separators") << "1,2.3.4" << "1,2.3.4" << 0;
        QTest::newRow("a letter") << "12a" << "12" << 1;
        QTest::newRow("a minus") << "-5" << "5" << 1;
        QTest::newRow("a blank") << "1 2" << "12" << 1;
        QTest::newRow("non-ASCII digit") << "1٣" << "1" << 1;
    }
    void keyFilter()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, refusals);
        TransactionsView f;
        TFrm_add_edit_trans& d = *f.window->Frm_add_edit_trans;
        d.show();
        for (QChar c : keys)
            QTest::sendKeyEvent(QTest::Click, d.Edt_charge, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(d.Edt_charge->text(), text);
        QCOMPARE(f.prompts.takeBoxes(), QStringList(refusals, amountMessage));
        QTest::keyClick(d.Edt_charge, Qt::Key_Backspace);
        QCOMPARE(d.Edt_charge->text(), text.chopped(1));
        d.hide();
    }

    // With a modifier held the key filter lets the key through, so that Ctrl+V can work, and the
    // text change that follows is checked as a whole. Text that is no amount is replaced by 0.00
    // with one message, and the check takes the flag down again.
    void textThatCameWithAModifierIsChecked()
    {
        TransactionsView f;
        TFrm_add_edit_trans& d = *f.window->Frm_add_edit_trans;
        d.show();
        QTest::keyClick(d.Edt_charge, Qt::Key_A, Qt::ShiftModifier);
        QCOMPARE(f.prompts.takeBoxes(), QStringList{amountMessage});
        QCOMPARE(d.Edt_charge->text(), QStringLiteral("0.00"));
        QVERIFY(!d.rules->modifier_key);

        d.Edt_charge->clear();
        QApplication::clipboard()->setText(QStringLiteral("1,234.56"));
        QTest::keyClick(d.Edt_charge, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(d.Edt_charge->text(), QStringLiteral("1,234.56"));
        QVERIFY(f.prompts.boxes.isEmpty());

        d.Edt_charge->clear();
        QApplication::clipboard()->setText(QStringLiteral("lunch"));
        QTest::keyClick(d.Edt_charge, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(d.Edt_charge->text(), QStringLiteral("0.00"));
        QCOMPARE(f.prompts.takeBoxes(), QStringList{amountMessage});

        // Cutting everything with a modifier leaves "0.00".
        d.Edt_charge->setText(QStringLiteral("12"));
        d.Edt_charge->selectAll();
        // The check after a modifier also rejects an empty text, although a box left empty is
        // accepted at OK.
        QTest::keyClick(d.Edt_charge, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(d.Edt_charge->text(), QStringLiteral("0.00"));
        QCOMPARE(f.prompts.takeBoxes(), QStringList{amountMessage});

        // A modifier key that changes nothing leaves the flag set until the next change.
        QTest::keyClick(d.Edt_charge, Qt::Key_Shift, Qt::ShiftModifier);
        QVERIFY(d.rules->modifier_key);
        QTest::keyClick(d.Edt_charge, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(d.rules->modifier_key);
        d.Edt_charge->setText(QStringLiteral("7"));
        QVERIFY(!d.rules->modifier_key);
        d.hide();
    }

    // A person who pressed Shift+Tab in an amount box and closed the dialog is not told off when
    // the next command fills the boxes: what a command puts in is not the person's change.
    void boxesFilledByACommandAreNotThePersonsChange_data()
    {
        QTest::addColumn<QString>("charge"); // typed into Charge in the first showing
        QTest::addColumn<bool>("ok");        // how it ends: Enter, or Escape
        QTest::newRow("after Enter") << "7" << true;
        QTest::newRow("after Escape") << "7" << false;
        // The command's fill changes no text here; the flag goes all the same.
        QTest::newRow("nothing typed") << "" << false;
    }
    // Two showings are needed: the first closes with modifier_key still set, the second shows
    // whether filling the boxes has dropped it. With the flag still up, the emptied charge would
    // be checked like a person's change and turn into 0.00 with a message.
    void boxesFilledByACommandAreNotThePersonsChange()
    {
        QFETCH(QString, charge);
        QFETCH(bool, ok);
        TransactionsView f;
        TFrm_Utama& w = *f.window;
        const int before = w.StrGrd_stat_trans->rowCount();
        f.prompts.dialogSteps << [&](QDialog& dialog) {
            auto& d = dynamic_cast<TFrm_add_edit_trans&>(dialog);
            QTest::keyClicks(d.Edt_charge, charge);
            shiftTab(d.Edt_charge);
            QVERIFY(d.rules->modifier_key);
            QTest::keyClicks(d.Edt_desc, "lunch");
            QTest::keyClick(d.Edt_desc, ok ? Qt::Key_Return : Qt::Key_Escape);
        };
        f.click(w.lbl_add1);
        QCOMPARE(w.StrGrd_stat_trans->rowCount(), before + (ok ? 1 : 0));
        QCOMPARE(f.prompts.takeBoxes(), QStringList());

        // These starting values tell a step that did not run from a box that was empty.
        QString shownCharge = "not shown";
        QString afterLetter = "not typed";
        bool creditEnabled = false;
        f.prompts.dialogSteps << [&](QDialog& dialog) {
            auto& d = dynamic_cast<TFrm_add_edit_trans&>(dialog);
            shownCharge = d.Edt_charge->text();
            creditEnabled = d.Edt_credit->isEnabled();
            // A letter typed now is refused by the filter, as for any person without a modifier.
            QTest::keyClick(d.Edt_charge, Qt::Key_A);
            // The message can't tell the two refusals apart, since both use the same text, but the
            // box can: the filter leaves it empty, while the check after a modifier would have put
            // 0.00 in it.
            afterLetter = d.Edt_charge->text();
            QTest::keyClicks(d.Edt_desc, "tea");
            QTest::keyClick(d.Edt_desc, Qt::Key_Return);
        };
        f.click(w.lbl_add1);
        QCOMPARE(f.prompts.takeBoxes(), QStringList{amountMessage});
        QCOMPARE(shownCharge, QString());
        QCOMPARE(afterLetter, QString());
        QVERIFY(creditEnabled);
        QCOMPARE(w.StrGrd_stat_trans->cell(2, w.StrGrd_stat_trans->rowCount() - 1), QStringLiteral("0.00"));
    }

    // The same rule for the balance box. The user has a card without statements and the window
    // shows the statements view, so lbl_add1 opens the statement dialog. The balance left empty at
    // OK is listed as 0.00.
    void statementDialogFilledByACommand()
    {
        MainFixture f("<Database><User_Table><User User_Name=\"U\"><ccd Ccd_Name=\"Visa\" Ccd_Provider=\"\"/>"
                      "</User></User_Table></Database>");
        TFrm_Utama& w = *f.window;
        // The users given to the fixture follow the sample's own user, so this one is at index 1.
        w.cmb_user_name->setCurrentIndex(1);
        emit w.cmb_user_name->activated(1);
        f.prompts.dialogSteps << [](QDialog& dialog) {
            auto& d = dynamic_cast<TFrm_Add_Edit_stat&>(dialog);
            QTest::keyClick(d.Edt_balance, Qt::Key_7);
            shiftTab(d.Edt_balance);
            QVERIFY(d.rules->modifier_key);
            QTest::keyClick(d.Edt_balance, Qt::Key_Escape);
        };
        f.click(w.lbl_add1);
        QString balance = "not shown";
        f.nextDialogOk<TFrm_Add_Edit_stat>([&](TFrm_Add_Edit_stat& d) { balance = d.Edt_balance->text(); });
        f.click(w.lbl_add1);
        QCOMPARE(f.prompts.takeBoxes(), QStringList());
        QCOMPARE(balance, QString());
        QCOMPARE(w.StrGrd_stat_trans->cell(3, 1), QStringLiteral("0.00"));
    }

    // Sets the flag by hand to prove that showing the dialog is enough to clear it. Typing then
    // meets the key filter again: the seven characters of 1,000.5 pass and the x costs one
    // message.
    void statementDialogClearsTheFlagOnShow()
    {
        MainFixture f;
        TFrm_Add_Edit_stat& d = *f.window->Frm_Add_Edit_stat;
        d.rules->modifier_key = true;
        d.show();
        QVERIFY(!d.rules->modifier_key);
        QTest::keyClicks(d.Edt_balance, "1,000.5x");
        QCOMPARE(d.Edt_balance->text(), QStringLiteral("1,000.5"));
        QCOMPARE(f.prompts.takeBoxes(), QStringList{amountMessage});
        d.hide();
    }
};

QTEST_MAIN(TestTransactions)
#include "tst_transactions.moc"
