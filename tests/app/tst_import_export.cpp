// Importing a card issuer's file into the chosen statement through the preview, and exporting
// the statement as CSV, from the main window.
#include "Attributes.h"
#include "MainFixture.h"
#include "ScriptedFileDialogs.h"
#include "import/ImportChecksPanel.h"
#include "import/Un_Import_Preview.h"
#include "platform/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using tarvo::Node;

namespace {

// The sample's first statement (05/24/2007 to 06/23/2007, 25 transactions) in the transactions
// view, and a file to import.
struct ImportView : MainFixture {
    ImportView()
    {
        click(window->lbl_trans);
        // The keys reach the window's shortcuts only while it is the active one.
        QApplication::setActiveWindow(window.get());
    }
    QString offer(const QString& name, const QByteArray& bytes)
    {
        folder.write(name, bytes);
        files.answers << folder.file(name);
        return folder.file(name);
    }
    Node savedStatement() const { return saved()->root().child(0).child(0).child(0).child(0); }
    ScriptedFileDialogs files;
};

// Date, description, amount: one already in the statement, one outside its period, one whose
// amount does not read, and three new ones.
const QByteArray csvFile = "Date,Description,Amount\r\n"
                           "06/02/2007,\"HARDWARE, TOOLS\",-12.00\r\n"
                           "05/26/2007,SHELL LA,-30.23\r\n"
                           "06/03/2007,REFUND,\"5.50\"\r\n"
                           "07/01/2007,LATE,-1.00\r\n"
                           "06/04/2007,BROKEN,12..0\r\n"
                           "06/05/2007,\"Two\nlines\",-3\r\n";

// Each line of the preview: its tick ("x" or "-"), "(locked)" when it can't be ticked, its note.
QStringList ticks(const QTableView* grid)
{
    const QAbstractItemModel* m = grid->model();
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex tick = m->index(r, ImportRowsModel::Tick);
        out << QStringLiteral("%1%2 %3")
                   .arg(QChar(tick.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked ? u'x' : u'-'))
                   .arg(m->flags(tick) & Qt::ItemIsUserCheckable ? QString() : QStringLiteral("(locked)"))
                   .arg(m->index(r, ImportRowsModel::Note).data().toString());
    }
    return out;
}

