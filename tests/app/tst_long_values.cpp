// Stored values of any length go through the edit dialogs whole, shown from their start.
#include "MainFixture.h"
#include "records/RecordDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace {

// One user (behind the sample account) with one card, statement and transaction; `changes`
// replaces the default value of an attribute.
QByteArray database(const QMap<QString, QString>& changes)
{
    QMap<QString, QString> values = {{"User_Name", "U"},       {"Ccd_Name", "Visa"},        {"Ccd_Provider", "Bank"},
                                     {"Opening_Balance", "0.00"}, {"Description", "lunch"}, {"Charge", "1.00"},
                                     {"Credit", ""}};
    values.insert(changes);
    QString xml = QStringLiteral(
        "<Database><User_Table><User User_Name=\"{User_Name}\"><ccd Ccd_Name=\"{Ccd_Name}\" "
        "Ccd_Provider=\"{Ccd_Provider}\"><Statements Start_Date=\"01/01/2020\" End_Date=\"01/31/2020\" Year=\"2020\" "
        "Opening_Balance=\"{Opening_Balance}\"><Transactions Date=\"01/02/2020\" Description=\"{Description}\" "
        "Charge=\"{Charge}\" Credit=\"{Credit}\"/></Statements></ccd></User></User_Table></Database>");
    // Escaping lets a value such as "Lee & <Sons> " stand inside a double-quoted attribute. Values
    // go in one key after another, so one that held a placeholder like {Credit} would itself be
    // filled in.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        xml.replace("{" + it.key() + "}", it.value().toHtmlEscaped());
    return xml.toUtf8();
}

// 100,000 characters of a name, and an amount of as many characters that reads as 1,234.56.
const QString longName = QStringLiteral("Lee & <Sons> ").repeated(100000 / 13) + QStringLiteral("0123");
// 99,992 zeros and the eight characters of "1,234.56" make 100,000. QLineEdit cuts its text at
// 32,767 characters unless told otherwise, so both long values lie well past that default.
const QString longAmount = QString(100000 - 8, u'0') + QStringLiteral("1,234.56");

} // namespace

// Each data row puts one long value into the file, opens the dialog that edits it, accepts it
// unchanged and reads the saved attribute back. Names must return character for character, amounts
// in their normal form.
class TestLongValues : public QObject {
    Q_OBJECT
private slots:
    void editDialogsKeepLongValues_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("depth"); // 1 user, 2 card, 3 statement, 4 transaction
        QTest::newRow("user name") << "User_Name" << longName << longName << 1;
        QTest::newRow("card name") << "Ccd_Name" << longName << longName << 2;
        QTest::newRow("card provider") << "Ccd_Provider" << longName << longName << 2;
        QTest::newRow("opening balance") << "Opening_Balance" << longAmount << "1,234.56" << 3;
        QTest::newRow("description") << "Description" << longName << longName << 4;
        QTest::newRow("charge") << "Charge" << longAmount << "1,234.56" << 4;
        QTest::newRow("credit") << "Credit" << longAmount << "1,234.56" << 4;
    }
    void editDialogsKeepLongValues()
    {
        QFETCH(QString, attribute);
        QFETCH(QString, stored);
        QFETCH(QString, saved);
        QFETCH(int, depth);
        QMap<QString, QString> changes{{attribute, stored}};
        // Mirrors the default transaction, which has a charge and an empty credit: here the credit
        // stands alone.
        if (attribute == "Credit")
            changes.insert("Charge", {});
        MainFixture f(database(changes));
        TFrm_Utama& w = *f.window;
        // Index 0 is the sample account. Setting the index in code does not emit activated, so the
        // signal is sent by hand.
        w.cmb_user_name->setCurrentIndex(1);
        emit w.cmb_user_name->activated(1);
        if (depth == 4)
            f.click(w.lbl_trans);

        // The loop passes silently if no box matches or the handler never runs; this flag turns
        // both into a failure.
        bool held = false;
        f.nextDialogOk<RecordDialog>([&](RecordDialog& d) {
            for (const QLineEdit* box : d.findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (box->text() != stored)
                    continue;
                held = true;
                // With the cursor at the end, the box would scroll to the tail of the text.
                QCOMPARE(box->cursorPosition(), 0);
            }
        });
        f.click(depth == 1 ? w.lbl_edit_user : depth == 2 ? w.lbl_edit : w.lbl_edit1);
        QVERIFY2(held, "no box of the dialog holds the whole value");
        QCOMPARE(f.prompts.takeBoxes(), QStringList());

        // child(0) is the user table and child(1) the user behind the sample account. Each further
        // level takes the first child, so depth 4 goes three steps down: card, statement,
        // transaction.
        tarvo::Node element = f.saved()->root().child(0).child(1);
        for (int level = 1; level < depth; ++level)
            element = element.child(0);
        QCOMPARE(element.attr(attribute.toUtf8().constData()), saved);
    }

    // A text typed or pasted into an add dialog is kept whole too.
    void addDialogKeepsALongName()
    {
        MainFixture f;
        f.nextDialogOk<RecordDialog>([](RecordDialog& d) {
            auto* box = d.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
            // insert() obeys the length limit of the box as typing does, so a limit that is too
            // low shows up as a shortened name in the file.
            box->insert(longName);
        });
        f.click(f.window->lbl_add_user);
        QCOMPARE(f.saved()->root().child(0).child(1).attr("User_Name"), longName);
    }
};

QTEST_MAIN(TestLongValues)
#include "tst_long_values.moc"
