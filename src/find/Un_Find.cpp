/*
 * Builds the search window and answers each change of a field with a fresh search over an index
 * held in memory. Find reads the fields through criteria, asks the index for the matches and hands
 * them to the table's model, and Show_Result turns the current row back into a place in the
 * ledger. The results refer to the index, so they are emptied before it is cleared or rebuilt.
 * attach has to supply the ledger and the callbacks first; until then readIndex leaves the index
 * empty.
 */
#include "Un_Find.h"

#include "FindResultsModel.h"
#include "TextFold.h"
#include "db/Error.h"
#include "ledger/Ledger.h"
#include "platform/ButtonKey.h"
#include "platform/Guard.h"
#include "platform/Widgets.h"
#include "records/DateText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

using platform::guarded;

namespace {

QLineEdit* makeField(QWidget* parent, const QString& placeholder)
{
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    return field;
}

} // namespace

// m_index is declared before m_model in the class, so it is constructed by the time the model
// receives it. Swapping the two members would hand the model an index that does not exist yet.
TFrm_Find::TFrm_Find(QWidget* parent) : QWidget(parent, Qt::Window), m_model(new tarvo::FindResultsModel(m_index, this))
{
    setWindowTitle(QStringLiteral("Find Transactions"));
    resize(900, 520);
    auto* grid = new QGridLayout(this);
    // The letter after & in a label moves the focus to its buddy, so the fields have to be created
    // before their labels.
    const auto label = [this](const QString& text, QWidget* buddy) {
        QLabel* l = platform::makePlainLabel(this, text);
        l->setBuddy(buddy);
        return l;
    };
    Edt_desc = makeField(this, QStringLiteral("part of the description"));
    Edt_amount_from = makeField(this, QStringLiteral("12.34"));
    Edt_amount_to = makeField(this, QStringLiteral("(for a range)"));
    Edt_date_from = makeField(this, QStringLiteral("MM/dd/yyyy"));
    Edt_date_to = makeField(this, QStringLiteral("MM/dd/yyyy"));
    Cmb_kind = new QComboBox(this);
    Cmb_kind->addItems({QStringLiteral("Charges and credits"), QStringLiteral("Charges only"), QStringLiteral("Credits only")});
    Chk_user = new QCheckBox(QStringLiteral("&Only the user chosen in the main window"), this);

    grid->addWidget(label(QStringLiteral("&Description contains"), Edt_desc), 0, 0);
    grid->addWidget(Edt_desc, 0, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("&Amount"), Edt_amount_from), 1, 0);
    grid->addWidget(Edt_amount_from, 1, 1);
    grid->addWidget(label(QStringLiteral("t&o"), Edt_amount_to), 1, 2);
    grid->addWidget(Edt_amount_to, 1, 3);
    grid->addWidget(label(QStringLiteral("Date &from"), Edt_date_from), 2, 0);
    grid->addWidget(Edt_date_from, 2, 1);
    grid->addWidget(label(QStringLiteral("&to"), Edt_date_to), 2, 2);
    grid->addWidget(Edt_date_to, 2, 3);
    grid->addWidget(label(QStringLiteral("&Kind"), Cmb_kind), 3, 0);
    grid->addWidget(Cmb_kind, 3, 1);
    grid->addWidget(Chk_user, 3, 2, 1, 2);

    Grd_found = new QTableView(this);
    Grd_found->setModel(m_model);
    Grd_found->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grd_found->setSelectionMode(QAbstractItemView::SingleSelection);
    Grd_found->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grd_found->setWordWrap(false);
    // Sorting is enabled before the indicator is set: from here on the view follows the header, so
    // setting the indicator also sorts the model by date.
    Grd_found->setSortingEnabled(true);
    Grd_found->horizontalHeader()->setSortIndicator(int(tarvo::FindColumn::Date), Qt::AscendingOrder);
    Grd_found->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Grd_found->horizontalHeader()->setStretchLastSection(true);
    // Fixed rows: a list of 100,000 results is laid out without measuring a row.
    Grd_found->verticalHeader()->hide();
    Grd_found->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grd_found->verticalHeader()->setDefaultSectionSize(Grd_found->fontMetrics().height() + 6);
    // Widths in column order. A column added to findColumnCount without a number here would start
    // at 0; the last column stretches over the space that is left.
    const int widths[tarvo::findColumnCount] = {120, 120, 170, 80, 220, 80, 80};
    for (int c = 0; c < tarvo::findColumnCount; ++c)
        Grd_found->setColumnWidth(c, widths[c]);
    grid->addWidget(Grd_found, 4, 0, 1, 4);

    lbl_found = platform::makePlainLabel(this, {});
    grid->addWidget(lbl_found, 5, 0, 1, 3);
    lbl_close = new QPushButton(QStringLiteral("Close"), this);
    lbl_close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    grid->addWidget(lbl_close, 5, 3, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(4, 1);

    // The signals are connected last. Adding the items above already changes the combo box's
    // index, and a Find at that moment would use lbl_found and Grd_found before they are set.
    for (QLineEdit* field : {Edt_desc, Edt_amount_from, Edt_amount_to, Edt_date_from, Edt_date_to})
        platform::onEvent(field, &QLineEdit::textChanged, this, &TFrm_Find::Find);
    platform::onEvent(Cmb_kind, &QComboBox::currentIndexChanged, this, &TFrm_Find::Find);
    platform::onEvent(Chk_user, &QCheckBox::toggled, this, &TFrm_Find::Find);
    // Enter and a double click on a result.
    platform::onEvent(Grd_found, &QAbstractItemView::activated, this, &TFrm_Find::Show_Result);
    connect(lbl_close, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    platform::nameKey(lbl_close, QKeySequence(Qt::Key_Escape));
}

TFrm_Find::~TFrm_Find() = default;

void TFrm_Find::attach(tarvo::Ledger& ledger, std::function<void(const tarvo::Place&)> show,
                       std::function<int()> chosenUser)
{
    // The ledger is kept by address and its callback captures this window, so the ledger has to
    // live as long as the window uses it, and the window as long as the ledger may report a
    // change.
    m_ledger = &ledger;
    m_show = std::move(show);
    m_chosenUser = std::move(chosenUser);
    ledger.onDocumentChanged([this] { documentChanged(); });
}

void TFrm_Find::showOrRaise()
{
    // show does nothing for a window that is already visible, perhaps behind another one, so raise
    // and activateWindow bring it forward.
    show();
    raise();
    activateWindow();
    Edt_desc->setFocus();
}

// Searches again even with the index in place, because the user chosen in the main window may have
// changed while this window was hidden. readIndex ends in Find itself when the build succeeds.
void TFrm_Find::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The index of an earlier showing stays while nothing changed since.
    if (m_indexRead)
        Find();
    else
        readIndex();
}