// Drags data onto the transactions list, moves over it and (when drop) drops it there, as a file
// manager does; whether the list took the drag and the drop, and the action it took them with.
struct Dragged {
    bool entered = false;
    bool dropped = false;
};
Dragged dragOnto(QWidget* list, const QMimeData& data, bool drop)
{
    QWidget* viewport = static_cast<QAbstractScrollArea*>(list)->viewport();
    const QPoint at = viewport->rect().center();
    Dragged result;
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    result.entered = enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
    QDragMoveEvent move(at + QPoint(1, 1), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    if (move.isAccepted() != result.entered)
        qWarning("the move was taken otherwise than the entering");
    if (drop) {
        QDropEvent dropEvent(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &dropEvent);
        result.dropped = dropEvent.isAccepted();
    }
    // The import starts once the drop has ended.
    QCoreApplication::processEvents();
    return result;
}

// A CSV file of 300,000 lines, all but the last dated outside the sample's first statement.
QByteArray bigCsv()
{
    QByteArray big = "Date,Description,Amount\r\n";
    for (int i = 0; i < 300000; ++i)
        big += (i < 299999 ? "01/02/2007" : "06/02/2007") + QByteArray(",\"HARDWARE, TOOLS NO. ")
               + QByteArray::number(i) + "\",-12.00\r\n";
    return big;
}

// The text of one cell of the preview.
QString cell(const QTableView* grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

} // namespace

class TestImportExport : public QObject {
    Q_OBJECT
private slots:
    void previewByKeysThenOk()
    {
        ImportView f;
        TFrm_Utama& w = *f.window;
        f.offer(QStringLiteral("card.csv"), csvFile);
        f.prompts.dialogSteps << [](QDialog& d) {
            auto& p = dynamic_cast<TFrm_Import_Preview&>(d);
            QTableView* grid = p.Grd_rows;
            QCOMPARE(ticks(grid), (QStringList{"x ", "- already in the statement as 05/26/2007 SHELL LA 30.23", "x ",
                                               "- outside the statement's period",
                                               "-(locked) '12..0' is not an amount", "x "}));
            QCOMPARE(cell(grid, 0, ImportRowsModel::Charge), QStringLiteral("12.00"));
            QCOMPARE(cell(grid, 2, ImportRowsModel::Credit), QStringLiteral("5.50"));
            QCOMPARE(cell(grid, 5, ImportRowsModel::Line), QStringLiteral("7"));
            QCOMPARE(p.lbl_count->text(), QStringLiteral("3 of 6 lines ticked"));
            // Space ticks the line clicked, wherever in it the click went.
            for (const int column : {int(ImportRowsModel::Description), int(ImportRowsModel::Credit)}) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(0, column)).center());
                QTest::keyClick(grid, Qt::Key_Space);
                QCOMPARE(ticks(grid).first(), QStringLiteral("- "));
                QTest::keyClick(grid, Qt::Key_Space);
                QCOMPARE(ticks(grid).first(), QStringLiteral("x "));
            }
            // Untick the refund, tick the late one; the cursor passes over the broken one.
            QTest::keyClick(grid, Qt::Key_Down);
            QTest::keyClick(grid, Qt::Key_Down);
            QTest::keyClick(grid, Qt::Key_Space);
            QTest::keyClick(grid, Qt::Key_Down);
            QTest::keyClick(grid, Qt::Key_Space);
            QTest::keyClick(grid, Qt::Key_Down);
            QCOMPARE(grid->currentIndex().row(), 5);
            QTest::keyClick(grid, Qt::Key_Space);
            QCOMPARE(ticks(grid), (QStringList{"x ", "- already in the statement as 05/26/2007 SHELL LA 30.23", "- ",
                                               "x outside the statement's period",
                                               "-(locked) '12..0' is not an amount", "- "}));
            QCOMPARE(p.lbl_count->text(), QStringLiteral("2 of 6 lines ticked"));
            // Not even the program can tick the broken one.
            QVERIFY(!p.rows_model->setData(p.rows_model->index(4, ImportRowsModel::Tick), Qt::Checked, Qt::CheckStateRole));
            QTest::keyClick(grid, Qt::Key_Return);
        };
        QTest::keyClick(&w, Qt::Key_I, Qt::ControlModifier);
        QVERIFY2(f.prompts.boxes.isEmpty(), qPrintable(f.prompts.boxes.join(u'\n')));
        QCOMPARE(f.files.asked, QStringList{"Import Transactions Statement files (*.ofx *.qfx *.qif *.csv)"});

        const Node s = f.savedStatement();
        QCOMPARE(s.childCount(), 27);
        QCOMPARE(attributes(s.child(25)),
                 (QStringList{"Date=06/02/2007", "Description=HARDWARE, TOOLS", "Charge=12.00", "Credit="}));
        QCOMPARE(attributes(s.child(26)), (QStringList{"Date=07/01/2007", "Description=LATE", "Charge=1.00", "Credit="}));
        QCOMPARE(gridRows(w.StrGrd_stat_trans).mid(25),
                 (QStringList{"06/02/2007|HARDWARE, TOOLS|12.00|", "07/01/2007|LATE|1.00|"}));
        QCOMPARE(w.Cmb_stat->itemText(0), QStringLiteral("05/24/2007 to 06/23/2007 (27 transactions)"));
    }

    // An import is one change: one undo takes all its transactions back, one redo brings them.
    void importIsOneUndoStep()
    {
        ImportView f;
        TFrm_Utama& w = *f.window;
        const QByteArray before = f.fileBytes();
        const int steps = w.records().history().undoSteps();
        f.offer(QStringLiteral("card.csv"), csvFile);
        f.nextDialogOk<TFrm_Import_Preview>([](TFrm_Import_Preview&) {});
        w.act_import->trigger();
        QCOMPARE(w.records().history().undoSteps(), steps + 1);
        const QByteArray imported = f.fileBytes();
        QCOMPARE(f.savedStatement().childCount(), 28);

        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(f.fileBytes(), before);
        QCOMPARE(w.StrGrd_stat_trans->rowCount(), 26);
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_Y));
        QCOMPARE(f.fileBytes(), imported);
        QCOMPARE(w.StrGrd_stat_trans->rowCount(), 29);
        QCOMPARE(f.prompts.boxes, QStringList());
    }

    void ofxIntoANewStatement()
    {
        ImportView f;
        TFrm_Utama& w = *f.window;
        // A third statement of the sample's first card, for the period the OFX file covers.
        Node statement = w.database().userTable().child(0).child(0).appendChild("Statements");
        for (const auto& [name, value] : {std::pair{"Start_Date", "07/24/2007"}, {"End_Date", "08/23/2007"},
                                          {"Year", "2007"}, {"Opening_Balance", "0.00"}})
            statement.setAttr(name, QString::fromLatin1(value));
        f.click(w.lbl_stat);
        w.StrGrd_stat_trans->setCurrentRow(3);
        f.click(w.lbl_trans);
        QFile ofx(QStringLiteral(FIXTURES "/sgml102.ofx"));
        QVERIFY(ofx.open(QIODevice::ReadOnly));
        f.offer(QStringLiteral("card.ofx"), ofx.readAll());
        f.prompts.dialogSteps << [](QDialog& d) {
            auto& p = dynamic_cast<TFrm_Import_Preview&>(d);
            QVERIFY(!p.Pnl_csv->isVisibleTo(&p));
            QVERIFY(!p.lbl_layout->isVisibleTo(&p));
            QVERIFY(p.Grd_rows->isColumnHidden(ImportRowsModel::Line));
            QCOMPARE(ticks(p.Grd_rows), (QStringList{"x ", "x ", "x "}));
            // The issuer's balance, against the closing balance as lines are ticked.
            QVERIFY(p.Pnl_checks->lbl_balance->isVisibleTo(&p));
            QVERIFY(!p.Pnl_checks->lbl_damage->isVisibleTo(&p));
            QVERIFY(!p.Pnl_checks->lbl_duplicates->isVisibleTo(&p));
            QCOMPARE(p.Pnl_checks->lbl_balance->text(),
                     QStringLiteral("Closing balance with the ticked lines: 270.56; the issuer's balance on 08/23/2007: "
                                    "270.56, which agrees."));
            p.rows_model->setData(p.rows_model->index(1, ImportRowsModel::Tick), Qt::Unchecked, Qt::CheckStateRole);
            QCOMPARE(p.Pnl_checks->lbl_balance->text(),
                     QStringLiteral("Closing balance with the ticked lines: 1,270.56; the issuer's balance on 08/23/2007: "
                                    "270.56, which differs by 1,000.00 (the issuer's is lower)."));
            // The sign of an OFX file's amounts can be switched, and back.
            QVERIFY(p.Pnl_checks->Cmb_file_sign->isVisibleTo(&p));
            QVERIFY(!p.Pnl_checks->Cmb_file_dates->isVisibleTo(&p));
            for (const int sign : {1, 0}) {
                p.Pnl_checks->Cmb_file_sign->setCurrentIndex(sign);
                emit p.Pnl_checks->Cmb_file_sign->activated(sign);
                QCOMPARE(cell(p.Grd_rows, 0, sign ? ImportRowsModel::Credit : ImportRowsModel::Charge),
                         QStringLiteral("36.00"));
            }
            QCOMPARE(ticks(p.Grd_rows), (QStringList{"x ", "x ", "x "}));
            p.rows_model->setData(p.rows_model->index(1, ImportRowsModel::Tick), Qt::Unchecked, Qt::CheckStateRole);
            p.BitBtn1->click();
        };
        w.act_import->trigger();
        QVERIFY2(f.prompts.boxes.isEmpty(), qPrintable(f.prompts.boxes.join(u'\n')));
        const Node saved = f.saved()->root().child(0).child(0).child(0).child(2);
        QCOMPARE(saved.childCount(), 2);
        QCOMPARE(attributes(saved.child(0)), (QStringList{"Date=07/24/2007", "Description=SHELL LA", "Charge=36.00", "Credit="}));
        QCOMPARE(attributes(saved.child(1)),
                 (QStringList{"Date=08/23/2007", "Description=Café & Bar", "Charge=1,234.56", "Credit="}));
        QCOMPARE(w.StrGrd_stat_trans->rowCount(), 3);
    }

    // A truncated download: the lines read are offered, the damage named, the cut one locked.
    void damagedOfxInThePreview()
    {
        ImportView f;
        TFrm_Utama& w = *f.window;
        QFile ofx(QStringLiteral(FIXTURES "/truncated_stmtrs.ofx"));
        QVERIFY(ofx.open(QIODevice::ReadOnly));
        f.offer(QStringLiteral("cut.ofx"), ofx.readAll());
        f.prompts.dialogSteps << [](QDialog& d) {
            auto& p = dynamic_cast<TFrm_Import_Preview&>(d);
            QVERIFY(p.Pnl_checks->lbl_damage->isVisibleTo(&p));
            QCOMPARE(p.Pnl_checks->lbl_damage->text(),
                     QStringLiteral("The file is damaged (line 38: \"STMTTRN\" not finished but containing element "
                                    "ended): the lines read before libofx stopped are offered, those the damage cuts "
                                    "into are marked."));
            QCOMPARE(p.Pnl_checks->lbl_damage->textFormat(), Qt::PlainText);
            QVERIFY(!p.Pnl_checks->lbl_balance->isVisibleTo(&p));
            QCOMPARE(ticks(p.Grd_rows), (QStringList{"x ", "x ", "-(locked) the transaction's end tag is missing"}));
            p.BitBtn1->click();
        };
        w.act_import->trigger();
        QVERIFY2(f.prompts.boxes.isEmpty(), qPrintable(f.prompts.boxes.join(u'\n')));
        const Node s = f.savedStatement();
        QCOMPARE(s.childCount(), 27);
        QCOMPARE(attributes(s.child(25)),
                 (QStringList{"Date=05/28/2007", "Description=HOLLOW OAK BAKERY", "Charge=14.75", "Credit="}));
        QCOMPARE(attributes(s.child(26)),
                 (QStringList{"Date=06/01/2007", "Description=AUTOPAY THANK YOU", "Credit=200.00", "Charge="}));
    }

    // A QIF file shows its lines' numbers, its date order and sign; the duplicates are counted.
    void qifInThePreview()
    {
        ImportView f;
        TFrm_Utama& w = *f.window;
        f.offer(QStringLiteral("card.qif"), "!Type:CCard\r\nD5/26'07\r\nT-30.23\r\nPShell  la\r\n^\r\n"
                                            "D5/26'07\r\nT-30.23\r\nPSHELL LA\r\n^\r\nD6/4'07\r\nT-2.00\r\nMstamps\r\n^\r\n");
        f.prompts.dialogSteps << [](QDialog& d) {
            auto& p = dynamic_cast<TFrm_Import_Preview&>(d);
            QVERIFY(!p.Pnl_csv->isVisibleTo(&p));
            QVERIFY(!p.Grd_rows->isColumnHidden(ImportRowsModel::Line));
            QVERIFY(p.Pnl_checks->Cmb_file_dates->isVisibleTo(&p));
            QCOMPARE(p.Pnl_checks->Cmb_file_dates->currentText(), QStringLiteral("M/d/yyyy"));
            QVERIFY(!p.Pnl_checks->lbl_file_dates_ambiguous->isVisibleTo(&p));
            QCOMPARE(cell(p.Grd_rows, 2, ImportRowsModel::Line), QStringLiteral("10"));
            QCOMPARE(ticks(p.Grd_rows), (QStringList{"- already in the statement as 05/26/2007 SHELL LA 30.23", "x ",
                                                     "x no payee (P): described by the memo (M)"}));
            QCOMPARE(p.Pnl_checks->lbl_duplicates->text(),
                     QStringLiteral("1 line matches a transaction already in the statement: it starts unticked."));
            p.BitBtn1->click();
        };
        w.act_import->trigger();
        QVERIFY2(f.prompts.boxes.isEmpty(), qPrintable(f.prompts.boxes.join(u'\n')));
        const Node s = f.savedStatement();
        QCOMPARE(s.childCount(), 27);
        QCOMPARE(attributes(s.child(25)), (QStringList{"Date=05/26/2007", "Description=SHELL LA", "Charge=30.23", "Credit="}));
        QCOMPARE(attributes(s.child(26)), (QStringList{"Date=06/04/2007", "Description=stamps", "Charge=2.00", "Credit="}));
    }

    void csvLayoutChangedInThePreview()
    {
        ImportView f;
        TFrm_Utama& w = *f.window;
        f.offer(QStringLiteral("eu.csv"), "Tag;Notiz;Wert\n02.06.2007;Markt;-1.234,50\n03.06.2007;Zins;0,25\n");
        f.prompts.dialogSteps << [](QDialog& d) {
            auto& p = dynamic_cast<TFrm_Import_Preview&>(d);
            QVERIFY(p.Pnl_csv->isVisibleTo(&p));
            QVERIFY(!p.Grd_rows->isColumnHidden(ImportRowsModel::Line));
            QCOMPARE(p.Cmb_delimiter->currentText(), QStringLiteral("Semicolon"));
            // The titles say nothing known: every row lacks its columns until they are mapped.
            QCOMPARE(p.Cmb_date_column->currentText(), QStringLiteral("(none)"));
            QCOMPARE(ticks(p.Grd_rows).first(), QStringLiteral("-(locked) no date column is chosen"));
            for (auto [combo, index] : {std::pair{p.Cmb_date_column, 1}, {p.Cmb_desc_column, 2}, {p.Cmb_amount_column, 3},
                                        {p.Cmb_dates, 1}}) {
                combo->setCurrentIndex(index);
                emit combo->activated(index);
            }
            QCOMPARE(p.Cmb_numbers->currentText(), QStringLiteral("1.234,56"));
            QVERIFY(p.lbl_dates_ambiguous->isVisibleTo(&p));
            QCOMPARE(ticks(p.Grd_rows), (QStringList{"x ", "x "}));
            QCOMPARE(cell(p.Grd_rows, 0, ImportRowsModel::Charge), QStringLiteral("1,234.50"));
            QCOMPARE(cell(p.Grd_rows, 1, ImportRowsModel::Credit), QStringLiteral("0.25"));
            p.Cmb_sign->setCurrentIndex(1);
            emit p.Cmb_sign->activated(1);
            QCOMPARE(cell(p.Grd_rows, 0, ImportRowsModel::Credit), QStringLiteral("1,234.50"));
            QCOMPARE(cell(p.Grd_rows, 1, ImportRowsModel::Charge), QStringLiteral("0.25"));
            p.BitBtn1->click();
        };
        w.act_import->trigger();
        QVERIFY2(f.prompts.boxes.isEmpty(), qPrintable(f.prompts.boxes.join(u'\n')));
        const Node s = f.savedStatement();
        QCOMPARE(attributes(s.child(25)), (QStringList{"Date=06/02/2007", "Description=Markt", "Credit=1,234.50", "Charge="}));
        QCOMPARE(attributes(s.child(26)), (QStringList{"Date=06/03/2007", "Description=Zins", "Charge=0.25", "Credit="}));
    }

    // The preview says in words what it found in a CSV file (the title row past the issuer's
    // lines, the columns, the sign, the dates, a quote read as a letter), and the person can pick
    // another title row.
    void csvDetectionShownAndTitleRowPicked()
    {
        ImportView f;
        TFrm_Utama& w = *f.window;
        f.offer(QStringLiteral("card.csv"), "\xef\xbb\xbfLakeshore Card Services\r\nCard:,**** 0007\r\n"
                                            "Statement balance:,\"1,000.00\"\r\nDate,Description,Amount\r\n"
                                            "05/30/2007,\"SHOP, ONE\",12.00\r\n06/02/2007,PAYMENT - THANK YOU,-500.00\r\n"
                                            "06/03/2007,<b>JOE\"S</b> PIZZA,8.50\r\n");
        f.prompts.dialogSteps << [](QDialog& d) {
            auto& p = dynamic_cast<TFrm_Import_Preview&>(d);
            QVERIFY(p.lbl_layout->isVisibleTo(&p));
            QCOMPARE(p.lbl_layout->textFormat(), Qt::PlainText);
            QCOMPARE(p.lbl_layout->text(),
                     QStringLiteral("Titles on line 4 (they name the columns; the 3 lines above it are the issuer's, left out).\n"
                                    "Columns: date \"Date\", description \"Description\", amount \"Amount\".\n"
                                    "Sign: positive amounts are charges, negative ones credits (the line reading as a "
                                    "payment, \"PAYMENT - THANK YOU\", is negative).\n"
                                    "Dates: month, day, year (as \"05/30/2007\"); numbers as 1,234.56.\n"
                                    "1 line holds a quote inside a field, read as a letter."));
            QCOMPARE(p.Cmb_sign->currentIndex(), 1);
            QCOMPARE(p.Cmb_title_row->currentText(), QStringLiteral("4: Date,Description,Amount"));
            QCOMPARE(p.Cmb_title_row->count(), 8);
            QCOMPARE(ticks(p.Grd_rows), (QStringList{"x ", "x ", "x "}));
            QCOMPARE(cell(p.Grd_rows, 1, ImportRowsModel::Credit), QStringLiteral("500.00"));
            p.Cmb_title_row->setCurrentIndex(0);
            emit p.Cmb_title_row->activated(0);
            QVERIFY(p.lbl_layout->text().startsWith(QStringLiteral("No title row (as picked here): every line is a transaction.")));
            QCOMPARE(ticks(p.Grd_rows).size(), 7);
            QCOMPARE(ticks(p.Grd_rows).first(), QStringLiteral("-(locked) 'Lakeshore Card Services' is not a date"));
            p.Cmb_title_row->setCurrentIndex(4);
            emit p.Cmb_title_row->activated(4);
            QVERIFY(p.lbl_layout->text().startsWith(QStringLiteral("Titles on line 4 (as picked here).")));
            QCOMPARE(ticks(p.Grd_rows), (QStringList{"x ", "x ", "x "}));
            p.BitBtn1->click();
        };
        w.act_import->trigger();
        QVERIFY2(f.prompts.boxes.isEmpty(), qPrintable(f.prompts.boxes.join(u'\n')));
        const Node s = f.savedStatement();
        QCOMPARE(s.childCount(), 28);
        QCOMPARE(attributes(s.child(25)), (QStringList{"Date=05/30/2007", "Description=SHOP, ONE", "Charge=12.00", "Credit="}));
        QCOMPARE(attributes(s.child(26)),
                 (QStringList{"Date=06/02/2007", "Description=PAYMENT - THANK YOU", "Credit=500.00", "Charge="}));
        QCOMPARE(attributes(s.child(27)),
                 (QStringList{"Date=06/03/2007", "Description=<b>JOE\"S</b> PIZZA", "Charge=8.50", "Credit="}));
    }

    // A file dropped on the transactions list goes through the preview into the statement shown.
    void droppedFileIsImported()
    {
        ImportView f;
        TFrm_Utama& w = *f.window;
        f.folder.write(QStringLiteral("card.csv"), csvFile);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(f.folder.file(QStringLiteral("card.csv")))});
        QString shown;
        f.nextDialogOk<TFrm_Import_Preview>([&](TFrm_Import_Preview& p) {
            shown = p.lbl_file->text() + u' ' + p.lbl_count->text();
        });
        const Dragged d = dragOnto(w.StrGrd_stat_trans, data, true);
        QVERIFY(d.entered);
        QVERIFY(d.dropped);
        QVERIFY2(f.prompts.boxes.isEmpty(), qPrintable(f.prompts.boxes.join(u'\n')));
        QCOMPARE(shown, QStringLiteral("File : %1 3 of 6 lines ticked").arg(f.folder.file(QStringLiteral("card.csv"))));
        QCOMPARE(f.files.asked, QStringList{});
        const Node s = f.savedStatement();
        QCOMPARE(s.childCount(), 28);
        QCOMPARE(attributes(s.child(25)),
                 (QStringList{"Date=06/02/2007", "Description=HARDWARE, TOOLS", "Charge=12.00", "Credit="}));
        QCOMPARE(w.StrGrd_stat_trans->rowCount(), 29);
        QCOMPARE(w.records().undoName(), QStringLiteral("Import 3 Transactions"));
    }

    // Where nothing can be imported, or what is dragged is no local file, the list refuses the
    // drag (the cursor says so) and a drop does nothing; several files are taken and refused
    // with a box.
    void dropsThatImportNothing_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("urls"); // "%1" is the test folder as the path of a URL
        QTest::addColumn<bool>("entered");
        QTest::addColumn<QString>("box");
        const QStringList csv{"file://%1/card.csv"};
        QTest::newRow("the statements view") << "statements" << csv << false << "";
        QTest::newRow("a card without statements") << "no statement" << csv << false << "";
        QTest::newRow("a web address") << "transactions" << QStringList{"https://example.com/card.csv"} << false << "";
        QTest::newRow("a folder") << "transactions" << QStringList{"file://%1"} << false << "";
        QTest::newRow("a file and a web address")
            << "transactions" << QStringList{"file://%1/card.csv", "https://example.com/card.csv"} << false << "";
        QTest::newRow("a missing file") << "transactions" << QStringList{"file://%1/gone.csv"} << false << "";
        QTest::newRow("two files") << "transactions" << QStringList{"file://%1/card.csv", "file://%1/card.csv"} << true
                                   << "information: Drop one file at a time: 2 files were dropped, and none was imported.";
    }
    void dropsThatImportNothing()
    {
        QFETCH(QString, where);
        QFETCH(QStringList, urls);
        QFETCH(bool, entered);
        QFETCH(QString, box);
        MainFixture f(where == u"no statement"
                          ? QByteArray("<Database><User_Table><User User_Name=\"U\"><ccd Ccd_Name=\"C\" Ccd_Provider=\"\"/>"
                                       "</User></User_Table></Database>")
                          : QByteArray());
        TFrm_Utama& w = *f.window;
        if (where == u"no statement") {
            w.cmb_user_name->setCurrentIndex(1);
            emit w.cmb_user_name->activated(1);
        }
        if (where != u"statements")
            f.click(w.lbl_trans);
        f.folder.write(QStringLiteral("card.csv"), csvFile);
        const QByteArray before = f.fileBytes();
        QMimeData data;
        QList<QUrl> list;
        // "/C:/…" on Windows: "file://" and the folder's own path would make "C:" the URL's host.
        const QString folder = QUrl::fromLocalFile(f.folder.path()).path();
        for (const QString& url : urls)
            list << QUrl(QString(url).replace(QStringLiteral("%1"), folder));
        data.setUrls(list);
        bool previewed = false;
        f.nextDialogCancel([&](QDialog&) { previewed = true; });
        const Dragged d = dragOnto(w.StrGrd_stat_trans, data, true);
        QCOMPARE(d.entered, entered);
        QCOMPARE(d.dropped, entered);
        QCOMPARE(f.prompts.takeBoxes(), box.isEmpty() ? QStringList{} : QStringList{box});
        QVERIFY(!previewed);
        QCOMPARE(f.fileBytes(), before);
        QCOMPARE(w.stat_view, where == u"statements");
    }

    // A large file is read away from the window's thread, behind a progress dialog; Cancel
    // leaves everything as it was: no preview, no lines, no save.
    void cancelWhileReadingChangesNothing()
    {
        ImportView f;
        TFrm_Utama& w = *f.window;
        f.offer(QStringLiteral("big.csv"), bigCsv());
        const QByteArray before = f.fileBytes();
        bool previewed = false;
        f.nextDialogCancel([&](QDialog&) { previewed = true; });
        // The window's thread runs its timers while the file is read; the first one cancels.
        int ticks = 0;
        QString label;
        QTimer cancel;
        connect(&cancel, &QTimer::timeout, &w, [&] {
            ++ticks;
            if (auto* progress = w.findChild<QProgressDialog*>(); progress && label.isEmpty()) {
                label = progress->findChild<QLabel*>()->text();
                progress->findChild<QPushButton*>()->click();
            }
        });
        cancel.start(1);
        w.act_import->trigger();
        cancel.stop();
        QVERIFY(ticks > 0);
        QCOMPARE(label, QStringLiteral("Reading 'big.csv'…"));
        QVERIFY(!previewed);
        QCOMPARE(f.prompts.boxes, QStringList{});
        QCOMPARE(f.fileBytes(), before);
        QCOMPARE(w.database().userTable().child(0).child(0).child(0).childCount(), 25);
        QCOMPARE(w.StrGrd_stat_trans->rowCount(), 26);
        QVERIFY(!w.findChild<QProgressDialog*>());
        QCOMPARE(w.records().history().undoSteps(), 0);
    }

    // Reading a large file again in the preview (another delimiter) is cancelled: the lines and
    // the controls stay as they were, and the file can still be imported.
    void cancelledReadingAgainKeepsTheLines()
    {
        ImportView f;
        TFrm_Utama& w = *f.window;
        f.offer(QStringLiteral("big.csv"), bigCsv());
        QString cancelled;
        f.nextDialogOk<TFrm_Import_Preview>([&](TFrm_Import_Preview& p) {
            QTimer cancel;
            connect(&cancel, &QTimer::timeout, &p, [&] {
                if (auto* progress = p.findChild<QProgressDialog*>(); progress && cancelled.isEmpty()) {
                    cancelled = progress->findChild<QLabel*>()->text();
                    progress->findChild<QPushButton*>()->click();
                }
            });
            cancel.start(1);
            p.Cmb_delimiter->setCurrentIndex(1);
            emit p.Cmb_delimiter->activated(1);
            cancel.stop();
            QCOMPARE(p.Cmb_delimiter->currentText(), QStringLiteral("Comma"));
            // Only the last line lies in the statement's period.
            QCOMPARE(p.lbl_count->text(), QStringLiteral("1 of 300000 lines ticked"));
            QCOMPARE(cell(p.Grd_rows, 299999, ImportRowsModel::Description), QStringLiteral("HARDWARE, TOOLS NO. 299999"));
        });
        w.act_import->trigger();
        QCOMPARE(cancelled, QStringLiteral("Reading the file again…"));
        QVERIFY2(f.prompts.boxes.isEmpty(), qPrintable(f.prompts.boxes.join(u'\n')));
        const Node s = f.savedStatement();
        QCOMPARE(s.childCount(), 26);
        QCOMPARE(attributes(s.child(25)),
                 (QStringList{"Date=06/02/2007", "Description=HARDWARE, TOOLS NO. 299999", "Charge=12.00", "Credit="}));
    }

    void nothingAddedUnlessOk_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("box"); // %1 is the file's path
        QTest::newRow("cancelled") << csvFile << true << "";
        QTest::newRow("unreadable") << QByteArray("Date,Description,Amount\n06/02/2007,\"open,-1\n") << false
                                    << "error: Cannot import '%1': line 2: a quoted field is not closed.";
        QTest::newRow("empty") << QByteArray("\r\n") << false << "information: The file '%1' is empty: there is nothing to import.";
        QTest::newRow("header only") << QByteArray("Date,Description,Amount\r\n") << false
                                     << "information: The file '%1' holds no transactions.";
    }
    void nothingAddedUnlessOk()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, preview);
        QFETCH(QString, box);
        ImportView f;
        TFrm_Utama& w = *f.window;
        const QByteArray before = f.fileBytes();
        const QString path = f.offer(QStringLiteral("x.csv"), bytes);
        bool previewed = false;
        f.nextDialogCancel([&](QDialog&) { previewed = true; });
        w.act_import->trigger();
        QCOMPARE(previewed, preview);
        QCOMPARE(f.prompts.takeBoxes(), box.isEmpty() ? QStringList{} : QStringList{box.arg(path)});
        QCOMPARE(f.fileBytes(), before);
        QCOMPARE(w.database().userTable().child(0).child(0).child(0).childCount(), 25);
        QCOMPARE(w.StrGrd_stat_trans->rowCount(), 26);
    }

    void failedSaveAddsNothing()
    {
        ImportView f;
        TFrm_Utama& w = *f.window;
        f.offer(QStringLiteral("card.csv"), csvFile);
        const QByteArray before = f.fileBytes();
        if (!f.folder.makeReadOnly(f.folder.dbFile()))
            QSKIP("cannot make the file unwritable here");
        f.nextDialogOk<TFrm_Import_Preview>([](TFrm_Import_Preview&) {});
        w.act_import->trigger();
        const QStringList boxes = f.prompts.takeBoxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(QStringLiteral("error: The change was not saved. Cannot save the database file")),
                 qPrintable(boxes[0]));
        QCOMPARE(f.fileBytes(), before);
        QCOMPARE(w.database().userTable().child(0).child(0).child(0).childCount(), 25);
        QCOMPARE(w.StrGrd_stat_trans->rowCount(), 26);
    }

    void exportThenImportIntoAnEmptyStatement()
    {
        ImportView f;
        TFrm_Utama& w = *f.window;
        const QString out = f.folder.file(QStringLiteral("first.csv"));
        f.files.answers << out;
        QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
        QVERIFY2(f.prompts.boxes.isEmpty(), qPrintable(f.prompts.boxes.join(u'\n')));
        QCOMPARE(f.files.asked, QStringList{"Export Transactions CSV files (*.csv) csv"});
        const QByteArray csv = f.folder.read(QStringLiteral("first.csv"));
        QVERIFY(csv.startsWith("Date,Description,Charge,Credit\r\n05/24/2007,OUTBACK MEDICAL GROUP PARKWOOD,36.00,\r\n"));
        QCOMPARE(csv.count("\r\n"), 26);

        // An empty statement of the same period on the second card takes it back unchanged.
        Node empty = w.database().userTable().child(0).child(1).child(0);
        while (empty.childCount() > 0)
            empty.deleteChild(0);
        w.StrGrd_ccd->setCurrentRow(2);
        f.files.answers << out;
        f.nextDialogOk<TFrm_Import_Preview>([](TFrm_Import_Preview& p) {
            QCOMPARE(p.lbl_count->text(), QStringLiteral("25 of 25 lines ticked"));
        });
        w.act_import->trigger();
        QVERIFY2(f.prompts.boxes.isEmpty(), qPrintable(f.prompts.boxes.join(u'\n')));
        const Node from = f.saved()->root().child(0).child(0).child(0).child(0);
        tarvo::Document copy;
        copy.open(f.folder.dbFile());
        const Node to = copy.root().child(0).child(0).child(1).child(0);
        QCOMPARE(to.childCount(), 25);
        // The same values; a credit comes in with Credit before Charge, as one entered by hand.
        for (int i = 0; i < 25; ++i) {
            QStringList imported = attributes(to.child(i));
            QStringList exported = attributes(from.child(i));
            imported.sort();
            exported.sort();
            QCOMPARE(imported, exported);
        }
    }

    // An export over the database file or its lock is refused, and both stay as they were.
    void exportNeverOverTheDatabaseFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("the database file") << "TarvoDb.xml";
        QTest::newRow("the database file by another way") << "./TarvoDb.xml";
        QTest::newRow("its lock") << "TarvoDb.xml.lock";
    }
    void exportNeverOverTheDatabaseFile()
    {
        QFETCH(QString, name);
        ImportView f;
        TFrm_Utama& w = *f.window;
        const QByteArray before = f.fileBytes();
        const bool lockExisted = QFileInfo::exists(f.folder.file(name));
        f.files.answers << f.folder.file(name);
        QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(f.prompts.takeBoxes(),
                 QStringList{QStringLiteral("error: Cannot export the transactions to '%1': the program keeps its "
                                            "database there.")
                                 .arg(f.folder.file(name))});
        QCOMPARE(f.fileBytes(), before);
        QCOMPARE(QFileInfo::exists(f.folder.file(name)), lockExisted);
    }

    void contextMenuOfTheTransactionsList()
    {
        ImportView f;
        TFrm_Utama& w = *f.window;
        QStringList shown;
        const auto openMenu = [&] {
            shown.clear();
            QTimer::singleShot(0, [&] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    for (const QAction* a : menu->actions())
                        shown << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
                    menu->close();
                }
            });
            emit w.StrGrd_stat_trans->customContextMenuRequested(QPoint(10, 10));
            QCoreApplication::processEvents();
        };
        openMenu();
        QCOMPARE(shown, (QStringList{"Import Transactions…", "Export Transactions…", "", "Find Transactions…", "",
                                     "Undo (disabled)", "Redo (disabled)"}));
        QCOMPARE(w.act_import->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
        QCOMPARE(w.act_export->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
        // The statements view offers them too: they work on the statement chosen there.
        f.click(w.lbl_stat);
        openMenu();
        QCOMPARE(shown.mid(0, 2), (QStringList{"Import Transactions…", "Export Transactions…"}));
        QCOMPARE(shown.mid(3, 2), (QStringList{"Chart of the Card's Statements…", "Find Transactions…"}));
    }

    // Ctrl+I and Ctrl+E in the statements view show the chosen statement's transactions, then
    // act on it; with no statement to act on they say why.
    void keysOfTheStatementsView_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<int>("statementRow");
        QTest::addColumn<QString>("asked");
        QTest::newRow("import, first statement") << QKeySequence(Qt::CTRL | Qt::Key_I) << 1
                                                 << "Import Transactions Statement files (*.ofx *.qfx *.qif *.csv)";
        QTest::newRow("import, second statement") << QKeySequence(Qt::CTRL | Qt::Key_I) << 2
                                                  << "Import Transactions Statement files (*.ofx *.qfx *.qif *.csv)";
        QTest::newRow("export, second statement") << QKeySequence(Qt::CTRL | Qt::Key_E) << 2
                                                  << "Export Transactions CSV files (*.csv) csv";
    }
    void keysOfTheStatementsView()
    {
        QFETCH(QKeySequence, key);
        QFETCH(int, statementRow);
        QFETCH(QString, asked);
        MainFixture f;
        ScriptedFileDialogs files;
        TFrm_Utama& w = *f.window;
        w.StrGrd_stat_trans->setFocus();
        w.StrGrd_stat_trans->setCurrentRow(statementRow);
        QApplication::setActiveWindow(&w);
        QTest::keySequence(QApplication::focusWidget(), key);
        QCOMPARE(files.asked, QStringList{asked});
        QVERIFY(!w.stat_view);
        QVERIFY(w.lbl_trans->isChecked());
        QCOMPARE(w.stat_no, statementRow);
        QCOMPARE(w.Cmb_stat->currentIndex(), statementRow - 1);
        const Node statement = f.saved()->root().child(0).child(0).child(0).child(statementRow - 1);
        QCOMPARE(w.StrGrd_stat_trans->cell(1, 1), statement.child(0).attr("Description"));
        QCOMPARE(f.prompts.boxes, QStringList{});
    }

    void noStatementSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("users"); // after the sample account
        QTest::addColumn<bool>("transactionsView");
        QTest::addColumn<QString>("missing");
        QTest::newRow("a user without cards") << QByteArray("<User User_Name=\"U\"/>") << false
                                             << "add a card and a statement first";
        QTest::newRow("a card without statements")
            << QByteArray("<User User_Name=\"U\"><ccd Ccd_Name=\"C\" Ccd_Provider=\"\"/></User>") << false
            << "add a statement to the card first";
        QTest::newRow("a card without statements, transactions view")
            << QByteArray("<User User_Name=\"U\"><ccd Ccd_Name=\"C\" Ccd_Provider=\"\"/></User>") << true
            << "add a statement to the card first";
    }
    void noStatementSaysWhy()
    {
        QFETCH(QByteArray, users);
        QFETCH(bool, transactionsView);
        QFETCH(QString, missing);
        MainFixture f("<Database><User_Table>" + users + "</User_Table></Database>");
        ScriptedFileDialogs files;
        TFrm_Utama& w = *f.window;
        w.cmb_user_name->setCurrentIndex(1);
        emit w.cmb_user_name->activated(1);
        if (transactionsView)
            f.click(w.lbl_trans);
        const QByteArray before = f.fileBytes();
        QApplication::setActiveWindow(&w);
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_I));
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_E));
        QCOMPARE(f.prompts.boxes,
                 (QStringList{"information: There is no statement to import the transactions into: " + missing + ".",
                              "information: There is no statement to export: " + missing + "."}));
        QCOMPARE(files.asked, QStringList{});
        QCOMPARE(w.stat_view, !transactionsView);
        QCOMPARE(f.fileBytes(), before);
    }
};

QTEST_MAIN(TestImportExport)
#include "tst_import_export.moc"
