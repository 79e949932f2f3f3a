// The statements list with its computed totals, and adding, editing and deleting statements.
#include "Attributes.h"
#include "MainFixture.h"
#include "platform/AmountEdit.h"
#include "platform/DatePicker.h"
#include "platform/StringGrid.h"
#include "records/Un_add_edit_stat.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using tarvo::Node;

namespace {

// An empty argument gives a card without statements. In the whole database the file's user stands
// behind the sample account, so its card is reached as root, child 0 (user table), child 1 (user),
// child 0 (card).
QByteArray oneCard(const QByteArray& statements)
{
    return "<Database><User_Table><User User_Name=\"U\"><ccd Ccd_Name=\"Visa\" Ccd_Provider=\"\">" + statements +
           "</ccd></User></User_Table></Database>";
}

// The transactions are raw XML, so a test can leave out an attribute or store a charge that is no
// number. Without transactions the closing balance equals the opening one.
QByteArray statement(const char* start, const char* end, const char* opening, const QByteArray& transactions = {})
{
    return QByteArray("<Statements Start_Date=\"") + start + "\" End_Date=\"" + end + "\" Year=\"2020\" Opening_Balance=\"" +
           opening + "\">" + transactions + "</Statements>";
}

// Chooses the second user (the one of the fixture file, behind the sample account).
void chooseFileUser(TFrm_Utama& w)
{
    // The index is set before the signal is sent by hand, as QComboBox does not send activated for
    // a change made in code.
    w.cmb_user_name->setCurrentIndex(1);
    emit w.cmb_user_name->activated(1);
}


} // namespace

// The tests drive the window as a person would: select a row, prepare the answer to the next
// dialog or question, then click a label. They check the outcome in the grid and often in the file
// as well. The grid's columns run start, end, year, opening balance, charges, credits, closing
// balance and number of transactions, where closing is opening plus charges minus credits.
class TestStatements : public QObject {
    Q_OBJECT
private slots:
    void aCardWithoutStatements()
    {
        MainFixture f(oneCard({}));
        TFrm_Utama& w = *f.window;
        chooseFileUser(w);
        // With nothing to list, the grid still keeps one blank row under its heading: eight empty
        // cells, hence seven separators.
        QCOMPARE(gridRows(w.StrGrd_stat_trans), QStringList{"|||||||"});
        QVERIFY(w.lbl_add1->isEnabled());
        QVERIFY(!w.lbl_edit1->isEnabled() && !w.lbl_del2->isEnabled() && !w.lbl_report->isEnabled());
        QCOMPARE(w.lbl_stat1->text(), QStringLiteral("Visa - Statements List"));
        QCOMPARE(w.statusPanel[5]->text(), QString());

        // The proposal: today, today + 30, this year, no opening balance; OK stores "0.00".
        // A run across midnight may see either day.
        const QDate dayBefore = QDate::currentDate();
        // Filled in from the dialog while the click below runs. The stored dates are then compared
        // with the day the dialog really proposed, not with a second reading of the clock.
        QDate today;
        f.nextDialogOk<TFrm_Add_Edit_stat>([&](TFrm_Add_Edit_stat& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Add Statements"));
            today = d.Date_Start->value();
            QVERIFY(today == dayBefore || today == dayBefore.addDays(1));
            QCOMPARE(d.Date_End->value(), today.addDays(30));
            QCOMPARE(d.Mask_Year->text(), QString::number(today.year()));
            QCOMPARE(d.Edt_balance->text(), QString());
        });
        f.click(w.lbl_add1);
        const Node s = f.saved()->root().child(0).child(1).child(0).child(0);
        QCOMPARE(attributes(s), (QStringList{"Start_Date=" + today.toString("MM/dd/yyyy"),
                                             "End_Date=" + today.addDays(30).toString("MM/dd/yyyy"),
                                             "Year=" + QString::number(today.year()), "Opening_Balance=0.00"}));
        // A count of 0 tells the new statement's row from the blank placeholder row, whose cells
        // are all empty.
        QCOMPARE(w.StrGrd_stat_trans->cell(7, 1), QStringLiteral("0"));
        QVERIFY(w.lbl_report->isEnabled());
    }

