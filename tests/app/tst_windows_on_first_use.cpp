// The main window's other windows are made when a command first needs them, not at start-up,
// and once: a second use finds the same window, in the state the first left it.
#include "MainFixture.h"
#include "import/Un_Import_Preview.h"
#include "info/Un_About.h"
#include "info/Un_Help.h"
#include "records/Un_Add_Edit_User.h"
#include "records/Un_add_edit_ccd.h"
#include "records/Un_add_edit_stat.h"
#include "records/Un_add_edit_trans.h"
#include "report/Un_Report.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace {

// The windows the main window makes on first use, as far as they are made.
QList<QWidget*> madeWindows(TFrm_Utama& w)
{
    QList<QWidget*> made;
    for (QWidget* window :
         std::initializer_list<QWidget*>{w.frm_add_edit_user.ifMade(), w.frm_add_edit_ccd.ifMade(),
                                         w.Frm_Add_Edit_stat.ifMade(), w.Frm_add_edit_trans.ifMade(),
                                         w.Frm_About.ifMade(), w.frm_report.ifMade(), w.Frm_Help.ifMade(),
                                         w.Frm_Import_Preview.ifMade()})
        if (window)
            made << window;
    return made;
}

// The windows and dialogs the main window owns (the drop-downs' lists are popups of their own).
QList<QWidget*> ownedWindows(TFrm_Utama& w)
{
    QList<QWidget*> owned;
    for (QWidget* child : w.findChildren<QWidget*>())
        if (child->windowType() == Qt::Window || child->windowType() == Qt::Dialog)
            owned << child;
    return owned;
}

// A command of the main window that needs one of its windows, and that window's caption when it
// shows. The sample user, rebuilt at every start, has a card with statements and transactions.
struct Use {
    const char* name;
    std::function<void(MainFixture&)> run;
    QString caption;
};

const Use uses[] = {
    {"add user", [](MainFixture& f) { f.click(f.window->lbl_add_user); }, QStringLiteral("Add User")},
    {"edit card", [](MainFixture& f) { f.click(f.window->lbl_edit); }, QStringLiteral("Edit Credit Card Account")},
    {"add statement", [](MainFixture& f) { f.click(f.window->lbl_add1); }, QStringLiteral("Add Statements")},
    {"add transaction",
     [](MainFixture& f) {
         if (f.window->stat_view)
             f.click(f.window->lbl_trans);
         f.click(f.window->lbl_add1);
     },
     QStringLiteral("Add Transaction")},
    {"report", [](MainFixture& f) { f.click(f.window->lbl_report); }, QStringLiteral("Report")},
    {"about", [](MainFixture& f) { f.click(f.window->lbl_about); }, QStringLiteral("About")},
    {"help", [](MainFixture& f) { f.click(f.window->lbl_help); }, QStringLiteral("Help")},
};

} // namespace

class TestWindowsOnFirstUse : public QObject {
    Q_OBJECT
private slots:
    void startUpAndCloseMakeNoOtherWindow()
    {
        MainFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QCoreApplication::processEvents();
        QCOMPARE(f.prompts.takeBoxes(), QStringList());
        QCOMPARE(madeWindows(*f.window), QList<QWidget*>());
        QCOMPARE(ownedWindows(*f.window), QList<QWidget*>());
        // Closing closes the windows that are open, and makes none to close it.
        f.window->close();
        QCOMPARE(ownedWindows(*f.window), QList<QWidget*>());
    }

    void eachWindowIsMadeOnceByItsFirstUse_data()
    {
        QTest::addColumn<int>("use");
        for (int i = 0; i < int(std::size(uses)); ++i)
            QTest::newRow(uses[i].name) << i;
    }

    void eachWindowIsMadeOnceByItsFirstUse()
    {
        QFETCH(int, use);
        MainFixture f;
        TFrm_Utama& w = *f.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        uses[use].run(f);
        const QList<QWidget*> made = madeWindows(w);
        QCOMPARE(made.size(), 1);
        QWidget* window = made.first();
        QCOMPARE(window->windowTitle(), uses[use].caption);
        QCOMPARE(window->parentWidget(), static_cast<QWidget*>(&w));
        QCOMPARE(ownedWindows(w), made);
        QCOMPARE(f.prompts.takeBoxes(), QStringList());

        window->close();
        uses[use].run(f);
        QCOMPARE(madeWindows(w), made);
        QCOMPARE(ownedWindows(w), made);
        QCOMPARE(window->windowTitle(), uses[use].caption);
        QCOMPARE(f.prompts.takeBoxes(), QStringList());
    }

    // A record dialog made on first use changes the records and reads the list of its level
    // again, as one made at start did.
    void aDialogMadeOnFirstUseSavesAndRereads()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        f.nextDialogOk<Tfrm_add_edit_user>([](Tfrm_add_edit_user& d) { d.edt_name->setText(QStringLiteral("Pat")); });
        f.click(w.lbl_add_user);
        QCOMPARE(w.cmb_user_name->currentText(), QStringLiteral("Pat"));
        QVERIFY(f.fileBytes().contains("User_Name=\"Pat\""));
    }
};

QTEST_MAIN(TestWindowsOnFirstUse)
#include "tst_windows_on_first_use.moc"
