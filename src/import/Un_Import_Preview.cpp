/*
 * Shows the lines of a file before they are imported, lets the person correct how a CSV file is
 * read, and hands over the ticked lines. setSource comes first: it stores the source and what the
 * ledger holds for the statement, and ends in fillRows, which marks the lines and gives them to
 * the list. A pick in a layout control goes through layoutPicked, which has the source read the
 * file again and then refreshes controls and lines. Ticks live in the list's model, and each
 * change leads to countTicked. takeTicked ends the cycle by letting go of the source, which the
 * dialog only points to and which must outlive that use.
 */
#include "Un_Import_Preview.h"

#include "platform/AccessibleName.h"
#include "platform/BackgroundWork.h"
#include "platform/Guard.h"
#include "platform/Widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using tarvo::CsvLayout;
using tarvo::DateOrder;
using tarvo::NumberStyle;

// The entries of these three arrays stand in the order of the items in their combo boxes, because
// showLayout and layoutPicked translate between value and item by position. A new entry needs its
// item at the same place.
const QChar delimiters[] = {u',', u';', u'\t'};
const NumberStyle numberStyles[] = {NumberStyle::DecimalPoint, NumberStyle::DecimalComma};
const DateOrder dateOrders[] = {DateOrder::MonthDayYear, DateOrder::DayMonthYear, DateOrder::YearMonthDay};

template <typename T, size_t N>
int indexOf(const T (&values)[N], const T& value)
{
    for (size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return int(i);
    // A value that is not in the array selects the first item.
    return 0;
}

// A row of a form whose field is named after its label.
void addNamedRow(QFormLayout* form, const QString& label, QWidget* field)
{
    // The caption gets the parent of the field, so the field must be created with its parent
    // before it comes here.
    QLabel* caption = platform::makePlainLabel(field->parentWidget(), label);
    platform::nameAfter(field, caption);
    form->addRow(caption, field);
}

QComboBox* makeCombo(QWidget* parent, const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    return combo;
}

} // namespace

// Only builds the controls; there are no lines to show until setSource is called.
TFrm_Import_Preview::TFrm_Import_Preview(QWidget* mainWindow) : QDialog(mainWindow)
{
    setWindowTitle(QStringLiteral("Import Transactions"));
    buildLayout();
}