    void proposalFollowsTheLastStatement_data()
    {
        QTest::addColumn<int>("keep"); // statements of the sample card kept
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("earliestEnd");
        QTest::addColumn<QString>("opening");
        // The proposal starts the day after the last statement's end, its earliest end is 30 days
        // later, and it opens at the last closing balance. After statement 1, which ends on
        // 06/23/2007, that gives 06/24, 07/24 and 3,753.88, not the 3,293.88 that the deleted
        // second statement held.
        QTest::newRow("after statement 1") << 1 << "06/24/2007" << "07/24/2007" << "3,753.88";
        QTest::newRow("after statement 2") << 2 << "07/24/2007" << "08/23/2007" << "2,140.94";
    }
    void proposalFollowsTheLastStatement()
    {
        QFETCH(int, keep);
        QFETCH(QString, start);
        QFETCH(QString, earliestEnd);
        QFETCH(QString, opening);
        MainFixture f;
        TFrm_Utama& w = *f.window;
        if (keep == 1) {
            w.StrGrd_stat_trans->setCurrentRow(2);
            f.click(w.lbl_del2);
            QCOMPARE(f.prompts.takeBoxes(),
                     QStringList{"confirm: Delete Statement \"06/24/2007 to 07/23/2007 (28 transactions)\" ?"});
        }
        f.nextDialogOk<TFrm_Add_Edit_stat>([&](TFrm_Add_Edit_stat& d) {
            QCOMPARE(d.Date_Start->value().toString("MM/dd/yyyy"), start);
            // Only the minimum of the end date is fixed by the last statement. The proposed value
            // itself may lie later, so it is merely checked not to fall below that minimum.
            QCOMPARE(d.Date_End->minimumDate().toString("MM/dd/yyyy"), earliestEnd);
            QVERIFY(d.Date_End->value() >= d.Date_End->minimumDate());
            QCOMPARE(d.Mask_Year->text(), QStringLiteral("2007"));
            QCOMPARE(d.Edt_balance->text(), opening);
        });
        f.click(w.lbl_add1);
        // The row count includes the heading: with one statement kept, heading, old and new make
        // 3, and the new statement is in row 2, which is keep + 1.
        QCOMPARE(w.StrGrd_stat_trans->rowCount(), keep + 2);
        QCOMPARE(w.StrGrd_stat_trans->cell(0, keep + 1), start);
        QCOMPARE(w.StrGrd_stat_trans->cell(3, keep + 1), opening);
        // The new statement has no transactions, so its closing balance repeats its opening
        // balance.
        QCOMPARE(w.StrGrd_stat_trans->cell(6, keep + 1), opening);
    }

