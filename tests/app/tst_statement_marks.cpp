// The marks of the lower list: statements that do not follow on from the one before them, and
// transactions dated outside their statement's period.
#include "MainFixture.h"
#include "platform/AmountEdit.h"
#include "platform/StringGrid.h"
#include "records/Un_add_edit_stat.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <cmath>

namespace {

// Each array element becomes a card of its own, all named Visa under the single user U, and its
// text goes in verbatim. The sample account comes first in the user box, so a test has to call
// chooseFileUser before the grid shows any of these statements.
QByteArray cards(const QList<QByteArray>& statementsOfEachCard)
{
    QByteArray xml = "<Database><User_Table><User User_Name=\"U\">";
    for (const QByteArray& statements : statementsOfEachCard)
        xml += "<ccd Ccd_Name=\"Visa\" Ccd_Provider=\"\">" + statements + "</ccd>";
    return xml + "</User></User_Table></Database>";
}

// The arguments are pasted in as they stand, which lets a test store a date or amount that does
// not read, such as "2020-02-01" or "abc". Year is fixed because no mark depends on it here.
QByteArray statement(const char* start, const char* end, const char* opening, const QByteArray& transactions = {})
{
    return QByteArray("<Statements Start_Date=\"") + start + "\" End_Date=\"" + end + "\" Year=\"2020\" Opening_Balance=\"" +
           opening + "\">" + transactions + "</Statements>";
}

// The defaults matter to the expected sentences: a statement opening at 100.00 with one default
// transaction closes at 110.00, since the charge adds 10.00 and an empty credit counts as nothing.
QByteArray transaction(const char* date, const char* charge = "10.00", const char* credit = "")
{
    return QByteArray("<Transactions Date=\"") + date + "\" Description=\"d\" Charge=\"" + charge + "\" Credit=\"" +
           credit + "\"/>";
}

// Every marked cell of a grid as "column,row: sentence", also checking that a marked cell and
// only a marked cell has the warning colour.
QStringList marks(const platform::StringGrid* grid)
{
    QStringList found;
    // Grid rows count from 1 because row 0 is the heading, while the table items underneath count
    // from 0, hence item(r - 1, c). The scan goes row by row, so expected lists must be ordered by
    // row first and column second.
    for (int r = 1; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QString mark = grid->cellMark(c, r);
            const QTableWidgetItem* item = grid->item(r - 1, c);
            const QVariant colour = item ? item->data(Qt::ForegroundRole) : QVariant();
            // True when exactly one of the two is present: a sentence without a colour, or a
            // colour without a sentence. The disagreement joins the result as an extra entry, so
            // the caller's comparison fails and names the cell. A cell without an item counts as
            // uncoloured.
            if (mark.isEmpty() != !colour.isValid())
                found << QStringLiteral("%1,%2: colour and tooltip disagree").arg(c).arg(r);
            if (!mark.isEmpty())
                found << QStringLiteral("%1,%2: %3").arg(c).arg(r).arg(mark);
        }
    return found;
}

// Relative luminance, from 0 for black to 1 for white. Each channel is first turned from its sRGB
// value into linear light, then weighted; the three weights add up to 1.
double luminance(QColor c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The contrast of two colours as the usual readability guides count it: 1 (none) to 21.
double contrast(QColor a, QColor b)
{
    // Taking the larger luminance as the numerator makes the order of the arguments irrelevant.
    // The 0.05 keeps the divisor above zero: white against black gives 1.05 / 0.05 = 21.
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most of a cell's pixels have, and the one of its pixels that stands out from it most.
struct CellColours {
    QColor background;
    QColor text;
};
// Text is normally drawn with smoothed edges, so many pixels are blends of text and background.
// Counting finds the background, and the pixel with the highest contrast to it comes closest to
// the real text colour.
CellColours cellColours(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    // Starting from the background itself, with a contrast of 1, means that a cell of one flat
    // colour returns that colour as its text too, and the contrast check in aMarkIsReadable then
    // fails.
    QColor text = QColor(background);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (contrast(QColor(it.key()), QColor(background)) > contrast(text, QColor(background)))
            text = QColor(it.key());
    return {QColor(background), text};
}

// Setting the index of a QComboBox does not send activated, which Qt keeps for a choice made by
// the person. The signal is therefore sent by hand, after the index, so that handlers reading the
// box find the new user.
void chooseFileUser(TFrm_Utama& w)
{
    w.cmb_user_name->setCurrentIndex(1);
    emit w.cmb_user_name->activated(1);
}

} // namespace

// Each test builds its own MainFixture, so no marks or edits carry over. Without an argument the
// window shows the sample account; with the XML from cards() the test switches to the file's user
// first. Most results are read through marks(), which compares the whole grid at once, so an
// unexpected mark fails a test just as a missing one does.
class TestStatementMarks : public QObject {
    Q_OBJECT
private slots:
    void theSampleAccountShowsItsOneMark()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        // Both sample cards show the same single mark: 3,753.88 - 3,293.88 = 460.00, in the
        // opening balance column of the second statement.
        for (int card = 1; card <= 2; ++card) {
            w.StrGrd_ccd->setCurrentRow(card);
            QCOMPARE(marks(w.StrGrd_stat_trans),
                     QStringList{"3,2: Opening balance 3,293.88 differs from the previous closing balance 3,753.88 "
                                 "by 460.00."});
        }
        QVERIFY(f.prompts.takeBoxes().isEmpty());
    }

    // The marked cell keeps the normal background and its dark red text, whether its row is
    // selected or not; the other cells of a selected row show the selection.
    void aMarkIsReadable_data()
    {
        // The marked statement is in grid row 2, so making row 1 current leaves it unselected and
        // making row 2 current selects it.
        QTest::addColumn<int>("current");
        QTest::newRow("in a row that is not selected") << 1;
        QTest::newRow("in the selected row") << 2;
    }
    void aMarkIsReadable()
    {
        QFETCH(int, current);
        MainFixture f;
        platform::StringGrid* grid = f.window->StrGrd_stat_trans;
        grid->setCurrentRow(current);
        grid->setFocus();
        const QImage image = grid->viewport()->grab().toImage();
        // Item row 1 is grid row 2, the marked one. One pixel is trimmed from each side to keep
        // lines drawn along the cell's edge out of the colour count.
        const auto cell = [&](int column) {
            return cellColours(image.copy(grid->visualItemRect(grid->item(1, column)).adjusted(1, 1, -1, -1)));
        };
        const CellColours marked = cell(3);
        QCOMPARE(marked.background, grid->palette().color(QPalette::Active, QPalette::Base));
        // Red has to outweigh both other channels clearly. A colour of 150, 20, 20 passes, as 150
        // > 80, whereas black and any grey fail.
        QVERIFY2(marked.text.red() > 2 * marked.text.green() + 40 && marked.text.red() > 2 * marked.text.blue() + 40,
                 qPrintable(marked.text.name()));
        QVERIFY2(contrast(marked.text, marked.background) >= 4.5, qPrintable(marked.text.name()));
        const QColor neighbour = cell(2).background;
        // One comparison serves both data rows: the neighbouring cell must have the highlight
        // colour when row 2 is current and must not have it otherwise. This shows that the
        // selection really was painted while the marked cell stayed out of it.
        QCOMPARE(neighbour == grid->palette().color(QPalette::Active, QPalette::Highlight), current == 2);
    }

    // One card's statements in document order, and the marks the list shows for them.
    void chains_data()
    {
        QTest::addColumn<QByteArray>("statements");
        QTest::addColumn<QStringList>("expected");
        // January closes at 100.00 + 10.00 = 110.00 and ends on 01/31, so a statement that follows
        // on opens at 110.00 and starts on 02/01. The rows below vary one of these at a time.
        const QByteArray january = statement("01/01/2020", "01/31/2020", "100.00", transaction("01/05/2020"));
        QTest::newRow("a card with one statement") << january << QStringList{};
        // The third statement opens at "110" without decimals and still matches, so amounts are
        // compared as numbers and not as text.
        QTest::newRow("carried on exactly")
            << january + statement("02/01/2020", "02/29/2020", "110.00") + statement("03/01/2020", "03/31/2020", "110")
            << QStringList{};
        QTest::newRow("off by a cent")
            << january + statement("02/01/2020", "02/29/2020", "110.01")
            << QStringList{"3,2: Opening balance 110.01 differs from the previous closing balance 110.00 by 0.01."};
        // The uncovered days are 02/01, 02/02 and 02/03. In the next row both statements contain
        // 01/31, which makes an overlap of 1 day.
        QTest::newRow("a gap")
            << january + statement("02/04/2020", "02/29/2020", "110.00")
            << QStringList{"0,2: Gap of 3 days after the previous statement (ends 01/31/2020)."};
        QTest::newRow("an overlap")
            << january + statement("01/31/2020", "02/29/2020", "110.00")
            << QStringList{"0,2: Overlap of 1 day with the previous statement (ends 01/31/2020)."};
        QTest::newRow("a reversed period")
            << january + statement("02/01/2020", "01/15/2020", "110.00")
            << QStringList{"1,2: End date 01/15/2020 is 17 days before the start date 02/01/2020."};
        QTest::newRow("transactions outside")
            << january + statement("02/01/2020", "02/29/2020", "110.00",
                                   transaction("01/31/2020") + transaction("02/10/2020") + transaction("03/01/2020"))
            << QStringList{"7,2: 2 transactions of 3 are dated outside the period 02/01/2020 to 02/29/2020."};
        QTest::newRow("the first statement is checked only in itself")
            << statement("01/01/2020", "01/31/2020", "5,000.00", transaction("02/01/2020"))
            << QStringList{"7,1: 1 transaction of 1 is dated outside the period 01/01/2020 to 01/31/2020."};
        // Only the second statement is marked. The third opens at 0.00, which matches the second's
        // closing balance even though it differs from January's.
        QTest::newRow("each statement against the one just before it")
            << january + statement("02/01/2020", "02/29/2020", "0.00") + statement("03/01/2020", "03/31/2020", "0.00")
            << QStringList{"3,2: Opening balance 0.00 differs from the previous closing balance 110.00 by 110.00."};
        // The second statement starts on 01/01 and the first ends on 02/29; counting both ends
        // that is 31 + 29 = 60 shared days. The list is not sorted by date before the check.
        QTest::newRow("document order, whatever the dates")
            << statement("02/01/2020", "02/29/2020", "0.00") + statement("01/01/2020", "01/31/2020", "0.00")
            << QStringList{"0,2: Overlap of 60 days with the previous statement (ends 02/29/2020)."};
        // 1/32/2020 is no date and is passed over, while 1/2/2020 reads without leading zeros and
        // lies inside the period, so neither raises the count.
        QTest::newRow("a transaction date that does not read is not counted")
            << statement("01/01/2020", "01/31/2020", "0.00", transaction("1/32/2020") + transaction("1/2/2020"))
            << QStringList{};
        QTest::newRow("start dates that do not read are not compared")
            << january + statement("2020-02-01", "02/29/2020", "110.00", transaction("02/02/2020")) << QStringList{};
    }
    void chains()
    {
        QFETCH(QByteArray, statements);
        QFETCH(QStringList, expected);
        MainFixture f(cards({statements}));
        chooseFileUser(*f.window);
        QCOMPARE(marks(f.window->StrGrd_stat_trans), expected);
        QVERIFY(f.prompts.takeBoxes().isEmpty());
    }

    void eachCardIsAChainOfItsOwn()
    {
        // Taken as one chain, these two statements would show both a gap and a balance difference.
        // Checking the start date in the list first proves that the second card is the one on
        // display.
        MainFixture f(cards({statement("01/01/2020", "01/31/2020", "1.00"), statement("06/01/2020", "06/30/2020", "9.00")}));
        TFrm_Utama& w = *f.window;
        chooseFileUser(w);
        w.StrGrd_ccd->setCurrentRow(2);
        QCOMPARE(w.StrGrd_stat_trans->cell(0, 1), QStringLiteral("06/01/2020"));
        QCOMPARE(marks(w.StrGrd_stat_trans), QStringList{});
    }

    // A statement that does not read stops the list with its error; the rows before it keep
    // their marks and nothing is marked for want of a figure.
    void amountsThatDoNotConvert()
    {
        // The second statement leaves 02/01 to 02/04 uncovered, 4 days, and opens 6.00 above the
        // previous closing balance. The third stops the list at its opening balance, so its row
        // must carry no mark at all.
        MainFixture f(cards({statement("01/01/2020", "01/31/2020", "1.00") + statement("02/05/2020", "02/29/2020", "7.00")
                             + statement("03/01/2020", "03/31/2020", "abc")}));
        chooseFileUser(*f.window);
        QCOMPARE(f.prompts.takeBoxes(), QStringList{"error: 'abc' is not a valid floating point value."});
        QCOMPARE(marks(f.window->StrGrd_stat_trans),
                 (QStringList{"0,2: Gap of 4 days after the previous statement (ends 01/31/2020).",
                              "3,2: Opening balance 7.00 differs from the previous closing balance 1.00 by 6.00."}));
    }

    void aMarkGoesWhenTheFigureIsPutRight()
    {
        MainFixture f;
        TFrm_Utama& w = *f.window;
        w.StrGrd_stat_trans->setCurrentRow(2);
        // The handler has to be set before the click, because the dialog opens and closes within
        // it. The new figure equals the previous closing balance, so the refreshed list must drop
        // both the sentence and the colour.
        f.nextDialogOk<TFrm_Add_Edit_stat>([](TFrm_Add_Edit_stat& d) { d.Edt_balance->setText(QStringLiteral("3,753.88")); });
        f.click(w.lbl_edit1);
        QCOMPARE(w.StrGrd_stat_trans->cell(3, 2), QStringLiteral("3,753.88"));
        QCOMPARE(marks(w.StrGrd_stat_trans), QStringList{});
    }

    void transactionsOutsideTheirPeriod()
    {
        // The first and last day of the period count as inside, so only rows 1 and 4 are marked:
        // 12/31/2019 is 1 day early and 02/03/2020 is 3 days late. The row whose date does not
        // read stays unmarked.
        MainFixture f(cards({statement("01/01/2020", "01/31/2020", "0.00",
                                       transaction("12/31/2019") + transaction("01/01/2020") + transaction("01/31/2020")
                                           + transaction("02/03/2020", "", "5.00") + transaction("no date"))
                             + statement("02/01/2020", "02/29/2020", "0.00", transaction("02/02/2020"))}));
        TFrm_Utama& w = *f.window;
        chooseFileUser(w);
        f.click(w.lbl_trans);
        QCOMPARE(marks(w.StrGrd_stat_trans),
                 (QStringList{"0,1: Dated 1 day before its statement's period, 01/01/2020 to 01/31/2020.",
                              "0,4: Dated 3 days after its statement's period, 01/01/2020 to 01/31/2020."}));
        // 02/02/2020 lies outside January but inside its own statement. An empty result shows that
        // the period changes with the chosen statement and that the earlier marks are cleared from
        // the reused grid.
        w.Cmb_stat->setCurrentIndex(1);
        emit w.Cmb_stat->activated(1);
        QCOMPARE(w.StrGrd_stat_trans->cell(0, 1), QStringLiteral("02/02/2020"));
        QCOMPARE(marks(w.StrGrd_stat_trans), QStringList{});
        QVERIFY(f.prompts.takeBoxes().isEmpty());
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included after it;
// without that the code behind Q_OBJECT would not be built in.
QTEST_MAIN(TestStatementMarks)
#include "tst_statement_marks.moc"