void TFrm_Import_Preview::buildLayout()
{
    auto* top = new QVBoxLayout(this);
    lbl_file = platform::makePlainLabel(this, {});
    top->addWidget(lbl_file);

    // The CSV controls share one panel so that setSource can show or hide them with a single call.
    Pnl_csv = new QWidget(this);
    auto* csv = new QHBoxLayout(Pnl_csv);
    csv->setContentsMargins(0, 0, 0, 0);
    auto* reading = new QFormLayout;
    Cmb_delimiter = makeCombo(Pnl_csv, {QStringLiteral("Comma"), QStringLiteral("Semicolon"), QStringLiteral("Tab")});
    Cmb_numbers = makeCombo(Pnl_csv, {QStringLiteral("1,234.56"), QStringLiteral("1.234,56")});
    Cmb_dates = makeCombo(Pnl_csv, {QStringLiteral("M/d/yyyy"), QStringLiteral("d/M/yyyy"), QStringLiteral("yyyy-MM-dd")});
    // Each order reads more forms than its name shows.
    const char* const dateForms[] = {"also M.d.yyyy, M-d-yyyy, Sep 5, 2021; a time after the date is left out",
                                     "also d.M.yyyy, d-M-yyyy, 05 Sep 2021, 5. Sep. 2021; a time after the date is left out",
                                     "also yyyyMMdd, yyyy.MM.dd, yyyy/MM/dd; a time after the date is left out"};
    // The tooltips go by position as well: the text for d/M/yyyy has to be the second, like its
    // item and its entry in dateOrders.
    for (int i = 0; i < 3; ++i)
        Cmb_dates->setItemData(i, QString::fromUtf8(dateForms[i]), Qt::ToolTipRole);
    lbl_dates_ambiguous =
        platform::makePlainLabel(Pnl_csv, QStringLiteral("The dates read in more than one order: choose the file's."));
    Cmb_sign = makeCombo(Pnl_csv, {QStringLiteral("Negative amounts are charges"),
                                   QStringLiteral("Positive amounts are charges")});
    addNamedRow(reading, QStringLiteral("Delimiter :"), Cmb_delimiter);
    addNamedRow(reading, QStringLiteral("Numbers :"), Cmb_numbers);
    addNamedRow(reading, QStringLiteral("Dates :"), Cmb_dates);
    reading->addRow(lbl_dates_ambiguous);
    addNamedRow(reading, QStringLiteral("Sign :"), Cmb_sign);
    auto* columns = new QFormLayout;
    // The column and title row boxes stay empty here, since their items depend on the file;
    // showLayout fills them.
    Cmb_date_column = new QComboBox(Pnl_csv);
    Cmb_desc_column = new QComboBox(Pnl_csv);
    Cmb_amount_column = new QComboBox(Pnl_csv);
    Cmb_charge_column = new QComboBox(Pnl_csv);
    Cmb_credit_column = new QComboBox(Pnl_csv);
    addNamedRow(columns, QStringLiteral("Date column :"), Cmb_date_column);
    addNamedRow(columns, QStringLiteral("Description column :"), Cmb_desc_column);
    addNamedRow(columns, QStringLiteral("Amount column :"), Cmb_amount_column);
    addNamedRow(columns, QStringLiteral("Charge column :"), Cmb_charge_column);
    addNamedRow(columns, QStringLiteral("Credit column :"), Cmb_credit_column);
    Cmb_direction_column = new QComboBox(Pnl_csv);
    Cmb_title_row = new QComboBox(Pnl_csv);
    addNamedRow(columns, QStringLiteral("Debit/credit column :"), Cmb_direction_column);
    addNamedRow(columns, QStringLiteral("Title row :"), Cmb_title_row);
    csv->addLayout(reading);
    csv->addLayout(columns);
    top->addWidget(Pnl_csv);
    lbl_layout = platform::makePlainLabel(this, {});
    lbl_layout->setWordWrap(true);
    top->addWidget(lbl_layout);
    Pnl_checks = new ImportChecksPanel(this);
    top->addWidget(Pnl_checks);
    // Whenever the panel reports rows read, the lines are marked and shown again.
    connect(Pnl_checks, &ImportChecksPanel::rowsRead, this, &TFrm_Import_Preview::fillRows);
    // activated: only the person's pick reads the file again, not the program's filling.
    for (QComboBox* combo : {Cmb_delimiter, Cmb_numbers, Cmb_dates, Cmb_sign})
        connect(combo, &QComboBox::activated, this, [this] { platform::guarded(this, [this] { layoutPicked(false); }); });
    // These boxes pass true, so that setLayout can tell a picked column or title row from a picked
    // format.
    for (QComboBox* combo : {Cmb_date_column, Cmb_desc_column, Cmb_amount_column, Cmb_charge_column, Cmb_credit_column,
                             Cmb_direction_column, Cmb_title_row})
        connect(combo, &QComboBox::activated, this, [this] { platform::guarded(this, [this] { layoutPicked(true); }); });

    rows_model = new ImportRowsModel(this);
    Grd_rows = new QTableView(this);
    // The model must be set before the connection to selectionModel() below, because setModel
    // gives the view a new selection model.
    Grd_rows->setModel(rows_model);
    Grd_rows->setAccessibleName(QStringLiteral("Lines of the file"));
    Grd_rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grd_rows->setSelectionMode(QAbstractItemView::SingleSelection);
    Grd_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the list for the next control instead of walking through its cells.
    Grd_rows->setTabKeyNavigation(false);
    Grd_rows->setWordWrap(false);
    Grd_rows->verticalHeader()->hide();
    // Widths from the first lines only: measuring every line of a long file would take longer
    // than showing it.
    Grd_rows->horizontalHeader()->setResizeContentsPrecision(100);
    Grd_rows->horizontalHeader()->setStretchLastSection(true);
    top->addWidget(Grd_rows, 1);
    // Covers ticks changed by the person; after a new filling fillRows counts by itself.
    connect(rows_model, &QAbstractItemModel::dataChanged, this, [this] { countTicked(); });
    // Space ticks the current line wherever the person clicked in it: the cursor keeps to the
    // tick column.
    connect(Grd_rows->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // Moving the cursor raises this signal once more, but then the column is the tick column,
        // so it stops there.
        if (current.isValid() && current.column() != ImportRowsModel::Tick)
            Grd_rows->setCurrentIndex(rows_model->index(current.row(), ImportRowsModel::Tick));
    });

    lbl_count = platform::makePlainLabel(this, {});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lbl_count, 1);
    BitBtn1 = platform::makeOkButton(this, 0, 0, 90, 30);
    BitBtn2 = platform::makeCancelButton(this, 0, 0, 90, 30);
    BitBtn1->setDefault(true);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    top->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 520);
}