    void endDateFollowsTheStartDateTheUserPicks()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        f.nextDialogOk<TFrm_Add_Edit_stat>([](TFrm_Add_Edit_stat& d) {
            d.Date_Start->setFocus();
            d.Date_Start->setDate(QDate(2008, 1, 10)); // as the person would: the change is reported
            // Both the end date and its minimum land on the picked day itself; the 30 days of the
            // first proposal are not added again.
            QCOMPARE(d.Date_End->minimumDate(), QDate(2008, 1, 10));
            QCOMPARE(d.Date_End->value(), QDate(2008, 1, 10));
            d.Mask_Year->setText(QStringLiteral("20081")); // at most 4 characters
            d.Edt_balance->setText(QStringLiteral("1234.5"));
        });
        f.click(w.lbl_add1);
        // The sample user is child 0 of the user table, and its first card already holds two
        // statements, so the added one is child 2. The year was cut to 2008 and the amount stored
        // with separator and two decimals.
        const Node s = f.saved()->root().child(0).child(0).child(0).child(2);
        QCOMPARE(attributes(s), (QStringList{"Start_Date=01/10/2008", "End_Date=01/10/2008", "Year=2008",
                                             "Opening_Balance=1,234.50"}));
        // Editing clears the end picker's minimum: an end before the start can be saved.
        w.StrGrd_stat_trans->setCurrentRow(3);
        f.nextDialogOk<TFrm_Add_Edit_stat>([](TFrm_Add_Edit_stat& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Edit Statements"));
            QCOMPARE(d.Edt_balance->text(), QStringLiteral("1,234.50"));
            // Nine days before the start of 01/10/2008. A minimum left over from adding would have
            // held the date back, and the grid check below would fail.
            d.Date_End->setValue(QDate(2008, 1, 1));
        });
        f.click(w.lbl_edit1);
        QCOMPARE(w.StrGrd_stat_trans->cell(1, 3), QStringLiteral("01/01/2008"));
    }

    void invalidOpeningBalanceAddsNothing()
    {
        MainFixture f;
        const QByteArray before = f.fileBytes();
        // The dialog is still closed with OK, so it is the handling of the entered text that has
        // to refuse it, with a message and no new statement.
        f.nextDialogOk<TFrm_Add_Edit_stat>([](TFrm_Add_Edit_stat& d) { d.Edt_balance->setText(QStringLiteral("12a")); });
        f.click(f.window->lbl_add1);
        QCOMPARE(f.prompts.takeBoxes(),
                 QStringList{"information: Enter a valid value in the following format #,###.## (i.e. 1,000.00)."});
        QCOMPARE(f.fileBytes(), before);
        // The unchanged file alone would not show a statement added only in memory, so the loaded
        // tree is counted too.
        QCOMPARE(f.window->database().userTable().child(0).child(0).childCount(), 2);
    }

    void editKeepsTransactionsAndPlace()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        f.nextDialogOk<TFrm_Add_Edit_stat>([](TFrm_Add_Edit_stat& d) {
            QCOMPARE(d.Date_Start->value(), QDate(2007, 5, 24));
            QCOMPARE(d.Date_End->value(), QDate(2007, 6, 23));
            // This is the default minimum of Qt's date editors, so no limit derived from a start
            // date is in force while editing.
            QCOMPARE(d.Date_End->minimumDate(), QDate(1752, 9, 14));
            d.Edt_balance->setText(QStringLiteral("100"));
        });
        f.click(w.lbl_edit1);
        // 100.00 + 2,093.88 - 1,000.00 = 1,193.88. The unchanged charges, credits and count of 25
        // show that the transactions survived the edit, and the first row that the statement kept
        // its place.
        QCOMPARE(gridRows(w.StrGrd_stat_trans).first(),
                 QStringLiteral("05/24/2007|06/23/2007|2007|100.00|2,093.88|1,000.00|1,193.88|25"));
    }

    void deleteSecondOfThree()
    {
        MainFixture f(oneCard(statement("01/01/2020", "01/31/2020", "1.00") + statement("02/01/2020", "02/29/2020", "2.00") +
                              statement("03/01/2020", "03/31/2020", "3.00")));
        TFrm_Utama& w = *f.window;
        chooseFileUser(w);
        w.StrGrd_stat_trans->setCurrentRow(3);
        // stat_no counts from 1 like the grid's rows, so it matches the row just selected.
        QCOMPARE(w.stat_no, 3);
        QCOMPARE(w.statusPanel[5]->text(), QStringLiteral("03/01/2020 to 03/31/2020 (0 transactions)"));
        w.StrGrd_stat_trans->setCurrentRow(2);
        // The one prepared answer refuses the first question and all 4 rows stay, heading
        // included. The second click finds no prepared answer left and the deletion goes ahead.
        f.prompts.answers = {false};
        f.click(w.lbl_del2);
        QCOMPARE(w.StrGrd_stat_trans->rowCount(), 4);
        f.click(w.lbl_del2);
        // The list returned by gridRows starts at the first statement, so index 1 is the second
        // one: March has moved up into February's place. The selection goes back to the first
        // statement instead of staying at the deleted row.
        QCOMPARE(gridRows(w.StrGrd_stat_trans).value(1).left(10), QStringLiteral("03/01/2020"));
        QCOMPARE(w.stat_no, 1);
        QCOMPARE(f.saved()->root().child(0).child(1).child(0).childCount(), 2);
    }

    void badStoredDataStopsTheListWithAnError_data()
    {
        QTest::addColumn<QByteArray>("statements");
        QTest::addColumn<QString>("error");
        // The number of statements whose figures are complete before the error: 1 when the second
        // statement is at fault, 0 when the first one is.
        QTest::addColumn<int>("filledRows");
        const QByteArray good = statement("01/01/2020", "01/31/2020", "1.00");
        QTest::newRow("charge no number")
            << good + statement("02/01/2020", "02/29/2020", "0.00", "<Transactions Date=\"02/02/2020\" Description=\"d\" Charge=\"1x\" Credit=\"\"/>")
            << "error: '1x' is not a valid floating point value." << 1;
        QTest::newRow("credit missing")
            << good + statement("02/01/2020", "02/29/2020", "0.00", "<Transactions Date=\"02/02/2020\" Description=\"d\" Charge=\"1.00\"/>")
            << "error: Attribute 'Credit' is missing on element 'Transactions'" << 1;
        QTest::newRow("opening no number") << good + statement("02/01/2020", "02/29/2020", "abc")
                                           << "error: 'abc' is not a valid floating point value." << 1;
        // Each charge reads as a double, but their sum of 2e308 is beyond the largest one, about
        // 1.8e308, and becomes infinite. The error therefore names the total and not a stored
        // text.
        QTest::newRow("charges beyond a double")
            << good + statement("02/01/2020", "02/29/2020", "0.00",
                                "<Transactions Date=\"02/02/2020\" Description=\"d\" Charge=\"1e308\" Credit=\"\"/>"
                                "<Transactions Date=\"02/03/2020\" Description=\"d\" Charge=\"1e308\" Credit=\"\"/>")
            << "error: 'INF' is not a valid floating point value." << 1;
        QTest::newRow("year missing") << QByteArray("<Statements Start_Date=\"01/01/2020\" End_Date=\"01/31/2020\" Opening_Balance=\"0\"/>")
                                      << "error: Attribute 'Year' is missing on element 'Statements'" << 0;
    }
    void badStoredDataStopsTheListWithAnError()
    {
        QFETCH(QByteArray, statements);
        QFETCH(QString, error);
        QFETCH(int, filledRows);
        MainFixture f(oneCard(statements));
        // Taken before the user is chosen, so that the last check proves that a list stopped by an
        // error writes nothing to the file.
        const QByteArray before = f.fileBytes();
        chooseFileUser(*f.window);
        QCOMPARE(f.prompts.takeBoxes(), QStringList{error});
        QCOMPARE(f.window->StrGrd_stat_trans->cell(7, 1), filledRows ? QStringLiteral("0") : QString());
        // The start date of the faulty statement is already in the grid when the error comes. With
        // no filled rows there is no second statement, and the cell reads as empty.
        QCOMPARE(f.window->StrGrd_stat_trans->cell(0, 2), filledRows ? QStringLiteral("02/01/2020") : QString());
        // Row filledRows + 1 is the one that failed. Its charges, credits, closing balance and
        // count must all stay blank, so that no partial sum is taken for a total.
        for (int column = 4; column <= 7; ++column)
            QCOMPARE(f.window->StrGrd_stat_trans->cell(column, filledRows + 1), QString());
        QCOMPARE(f.fileBytes(), before);
    }

    void addAfterAnUnreadableEndDateStops()
    {
        // The list accepts the text in the end date and reports nothing, as the single error box
        // below shows. Adding needs a real date there, because the proposed start is worked out
        // from the last statement's end.
        MainFixture f(oneCard(statement("01/01/2020", "someday", "1.00")));
        chooseFileUser(*f.window);
        f.click(f.window->lbl_add1);
        QCOMPARE(f.prompts.takeBoxes(), QStringList{"error: 'someday' is not a valid date."});
        QCOMPARE(f.prompts.shownDialogs, QStringList()); // the dialog never opened
    }
};

QTEST_MAIN(TestStatements)
#include "tst_statements.moc"
