// The find window driven by keys: found by text, amount, range and date, sorted, gone to in the
// main window as by hand, and found again after a change or an undo there.
#include "FindFixture.h"
#include "RecordCommands.h"
#include "find/Un_Find.h"
#include "platform/StringGrid.h"
#include "records/Un_add_edit_trans.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace {

constexpr int bobUser = 1; // behind the sample account

void activate(QWidget* window)
{
    QApplication::setActiveWindow(window);
}

TFrm_Find& openFind(MainFixture& f)
{
    activate(f.window.get());
    QTest::keySequence(f.window.get(), QKeySequence(Qt::CTRL | Qt::Key_F));
    TFrm_Find* find = f.window->Frm_Find;
    if (!find || !find->isVisible())
        qFatal("Ctrl+F did not open the find window");
    activate(find);
    if (!QTest::qWaitForWindowExposed(find))
        qFatal("the find window is not shown");
    return *find;
}

// Replaces a field's text by keys: select all, then type.
void type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    QTest::keySequence(field, QKeySequence::SelectAll);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// The results as "user|card|statement|date|description|charge|credit", in the list's order.
QStringList results(const TFrm_Find& find)
{
    const QAbstractItemModel* model = find.Grd_found->model();
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join(u'|');
    }
    return rows;
}

// The results' descriptions only.
QStringList descriptions(const TFrm_Find& find)
{
    QStringList texts;
    for (const QString& row : results(find))
        texts << row.section(u'|', 4, 4);
    return texts;
}

} // namespace

class TestFindWindow : public QObject {
    Q_OBJECT
private slots:
    void findsByTextIgnoringCaseAccentsAndBlanks()
    {
        MainFixture f(bobAndCarol);
        TFrm_Find& find = openFind(f);
        QVERIFY(find.Edt_desc->hasFocus());
        // Every transaction before anything is typed.
        QCOMPARE(find.lbl_found->text(), QStringLiteral("112 transactions found"));
        type(find.Edt_desc, QStringLiteral("corner  SHOP "));
        QCOMPARE(results(find), (QStringList{
                                    "Bob|Visa|01/01/2020 to 01/31/2020|01/05/2020|Corner Shop|12.34|",
                                    "Carol|Amex|01/01/2020 to 01/31/2020|01/15/2020|CORNER SHOP|12.34|",
                                    "Bob|Visa|01/01/2020 to 01/31/2020|01/20/2020|refund corner shop||12.34",
                                    "Bob|Visa|02/01/2020 to 02/29/2020|02/03/2020|corner   shop|7.50|",
                                }));
        QCOMPARE(find.lbl_found->text(), QStringLiteral("4 transactions found"));
        type(find.Edt_desc, QStringLiteral("restaurant etoile"));
        QCOMPARE(descriptions(find), QStringList{"RÉSTAURANT  Étoile"});
        QCOMPARE(find.lbl_found->text(), QStringLiteral("1 transaction found"));
        // The sample account's transactions are found too.
        type(find.Edt_desc, QStringLiteral("payment received"));
        QCOMPARE(find.lbl_found->text(), QStringLiteral("4 transactions found"));
        QVERIFY(results(find).filter(QStringLiteral("Mrs A Citizen|")).size() == 4);
    }

