// What assistive technology is told: the names of the fields, lists and pages, the sentence of a
// marked cell, and the whole of a text cut by its panel; how a marked cell and the focus look
// besides their colours; and the status bar without a size grip.
#include "MainFixture.h"
#include "import/Un_Import_Preview.h"
#include "info/Un_Help.h"
#include "platform/AmountEdit.h"
#include "platform/Browser.h"
#include "platform/DatePicker.h"
#include "platform/StringGrid.h"
#include "records/Un_Add_Edit_User.h"
#include "records/Un_add_edit_ccd.h"
#include "records/Un_add_edit_stat.h"
#include "records/Un_add_edit_trans.h"
#include "report/Un_Report.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTableView>
#include <QTextDocument>
#include <QtTest>

namespace {

QString accessibleText(QWidget* widget, QAccessible::Text kind = QAccessible::Name)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(kind) : QStringLiteral("(no interface)");
}

// The text of the label that labels a widget, as its accessible relation tells.
QString labelOf(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    const auto labels = face ? face->relations(QAccessible::Label) : decltype(face->relations()){};
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

// The name a screen reader says for a field. A drop-down is named by its text on Linux (its
// label comes with the relation) and by its own name elsewhere.
QString fieldName(QWidget* widget)
{
    if (qobject_cast<QComboBox*>(widget))
        return widget->accessibleName();
    return accessibleText(widget);
}

// The windows a person meets, and the fields, drop-downs and lists in them that take input; the
// parts inside a date box or a drop-down are theirs.
QList<QWidget*> inputWidgets(TFrm_Utama& w)
{
    QList<QWidget*> found;
    const QList<QWidget*> windows = {&w,
                                     w.frm_add_edit_user,
                                     w.frm_add_edit_ccd,
                                     w.Frm_Add_Edit_stat,
                                     w.Frm_add_edit_trans,
                                     w.Frm_Import_Preview,
                                     w.frm_report,
                                     w.Frm_Help};
    for (QWidget* window : windows)
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (child->window() != window)
                continue;
            const bool input = qobject_cast<QLineEdit*>(child) || qobject_cast<QAbstractSpinBox*>(child) ||
                               qobject_cast<QComboBox*>(child) || qobject_cast<QAbstractItemView*>(child) ||
                               qobject_cast<QTextEdit*>(child);
            // A list's headers are parts of it.
            if (qobject_cast<QHeaderView*>(child))
                continue;
            QWidget* owner = child->parentWidget();
            while (owner && owner != window && !qobject_cast<QAbstractSpinBox*>(owner) && !qobject_cast<QComboBox*>(owner))
                owner = owner->parentWidget();
            if (input && owner == window)
                found << child;
        }
    return found;
}

// A card whose one statement has as many transactions as given.
QByteArray statementOf(int transactions)
{
    QByteArray xml = "<Database><User_Table><User User_Name=\"U\"><ccd Ccd_Name=\"Visa\" Ccd_Provider=\"\">"
                     "<Statements Start_Date=\"05/24/2007\" End_Date=\"06/23/2007\" Year=\"2007\" "
                     "Opening_Balance=\"0.00\">";
    for (int i = 0; i < transactions; ++i)
        xml += "<Transactions Date=\"05/25/2007\" Description=\"d\" Charge=\"1.00\" Credit=\"\"/>";
    return xml + "</Statements></ccd></User></User_Table></Database>";
}