// The search is repeated only when the choice differs from the one used last. Find puts the
// selection back on the first row, so merely returning to the window would otherwise lose the
// person's place in the list.
void TFrm_Find::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The person may have chosen another user in the main window meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && Chk_user->isChecked() && m_chosenUser
        && m_chosenUser() != m_searchedUser)
        guarded(this, [this] { Find(); });
}

void TFrm_Find::documentChanged()
{
    // Runs inside the main window's command, right after the change: the old handles must go
    // before anything draws them. Reading the transactions throws nothing.
    if (isVisible()) {
        readIndex();
        return;
    }
    m_model->setFound({});
    m_index.clear();
    m_indexRead = false;
}

void TFrm_Find::readIndex()
{
    // Results go before the index they refer to, as in documentChanged. m_indexRead stays false
    // through both early returns below, so the next showing tries to build again.
    m_model->setFound({});
    m_index.clear();
    m_indexRead = false;
    if (!m_ledger || !m_ledger->isOpen())
        return;
    try {
        m_index.build(m_ledger->userTable());
    } catch (const tarvo::Error& e) {
        lbl_found->setText(e.message());
        return;
    }
    m_indexRead = true;
    Find();
}

QString TFrm_Find::criteria(tarvo::FindCriteria& c) const
{
    // After a refusal c is filled only up to the field that failed, so the caller must not search
    // with it. An empty amount or date is no error and leaves its criterion as it was.
    c.text = tarvo::foldText(QUtf8StringView(Edt_desc->text().toUtf8()));
    const QString lowest = Edt_amount_from->text().trimmed();
    const QString highest = Edt_amount_to->text().trimmed();
    for (const QString& amount : {lowest, highest})
        if (!amount.isEmpty() && !tarvo::amountCents(amount))
            return QStringLiteral("'%1' is not an amount.").arg(amount);
    // 12.34 in the first field alone sets both ends to 12.34; with 20.00 in the second field the
    // range runs from 12.34 to 20.00.
    if (!lowest.isEmpty())
        c.lowest = tarvo::amountCents(lowest);
    // One amount alone is found exactly.
    c.highest = highest.isEmpty() ? c.lowest : tarvo::amountCents(highest);
    for (auto [field, date] : {std::pair{Edt_date_from, &c.from}, std::pair{Edt_date_to, &c.to}}) {
        const QString text = field->text().trimmed();
        if (text.isEmpty())
            continue;
        *date = tarvo::dateOrInvalid(text);
        if (!date->isValid())
            return QStringLiteral("'%1' is not a date (MM/dd/yyyy).").arg(text);
    }
    // The position in the combo box is cast straight to the enum, so the items added in the
    // constructor have to stay in the order of the enumerators.
    c.kind = tarvo::FindCriteria::Kind(Cmb_kind->currentIndex());
    if (Chk_user->isChecked())
        c.user = m_searchedUser;
    return {};
}

void TFrm_Find::Find()
{
    // Read once and before criteria, which takes the user from m_searchedUser; changeEvent later
    // compares against the same value.
    m_searchedUser = m_chosenUser ? m_chosenUser() : -1;
    // The position is -1 when nobody is chosen and can lie past the names while the index is
    // empty; the caption then stays as it is.
    if (m_searchedUser >= 0 && m_searchedUser < m_index.userNames().size()) {
        QString name = m_index.userNames()[m_searchedUser];
        // A single & would mark a shortcut letter in the caption, so "A & B" is passed as "A && B"
        // and shown as "A & B".
        Chk_user->setText(QStringLiteral("&Only %1").arg(name.replace(u'&', QStringLiteral("&&"))));
    }
    tarvo::FindCriteria c;
    const QString refusal = criteria(c);
    // A half-typed amount or date comes through here too, as each keystroke searches. The table is
    // emptied so that no earlier results stand beside the message.
    if (!refusal.isEmpty()) {
        m_model->setFound({});
        lbl_found->setText(refusal);
        return;
    }
    m_model->setFound(m_index.find(c));
    const int n = m_model->rowCount();
    lbl_found->setText(n == 1 ? QStringLiteral("1 transaction found") : QStringLiteral("%1 transactions found").arg(n));
    // Makes the first result current, so Show_Result has a row to work with before the person
    // picks one.
    if (n > 0)
        Grd_found->setCurrentIndex(m_model->index(0, 0));
}

void TFrm_Find::Show_Result()
{
    // The row counts in the table's present order, so it goes through the model's entry before the
    // index can name its place.
    const QModelIndex current = Grd_found->currentIndex();
    if (!current.isValid() || !m_show)
        return;
    m_show(m_index.place(m_model->entry(current.row())));
}