void TFrm_Import_Preview::setSource(tarvo::ImportSource* source, const tarvo::Ledger& ledger,
                                    const tarvo::Place& statement)
{
    // Taken from the ledger once and kept, since fillRows needs both again after every new
    // reading.
    m_period = ledger.period(statement);
    m_present = ledger.completeTransactions(statement);
    m_source = source;
    lbl_file->setText(QStringLiteral("File : ") + source->path());
    Pnl_csv->setVisible(source->isCsv());
    lbl_layout->setVisible(source->isCsv());
    // The panel has to know the source before fillRows asks it to show the marks.
    Pnl_checks->setSource(source, ledger, statement);
    // libofx tells no line of a transaction.
    Grd_rows->setColumnHidden(ImportRowsModel::Line, !source->isCsv() && !source->isQif());
    if (source->isCsv())
        showLayout();
    fillRows();
    // With the focus in the list, Space works on the first line right away.
    Grd_rows->setFocus();
}

void TFrm_Import_Preview::forgetSource()
{
    // The model lets go first, so that the list no longer reaches into the source. After this,
    // showLayout, layoutPicked and fillRows have nothing to work on until setSource is called
    // again.
    rows_model->setSource(nullptr);
    Pnl_checks->forgetSource();
    m_source = nullptr;
    m_present = {};
}

void TFrm_Import_Preview::showLayout()
{
    // Also called after a new reading, when the header may have been split differently, so the
    // items are rebuilt and not just selected.
    const CsvLayout& layout = m_source->layout();
    Cmb_delimiter->setCurrentIndex(indexOf(delimiters, layout.delimiter));
    Cmb_numbers->setCurrentIndex(indexOf(numberStyles, layout.numbers));
    Cmb_dates->setCurrentIndex(indexOf(dateOrders, layout.dates));
    lbl_dates_ambiguous->setVisible(layout.datesAmbiguous);
    Cmb_sign->setCurrentIndex(layout.negativeIsCharge ? 0 : 1);
    // "(none)" takes index 0, which shifts the columns by one: column 2 is item 3, and a column of
    // -1, meaning none, is item 0. layoutPicked subtracts the one again.
    QStringList titles{QStringLiteral("(none)")};
    titles += m_source->header();
    const std::pair<QComboBox*, int> columns[] = {
        {Cmb_date_column, layout.dateColumn},     {Cmb_desc_column, layout.descriptionColumn},
        {Cmb_amount_column, layout.amountColumn}, {Cmb_charge_column, layout.chargeColumn},
        {Cmb_credit_column, layout.creditColumn}, {Cmb_direction_column, layout.directionColumn},
    };
    for (const auto& [combo, column] : columns) {
        combo->clear();
        combo->addItems(titles);
        combo->setCurrentIndex(column + 1);
    }
    Cmb_title_row->clear();
    Cmb_title_row->addItem(QStringLiteral("(none)"));
    Cmb_title_row->addItems(m_source->leadingLines());
    Cmb_title_row->setCurrentIndex(layout.titleRow + 1);
    lbl_layout->setText(m_source->layoutText());
}