// The text a tooltip shows, read as Qt reads it: markup when it looks like markup.
QString toolTipShown(const QWidget* widget)
{
    const QString tip = widget->toolTip();
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument shown;
    shown.setHtml(tip);
    return shown.toPlainText();
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void fieldsAreNamedAfterTheirLabels()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        const std::pair<QWidget*, const char*> expected[] = {
            {w.cmb_user_name, "User Name"},
            {w.StrGrd_ccd, "Mrs A Citizen - Credit Card List"},
            {w.StrGrd_stat_trans, "Gold Credit Card - Statements List"},
            {w.frm_add_edit_user->edt_name, "User Name"},
            {w.frm_add_edit_ccd->edt_ccd_name, "Credit Card Account Name"},
            {w.frm_add_edit_ccd->edt_ccd_provider, "Credit Card Provider Name"},
            {w.Frm_Add_Edit_stat->Date_Start, "Start Date"},
            {w.Frm_Add_Edit_stat->Date_End, "End Date"},
            {w.Frm_Add_Edit_stat->Mask_Year, "Year"},
            {w.Frm_Add_Edit_stat->Edt_balance, "Opening Balance"},
            {w.Frm_add_edit_trans->trans_Date, "Date"},
            {w.Frm_add_edit_trans->Edt_desc, "Description"},
            {w.Frm_add_edit_trans->Edt_charge, "Charge"},
            {w.Frm_add_edit_trans->Edt_credit, "Credit"},
            {w.Frm_Import_Preview->Cmb_delimiter, "Delimiter"},
            {w.Frm_Import_Preview->Cmb_credit_column, "Credit column"},
            {w.Frm_Import_Preview->Grd_rows, "Lines of the file"},
            {w.Frm_Help->Lst_index, "Help Index"},
        };
        for (const auto& [widget, name] : expected)
            QCOMPARE(fieldName(widget), QString::fromLatin1(name));
        // The fixed labels are told as the fields' labels too.
        QCOMPARE(labelOf(w.cmb_user_name), QStringLiteral("User Name"));
        QCOMPARE(labelOf(w.Frm_Import_Preview->Cmb_delimiter), QStringLiteral("Delimiter :"));
        QCOMPARE(labelOf(w.Frm_add_edit_trans->Edt_desc), QStringLiteral("Description :"));
        // The lower list follows its caption into the transactions view, where the caption names
        // the statement drop-down.
        MainFixture::click(w.lbl_trans);
        QCOMPARE(accessibleText(w.StrGrd_stat_trans), QStringLiteral("Transactions List"));
        QCOMPARE(fieldName(w.Cmb_stat), QStringLiteral("Statements: 05/24/2007 to 06/23/2007 (25 transactions)"));

        MainFixture::click(w.lbl_stat);
        w.StrGrd_ccd->setCurrentRow(2);
        QCOMPARE(accessibleText(w.StrGrd_stat_trans), QStringLiteral("Brons Credit Card - Statements List"));
    }

    void everyFieldHasAName()
    {
        MainFixture f;
        const QList<QWidget*> fields = inputWidgets(*f.window);
        QVERIFY(fields.size() > 25);
        for (QWidget* field : fields)
            QVERIFY2(!fieldName(field).isEmpty(),
                     qPrintable(QStringLiteral("%1 in %2").arg(field->metaObject()->className(),
                                                               field->window()->windowTitle())));
    }

    // A stored name with "&" is named as it is, and shown as it is.
    void aNameWithAnAmpersandStaysWhole()
    {
        MainFixture f("<Database><User_Table><User User_Name=\"Tom &amp; Jerry\"/></User_Table></Database>");
        TFrm_Utama& w = *f.window;
        w.cmb_user_name->setCurrentIndex(1);
        emit w.cmb_user_name->activated(1);
        QCOMPARE(accessibleText(w.StrGrd_ccd), QStringLiteral("Tom & Jerry - Credit Card List"));
        QCOMPARE(w.lbl_ccd->text(), QStringLiteral("Tom & Jerry - Credit Card List"));
        QVERIFY(!w.lbl_ccd->buddy());
    }

    void helpPagesAreNamed()
    {
        MainFixture f({}, [](TestFolder& folder) {
            QDir().mkdir(folder.file(QStringLiteral("help")));
            for (const QString& name : QDir(QStringLiteral(TARVO_HELP_DIR)).entryList(QDir::Files))
                QVERIFY(QFile::copy(QStringLiteral(TARVO_HELP_DIR "/") + name, folder.file("help/" + name)));
        });
        TFrm_Help& help = *f.window->Frm_Help;
        help.showOrRaise();
        QCOMPARE(accessibleText(help.Browser_Help), QStringLiteral("Help page: Welcome"));
        help.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&help));
        help.Lst_index->setFocus();
        QTest::keyClick(help.Lst_index, Qt::Key_End);
        QCOMPARE(accessibleText(help.Browser_Help), QStringLiteral("Help page: Report"));
        QTest::keyClick(help.Lst_index, Qt::Key_Up);
        QCOMPARE(accessibleText(help.Browser_Help), QStringLiteral("Help page: My First User Account"));
    }

    void aMarkIsInTheCellsDescription()
    {
        MainFixture f;
        platform::StringGrid* grid = f.window->StrGrd_stat_trans;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(grid);
        QVERIFY(list && list->tableInterface());
        const QString sentence = grid->cellMark(3, 2);
        QVERIFY(!sentence.isEmpty());
        QAccessibleInterface* marked = list->tableInterface()->cellAt(1, 3);
        QVERIFY(marked);
        QCOMPARE(marked->text(QAccessible::Description), sentence);
        QCOMPARE(marked->text(QAccessible::Name), grid->cell(3, 2));
        QAccessibleInterface* plain = list->tableInterface()->cellAt(0, 3);
        QVERIFY(plain);
        QCOMPARE(plain->text(QAccessible::Description), QString());
    }

    // Without its colour a marked cell still differs: the same cell, marked and not, drawn in
    // grey differs in more than the pixels of its text.
    void aMarkShowsWithoutItsColour()
    {
        MainFixture f;
        platform::StringGrid* grid = f.window->StrGrd_stat_trans;
        grid->setCurrentRow(1);
        const QRect cell = grid->visualItemRect(grid->item(1, 3));
        const auto greyCell = [&] {
            QImage image = grid->viewport()->grab().toImage().copy(cell);
            return image.convertToFormat(QImage::Format_Grayscale8);
        };
        const QImage marked = greyCell();
        const QString sentence = grid->cellMark(3, 2);
        grid->setCellMark(3, 2, {});
        const QImage unmarked = greyCell();
        grid->setCellMark(3, 2, sentence);
        // The text's pixels differ in shade only; the mark adds ink away from the text.
        const uchar background = unmarked.pixelColor(cell.width() / 2, 1).value() > 128 ? 255 : 0;
        const auto ink = [&](const QImage& image, int x, int y) {
            return qAbs(qGray(image.pixel(x, y)) - background) > 60;
        };
        QRect text;
        for (int y = 0; y < unmarked.height(); ++y)
            for (int x = 0; x < unmarked.width(); ++x)
                if (ink(unmarked, x, y))
                    text |= QRect(x, y, 1, 1);
        text.adjust(-2, -2, 2, 2);
        int differentShapes = 0;
        for (int y = 0; y < marked.height(); ++y)
            for (int x = 0; x < marked.width(); ++x)
                if (!text.contains(x, y) && ink(marked, x, y))
                    ++differentShapes;
        QVERIFY2(differentShapes >= 10, qPrintable(QString::number(differentShapes)));
    }

    // The focus shows at a glance: a dark frame on the focused drop-down's edge and along the
    // whole current row of the focused list (also in a column other than the current cell's),
    // gone when the focus moves on; nothing moves or changes size.
    void theFocusShows()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QRect userBox = w.cmb_user_name->geometry();
        const QRect cardList = w.StrGrd_ccd->geometry();
        const auto dark = [](const QImage& image, QPoint at) { return image.pixelColor(at).value() < 110; };
        const auto comboEdge = [&] {
            const QImage image = w.cmb_user_name->grab().toImage();
            return dark(image, QPoint(0, image.height() / 2)) && dark(image, QPoint(image.width() / 2, 0));
        };
        const auto rowEdges = [&](platform::StringGrid* grid) {
            const QImage image = grid->viewport()->grab().toImage();
            const QRect cell = grid->visualItemRect(grid->item(grid->currentRow() - 1, 1));
            const int x = cell.center().x();
            return dark(image, QPoint(x, cell.top())) && dark(image, QPoint(x, cell.bottom()));
        };
        w.cmb_user_name->setFocus(Qt::OtherFocusReason);
        QVERIFY(comboEdge());
        QVERIFY(!rowEdges(w.StrGrd_ccd));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.StrGrd_ccd);
        QVERIFY(!comboEdge());
        QVERIFY(rowEdges(w.StrGrd_ccd));
        QVERIFY(!rowEdges(w.StrGrd_stat_trans));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(rowEdges(w.StrGrd_ccd));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!rowEdges(w.StrGrd_ccd));
        QVERIFY(rowEdges(w.StrGrd_stat_trans));
        QCOMPARE(w.cmb_user_name->geometry(), userBox);
        QCOMPARE(w.StrGrd_ccd->geometry(), cardList);
    }

    // The status bar offers no grip to pull at, and its panels keep their places.
    void noSizeGrip()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        QVERIFY(!w.statusBar()->isSizeGripEnabled());
        for (const QSizeGrip* grip : w.findChildren<QSizeGrip*>())
            QVERIFY(!grip->isVisible());
        int left = 0;
        const int widths[] = {60, 150, 95, 150, 65, 150};
        for (int i = 0; i < mainlayout::StatusPanels; ++i) {
            QCOMPARE(w.statusPanel[i]->geometry(), QRect(left, 0, widths[i], mainlayout::statusHeight));
            left += widths[i];
        }
    }

    // A stored name that looks like markup is shown in the tooltips as it is.
    void toolTipsShowStoredTextAsItIs()
    {
        const QString name = QStringLiteral("<b>Bold</b>  &amp; <img src=\"file:///x\"> co");
        MainFixture f("<Database><User_Table><User User_Name=\"" + name.toHtmlEscaped().toUtf8() +
                      "\"><ccd Ccd_Name=\"" + name.toHtmlEscaped().toUtf8() + "\" Ccd_Provider=\"\"/></User>"
                      "</User_Table></Database>");
        TFrm_Utama& w = *f.window;
        w.cmb_user_name->setCurrentIndex(1);
        emit w.cmb_user_name->activated(1);
        QCOMPARE(w.statusPanel[mainlayout::UserPanel]->text(), name);
        QCOMPARE(toolTipShown(w.statusPanel[mainlayout::UserPanel]), name);
        QCOMPARE(toolTipShown(w.statusPanel[mainlayout::CardPanel]), name);
    }

    void cutTextsAreThereWhole_data()
    {
        QTest::addColumn<int>("transactions");
        QTest::newRow("25 transactions") << 25;
        QTest::newRow("10025 transactions") << 10025;
    }
    void cutTextsAreThereWhole()
    {
        QFETCH(int, transactions);
        MainFixture f(statementOf(transactions));
        TFrm_Utama& w = *f.window;
        w.cmb_user_name->setCurrentIndex(1);
        emit w.cmb_user_name->activated(1);
        MainFixture::click(w.lbl_trans);
        const QString whole = QStringLiteral("05/24/2007 to 06/23/2007 (%1 transactions)").arg(transactions);
        QLabel* panel = w.statusPanel[mainlayout::StatementPanel];
        QCOMPARE(panel->text(), whole);
        // The panel is too narrow for it.
        QVERIFY(panel->fontMetrics().horizontalAdvance(whole) > panel->contentsRect().width());
        QCOMPARE(toolTipShown(panel), whole);
        QCOMPARE(accessibleText(panel), whole);
        QCOMPARE(toolTipShown(w.Cmb_stat), whole);
        QCOMPARE(fieldName(w.Cmb_stat), QStringLiteral("Statements: ") + whole);
        QCOMPARE(accessibleText(w.Cmb_stat, QAccessible::Value), whole);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
