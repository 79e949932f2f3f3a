/*
 * Shows the checks on a file about to be imported and lets the person change how its signs and
 * dates are read. setSource comes first: it fills the choices from the source and keeps the
 * statement's sums. showMarked and showTicked then bring the labels up to date from the lines. A
 * pick goes the other way: picked() writes it into the source and emits rowsRead, so that the
 * listener can show the new lines. The source is borrowed, and forgetSource drops the pointer.
 */
#include "ImportChecksPanel.h"

#include "ImportRowsModel.h"
#include "db/Error.h"
#include "platform/AccessibleName.h"
#include "platform/Guard.h"
#include "platform/Widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using tarvo::DateOrder;

// In the order of the items of Cmb_file_dates: an index in the one is used as an index in the
// other, so both must change together.
const DateOrder dateOrders[] = {DateOrder::MonthDayYear, DateOrder::DayMonthYear, DateOrder::YearMonthDay};

int indexOf(DateOrder order)
{
    return int(std::find(std::begin(dateOrders), std::end(dateOrders), order) - std::begin(dateOrders));
}

} // namespace

ImportChecksPanel::ImportChecksPanel(QWidget* parent) : QWidget(parent)
{
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    // The sign and date rows share one parent, so a file without signed amounts hides them all at
    // once.
    m_signed = new QWidget(this);
    auto* form = m_form = new QFormLayout(m_signed);
    form->setContentsMargins(0, 0, 0, 0);
    Cmb_file_sign = new QComboBox(m_signed);
    Cmb_file_sign->addItems(
        {QStringLiteral("Negative amounts are charges"), QStringLiteral("Positive amounts are charges")});
    Cmb_file_dates = new QComboBox(m_signed);
    Cmb_file_dates->addItems({QStringLiteral("M/d/yyyy"), QStringLiteral("d/M/yyyy"), QStringLiteral("yyyy-MM-dd")});
    lbl_file_dates_ambiguous =
        platform::makePlainLabel(m_signed, QStringLiteral("The dates read in more than one order: choose the file's."));
    for (const auto& [caption, field] : {std::pair{QStringLiteral("Sign :"), Cmb_file_sign},
                                         std::pair{QStringLiteral("Dates :"), Cmb_file_dates}}) {
        QLabel* label = platform::makePlainLabel(m_signed, caption);
        platform::nameAfter(field, label);
        form->addRow(label, field);
    }
    form->addRow(lbl_file_dates_ambiguous);
    top->addWidget(m_signed);
    lbl_damage = platform::makePlainLabel(this, {});
    lbl_duplicates = platform::makePlainLabel(this, {});
    lbl_balance = platform::makePlainLabel(this, {});
    for (QLabel* label : {lbl_damage, lbl_duplicates, lbl_balance}) {
        label->setWordWrap(true);
        top->addWidget(label);
    }
    // activated: only the person's pick reads the file again.
    for (QComboBox* combo : {Cmb_file_sign, Cmb_file_dates})
        connect(combo, &QComboBox::activated, this, [this] { platform::guarded(this, [this] { picked(); }); });
}

void ImportChecksPanel::setSource(tarvo::ImportSource* source, const tarvo::Ledger& ledger,
                                  const tarvo::Place& statement)
{
    m_source = source;
    m_signed->setVisible(source->hasSignedAmounts());
    // Setting the index from code does not emit activated, so filling the choices here does not
    // read the file again.
    Cmb_file_sign->setCurrentIndex(source->negativeIsCharge() ? 0 : 1);
    // The date order is the file's own in OFX; only QIF leaves it to be detected.
    const bool qif = source->isQif();
    // Hiding the row takes its caption along, which hiding the combo box alone would not.
    m_form->setRowVisible(Cmb_file_dates, qif);
    m_form->setRowVisible(lbl_file_dates_ambiguous, qif && source->qifLayout().datesAmbiguous);
    if (qif)
        Cmb_file_dates->setCurrentIndex(indexOf(source->qifLayout().dates));
    lbl_damage->setVisible(!source->damage().isEmpty());
    lbl_damage->setText(QStringLiteral("The file is damaged (%1): the lines read before libofx stopped are offered, "
                                       "those the damage cuts into are marked.")
                            .arg(source->damage()));
    // Cleared first, so that nothing of an earlier file or statement stays when there is no
    // issuer's balance or reading the statement fails.
    m_sums = {};
    m_opening.clear();
    m_unreadable.clear();
    lbl_balance->setVisible(source->issuerBalance().has_value());
    // The ledger is read only when there is a balance to compare with. A failure is kept as text
    // for showTicked to show, and the rest of the preview still works.
    if (source->issuerBalance()) {
        try {
            const tarvo::StatementRow row = ledger.statementRow(statement);
            m_sums = row.sums;
            m_opening = row.opening;
        } catch (const tarvo::Error& e) {
            m_unreadable = e.message();
        }
    }
}

void ImportChecksPanel::forgetSource()
{
    m_source = nullptr;
}

// Needs a source: m_source is used unchecked, so setSource must have run and forgetSource must
// not.
void ImportChecksPanel::picked()
{
    // Item 0 is "Negative amounts are charges", as in setSource.
    m_source->setNegativeIsCharge(Cmb_file_sign->currentIndex() == 0);
    if (m_source->isQif())
        m_source->setQifDates(dateOrders[Cmb_file_dates->currentIndex()]);
    emit rowsRead();
}

void ImportChecksPanel::showMarked(const tarvo::ImportSource& source)
{
    // Counts afresh at each call, since another sign or date order can change which lines match.
    // With none the label is hidden.
    qsizetype present = 0;
    for (size_t r = 0; r < source.lineCount(); ++r)
        present += source.alreadyPresent(r) ? 1 : 0;
    lbl_duplicates->setVisible(present > 0);
    lbl_duplicates->setText(
        present == 1
            ? QStringLiteral("1 line matches a transaction already in the statement: it starts unticked.")
            : QStringLiteral("%1 lines match transactions already in the statement: they start unticked.").arg(present));
}

void ImportChecksPanel::showTicked(const ImportRowsModel& model)
{
    // Without an issuer's balance setSource has hidden the label, so there is nothing to work out.
    if (!m_source || !m_source->issuerBalance())
        return;
    if (!m_unreadable.isEmpty()) {
        lbl_balance->setText(QStringLiteral("The statement's closing balance cannot be computed: %1").arg(m_unreadable));
        return;
    }
    // The ticked lines go after the statement's transactions, in the file's order.
    tarvo::StatementSums sums = m_sums;
    // The sums start from a copy of the statement's own at each call, so an unticked line simply
    // is not added and nothing has to be subtracted. Row r of the model must be line r of the
    // source.
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.ticked(r)) {
            const tarvo::ImportRow row = m_source->line(size_t(r));
            sums.addCharge(row.charge);
            sums.addCredit(row.credit);
        }
    // The sign's meaning is taken from the source at each call, so a new pick counts here too.
    lbl_balance->setText(tarvo::balanceCheck(*m_source->issuerBalance(), m_source->negativeIsCharge(), sums, m_opening));
}
