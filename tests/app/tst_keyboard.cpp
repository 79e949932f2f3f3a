// The main window and its dialogs from the keyboard alone: real key events, offscreen.
#include "Attributes.h"
#include "MainFixture.h"
#include "platform/AmountEdit.h"
#include "platform/DatePicker.h"
#include "platform/StringGrid.h"
#include "records/Un_add_edit_stat.h"
#include "records/Un_add_edit_trans.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// Makes a window the active one, so that its focus and shortcuts take keys.
void activate(QWidget& window)
{
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void type(const char* text)
{
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
}

// The widgets that take the focus, one Tab after another from the focused one, until the
// focus comes back; then the same with Shift+Tab.
QList<QWidget*> tabChain(bool forward)
{
    QList<QWidget*> chain{QApplication::focusWidget()};
    for (int i = 0; i < 20; ++i) {
        press(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        if (QApplication::focusWidget() == chain.first())
            break;
        chain << QApplication::focusWidget();
    }
    return chain;
}

QModelIndex cellIndex(platform::StringGrid* grid, int column, int row)
{
    return grid->model()->index(row - 1, column);
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void tabLeavesTheLists()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        activate(w);
        QTest::mouseClick(w.StrGrd_ccd->viewport(), Qt::LeftButton, {},
                          w.StrGrd_ccd->visualRect(cellIndex(w.StrGrd_ccd, 0, 1)).center());
        QCOMPARE(QApplication::focusWidget(), w.StrGrd_ccd);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.StrGrd_stat_trans);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.cmb_user_name);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), w.StrGrd_ccd);
        // Still the first card, and its statements below.
        QCOMPARE(w.StrGrd_ccd->currentRow(), 1);
        QCOMPARE(w.statusPanel[3]->text(), QStringLiteral("Gold Credit Card"));
        QCOMPARE(w.StrGrd_stat_trans->rowCount(), 3);
        // The arrows still move inside the list.
        press(Qt::Key_Down);
        QCOMPARE(w.StrGrd_ccd->currentRow(), 2);
        QCOMPARE(w.statusPanel[3]->text(), QStringLiteral("Brons Credit Card"));
    }

    void dialogsTakeOneTabPerField_data()
    {
        QTest::addColumn<bool>("transactions");
        QTest::newRow("statement dialog") << false;
        QTest::newRow("transaction dialog") << true;
    }
    void dialogsTakeOneTabPerField()
    {
        QFETCH(bool, transactions);
        MainFixture f;
        TFrm_Utama& w = *f.window;
        if (transactions)
            MainFixture::click(w.lbl_trans);
        QList<QWidget*> forward;
        QList<QWidget*> backward;
        QList<QWidget*> expected;
        f.nextDialogCancel([&](QDialog& d) {
            activate(d);
            if (auto* stat = qobject_cast<TFrm_Add_Edit_stat*>(&d))
                expected = {stat->Date_Start, stat->Date_End, stat->Mask_Year, stat->Edt_balance, stat->BitBtn1,
                            stat->BitBtn2};
            else if (auto* trans = qobject_cast<TFrm_add_edit_trans*>(&d))
                expected = {trans->trans_Date, trans->Edt_desc, trans->Edt_charge, trans->Edt_credit, trans->BitBtn1,
                            trans->BitBtn2};
            forward = tabChain(true);
            backward = tabChain(false);
        });
        MainFixture::click(w.lbl_add1);
        QCOMPARE(forward, expected);
        QList<QWidget*> reversed{expected.first()};
        for (qsizetype i = expected.size() - 1; i > 0; --i)
            reversed << expected[i];
        QCOMPARE(backward, reversed);
    }

    void aTransactionTypedWithTabsIsSaved()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        MainFixture::click(w.lbl_trans);
        f.prompts.dialogSteps << [](QDialog& d) {
            activate(d);
            press(Qt::Key_Tab);
            type("KB");
            press(Qt::Key_Tab);
            type("5");
            press(Qt::Key_Return);
        };
        MainFixture::click(w.lbl_add1);
        QCOMPARE(f.prompts.boxes, QStringList{});
        QCOMPARE(gridRows(w.StrGrd_stat_trans).last(), QStringLiteral("05/24/2007|KB|5.00|"));
        const tarvo::Node statement = f.saved()->root().child(0).child(0).child(0).child(0);
        const tarvo::Node added = statement.child(statement.childCount() - 1);
        QCOMPARE(attributes(added), (QStringList{"Date=05/24/2007", "Description=KB", "Charge=5.00", "Credit="}));
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