    void findsByAmountKindAndRange_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("dateFrom");
        QTest::addColumn<QString>("dateTo");
        QTest::addColumn<int>("kindDowns"); // Down presses on the kind box
        QTest::addColumn<QStringList>("found");
        const QStringList twelve{"Corner Shop", "CORNER SHOP", "refund corner shop"};
        QTest::newRow("exact amount, charge or credit") << "12.34" << "" << "" << "" << 0 << twelve;
        QTest::newRow("exact amount, charges") << "12.34" << "" << "" << "" << 1 << QStringList{"Corner Shop", "CORNER SHOP"};
        QTest::newRow("exact amount, credits") << "12.34" << "" << "" << "" << 2 << QStringList{"refund corner shop"};
        QTest::newRow("amount with a comma and without cents")
            << "2,093.88" << "" << "" << "" << 0
            << QStringList{"PAYMENT RECEIVED THANK YOU", "PAYMENT RECEIVED THANK YOU"};
        QTest::newRow("range within dates") << "7.50" << "45" << "01/01/2020" << "02/29/2020" << 0
                                            << QStringList{"Corner Shop", "RÉSTAURANT  Étoile", "CORNER SHOP",
                                                           "refund corner shop", "corner   shop"};
        QTest::newRow("dates alone, one-digit month") << "" << "" << "2/1/2020" << "" << 0
                                                      << QStringList{"corner   shop", "Bookshop"};
        QTest::newRow("up to an amount, charges") << "" << "7.50" << "01/01/2020" << "" << 1
                                                  << QStringList{"corner   shop"};
    }
    void findsByAmountKindAndRange()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, dateFrom);
        QFETCH(QString, dateTo);
        QFETCH(int, kindDowns);
        QFETCH(QStringList, found);
        MainFixture f(bobAndCarol);
        TFrm_Find& find = openFind(f);
        type(find.Edt_amount_from, from);
        type(find.Edt_amount_to, to);
        type(find.Edt_date_from, dateFrom);
        type(find.Edt_date_to, dateTo);
        find.Cmb_kind->setFocus();
        for (int i = 0; i < kindDowns; ++i)
            QTest::keyClick(find.Cmb_kind, Qt::Key_Down);
        QCOMPARE(descriptions(find), found);
    }

    void saysWhatDoesNotRead_data()
    {
        QTest::addColumn<QLineEdit* TFrm_Find::*>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("said");
        QTest::newRow("amount") << &TFrm_Find::Edt_amount_from << "12,3x" << "'12,3x' is not an amount.";
        QTest::newRow("second amount") << &TFrm_Find::Edt_amount_to << "-" << "'-' is not an amount.";
        QTest::newRow("date") << &TFrm_Find::Edt_date_to << "02/30/2020" << "'02/30/2020' is not a date (MM/dd/yyyy).";
    }
    void saysWhatDoesNotRead()
    {
        QFETCH(QLineEdit * TFrm_Find::*, field);
        QFETCH(QString, text);
        QFETCH(QString, said);
        MainFixture f(bobAndCarol);
        TFrm_Find& find = openFind(f);
        type(find.*field, text);
        QCOMPARE(find.lbl_found->text(), said);
        QCOMPARE(results(find), QStringList());
        QCOMPARE(f.prompts.boxes, QStringList());
    }

    void onlyTheChosenUser()
    {
        MainFixture f(bobAndCarol);
        pickUser(*f.window, bobUser);
        TFrm_Find& find = openFind(f);
        type(find.Edt_desc, QStringLiteral("corner"));
        find.Chk_user->setFocus();
        QTest::keyClick(find.Chk_user, Qt::Key_Space);
        QCOMPARE(find.Chk_user->text(), QStringLiteral("&Only Bob"));
        QCOMPARE(descriptions(find), (QStringList{"Corner Shop", "refund corner shop", "corner   shop"}));
        // Another user chosen in the main window counts once the find window is active again.
        pickUser(*f.window, bobUser + 1);
        activate(f.window.get());
        activate(&find);
        QCOMPARE(descriptions(find), QStringList{"CORNER SHOP"});
        QCOMPARE(find.Chk_user->text(), QStringLiteral("&Only Carol"));
    }

    void sortsByAnyColumn()
    {
        MainFixture f(bobAndCarol);
        TFrm_Find& find = openFind(f);
        type(find.Edt_desc, QStringLiteral("shop"));
        type(find.Edt_date_from, QStringLiteral("01/01/2020"));
        QHeaderView* header = find.Grd_found->horizontalHeader();
        const auto clickTitle = [&](int column) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 5));
        };
        clickTitle(4); // Description
        QCOMPARE(descriptions(find), (QStringList{"Bookshop", "Corner Shop", "CORNER SHOP", "corner   shop",
                                                  "refund corner shop"}));
        clickTitle(4);
        QCOMPARE(descriptions(find).first(), QStringLiteral("refund corner shop"));
        clickTitle(5); // Charge, as numbers
        QCOMPARE(descriptions(find), (QStringList{"refund corner shop", "corner   shop", "Corner Shop", "CORNER SHOP",
                                                  "Bookshop"}));
        // A new find keeps the order chosen.
        type(find.Edt_desc, QStringLiteral("corner"));
        QCOMPARE(descriptions(find), (QStringList{"refund corner shop", "corner   shop", "Corner Shop", "CORNER SHOP"}));
    }

    void goesToAResultAsByHand_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Enter") << false;
        QTest::newRow("double click") << true;
    }
    void goesToAResultAsByHand()
    {
        QFETCH(bool, doubleClick);
        QString found;
        {
            MainFixture f(bobAndCarol);
            TFrm_Find& find = openFind(f);
            type(find.Edt_desc, QStringLiteral("corner"));
            // The fourth result: Bob's second statement, its second transaction.
            find.Grd_found->setFocus();
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(find.Grd_found, Qt::Key_Down);
            if (doubleClick) {
                const QRect row = find.Grd_found->visualRect(find.Grd_found->currentIndex());
                QTest::mouseClick(find.Grd_found->viewport(), Qt::LeftButton, {}, row.center());
                QTest::mouseDClick(find.Grd_found->viewport(), Qt::LeftButton, {}, row.center());
            } else {
                QTest::keyClick(find.Grd_found, Qt::Key_Return);
            }
            QVERIFY(find.isVisible());
            found = shownSelection(*f.window);
            QCOMPARE(f.prompts.boxes, QStringList());
        }
        MainFixture f(bobAndCarol);
        TFrm_Utama& w = *f.window;
        pickUser(w, bobUser);
        w.lbl_trans->click();
        w.Cmb_stat->setCurrentIndex(1);
        emit w.Cmb_stat->activated(1);
        w.StrGrd_stat_trans->setCurrentRow(2);
        QCOMPARE(found, shownSelection(w));
        QCOMPARE(w.StrGrd_stat_trans->cell(1, 2), QStringLiteral("corner   shop"));
    }

    void goesToAResultFromTheStatementsView()
    {
        MainFixture f(bobAndCarol);
        TFrm_Utama& w = *f.window;
        TFrm_Find& find = openFind(f);
        type(find.Edt_desc, QStringLiteral("CORNER SHOP"));
        find.Grd_found->setFocus();
        QTest::keyClick(find.Grd_found, Qt::Key_Down); // Carol's
        QTest::keyClick(find.Grd_found, Qt::Key_Enter);
        QCOMPARE(w.cmb_user_name->currentText(), QStringLiteral("Carol"));
        QVERIFY(!w.stat_view);
        QCOMPARE(gridRows(w.StrGrd_stat_trans), QStringList{"01/15/2020|CORNER SHOP|12.34|"});
        QCOMPARE(w.StrGrd_stat_trans->currentRow(), 1);
    }

    void resultsFollowChangesAndUndo()
    {
        MainFixture f(bobAndCarol);
        TFrm_Utama& w = *f.window;
        TFrm_Find& find = openFind(f);
        type(find.Edt_desc, QStringLiteral("corner"));
        const QStringList before = results(find);
        QCOMPARE(before.size(), 4);
        find.Grd_found->setFocus();
        QTest::keyClick(find.Grd_found, Qt::Key_Return); // Bob's Corner Shop, chosen in the main window
        activate(&w);
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_D));
        QCOMPARE(f.prompts.takeBoxes(), QStringList{"confirm: Delete Transaction \"01/05/2020 Corner Shop 12.34 \" ?"});
        QCOMPARE(results(find), before.mid(1));
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(results(find), before);
        // An edit shows at once: the description no longer matches.
        f.nextDialogOk<TFrm_add_edit_trans>([](TFrm_add_edit_trans& d) { d.Edt_desc->setText(QStringLiteral("Kiosk")); });
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(results(find), before.mid(1));
        type(find.Edt_desc, QStringLiteral("kiosk"));
        QCOMPARE(descriptions(find), QStringList{"Kiosk"});
    }

    void closesOnEscapeAndOpensAgain()
    {
        MainFixture f(bobAndCarol);
        TFrm_Find& find = openFind(f);
        type(find.Edt_desc, QStringLiteral("bookshop"));
        QTest::keyClick(find.Edt_desc, Qt::Key_Escape);
        QVERIFY(!find.isVisible());
        // A change while it is closed is there when it opens again.
        f.window->records().remove(tarvo::Place{{bobUser, 0, 1, 0}});
        QCOMPARE(&openFind(f), &find);
        QCOMPARE(find.lbl_found->text(), QStringLiteral("0 transactions found"));
        QCOMPARE(find.lbl_close->toolTip(), QStringLiteral("Close (Esc)"));
    }
};

QTEST_MAIN(TestFindWindow)
#include "tst_find_window.moc"