void TFrm_Import_Preview::layoutPicked(bool columnPicked)
{
    // A copy of the present layout, so that whatever has no control here keeps its value. All
    // controls are read, not just the one picked, and the source keeps its own layout until
    // setLayout takes this one.
    CsvLayout layout = m_source->layout();
    layout.delimiter = delimiters[Cmb_delimiter->currentIndex()];
    layout.numbers = numberStyles[Cmb_numbers->currentIndex()];
    layout.dates = dateOrders[Cmb_dates->currentIndex()];
    layout.negativeIsCharge = Cmb_sign->currentIndex() == 0;
    layout.dateColumn = Cmb_date_column->currentIndex() - 1;
    layout.descriptionColumn = Cmb_desc_column->currentIndex() - 1;
    layout.amountColumn = Cmb_amount_column->currentIndex() - 1;
    layout.chargeColumn = Cmb_charge_column->currentIndex() - 1;
    layout.creditColumn = Cmb_credit_column->currentIndex() - 1;
    layout.directionColumn = Cmb_direction_column->currentIndex() - 1;
    layout.titleRow = Cmb_title_row->currentIndex() - 1;
    // A large file takes a while to read again: in the background, and the list lets go of the
    // lines meanwhile. Cancel, like a failure, leaves the lines as they were.
    rows_model->setSource(nullptr);
    try {
        // The work borrows layout and columnPicked by reference, so it has to be over before this
        // method returns.
        platform::runInBackground(this, QStringLiteral("Reading the file again…"), [&](platform::WorkProgress& p) {
            m_source->setLayout(layout, columnPicked, [&](qint64 done, qint64 total) { p.reached(done, total); });
        });
    } catch (...) {
        showLayout(); // the controls go back to the layout that still holds
        // The list was emptied before the reading, so without this it would stay empty after a
        // failure. The exception then goes on to the caller.
        fillRows();
        throw;
    }
    // Read again or cancelled, the controls and the lines show what the source now holds: other
    // columns after a new delimiter, other formats after a new column.
    showLayout();
    fillRows();
}

void TFrm_Import_Preview::fillRows()
{
    // The order matters: the lines are marked before the model gets them, so that the list and the
    // panel start from the new marks, and the columns are measured once the lines are in.
    m_source->mark(m_period, m_present);
    rows_model->setSource(m_source);
    Pnl_checks->showMarked(*m_source);
    Grd_rows->resizeColumnsToContents();
    // A file may give no lines at all, and then there is no first line to make current.
    if (rows_model->rowCount() > 0)
        Grd_rows->setCurrentIndex(rows_model->index(0, ImportRowsModel::Tick));
    countTicked();
}

tarvo::ImportedTransactions TFrm_Import_Preview::takeTicked()
{
    // Copied out of the model first, because forgetSource leaves it without lines and ticks. Row r
    // of the model stands for line r of the source.
    std::vector<bool> ticked(size_t(rows_model->rowCount()));
    for (int r = 0; r < rows_model->rowCount(); ++r)
        ticked[size_t(r)] = rows_model->ticked(r);
    // forgetSource clears m_source, while the lines are still read from the source afterwards.
    const tarvo::ImportSource* source = m_source;
    forgetSource();
    return tarvo::ImportedTransactions(*source, ticked);
}

void TFrm_Import_Preview::countTicked()
{
    const int ticked = rows_model->tickedCount();
    lbl_count->setText(QStringLiteral("%1 of %2 lines ticked").arg(ticked).arg(rows_model->rowCount()));
    // OK needs at least one ticked line, so an accepted dialog has something to hand over.
    BitBtn1->setEnabled(ticked > 0);
    Pnl_checks->showTicked(*rows_model);
}
