#pragma once

#include "CsvLayout.h"
#include "ImportRow.h"
#include "IssuerBalance.h"
#include "QifImport.h"
#include "ReadProgress.h"

#include <QString>
#include <optional>

namespace tarvo {

// A file chosen for import, read once: an OFX or QFX file by libofx, a QIF file by its own
// reader, anything else as CSV.
// A file that cannot be read or parsed is an ImportError naming the file and the line.
// progress hears how far the reading has got (it may run on a thread of its own: the source
// touches nothing but the file).
class ImportSource {
public:
    static ImportSource load(const QString& path, const ReadProgress& progress = {});

    QString path() const { return m_path; }
    // No bytes but blanks: there is nothing to import.
    bool isEmpty() const { return m_empty; }
    bool isCsv() const { return m_layout.has_value(); }
    // The CSV file's column titles ("Column 1", "Column 2"… without a title row) and its
    // layout; only for CSV.
    QStringList header() const;
    const CsvLayout& layout() const { return *m_layout; }
    // The file's first lines, any of which may be picked as the title row, as their line
    // numbers and texts ("4: Date,Description,Amount"); only for CSV.
    QStringList leadingLines() const;
    // The layout and why, in words, for the preview; only for CSV.
    QString layoutText() const;
    // Reads the file again with another layout; a new delimiter can make it unreadable
    // (ImportError), and then nothing changes. A new delimiter or title row keeps nothing else
    // of the layout: columns and formats are guessed again for the columns it makes (the title
    // row too after a new delimiter). Otherwise, with detect, the number style, the date order
    // and the sign are taken from the values of the layout's columns (after the person picked
    // other ones). progress hears how far it has got; an exception it raises leaves the source as
    // it was, as any other failure does.
    void setLayout(CsvLayout layout, bool detect = false, const ReadProgress& progress = {});

    // The file's transactions as they will be stored, in its order; the preview marks them where
    // they are.
    const ImportRows& rows() const { return m_rows; }
    ImportRows& rows() { return m_rows; }

    // OFX and QIF: one signed amount per line, and what its sign means (a negative amount is a
    // charge unless the person says otherwise).
    bool hasSignedAmounts() const { return !isCsv() && !m_empty; }
    bool negativeIsCharge() const { return m_negativeIsCharge; }
    void setNegativeIsCharge(bool negativeIsCharge);
    // QIF: the order of its dates, detected as for CSV; the rows are read again in another.
    bool isQif() const { return m_qif.has_value(); }
    const QifLayout& qifLayout() const { return *m_qif; }
    void setQifDates(DateOrder dates);
    // OFX: where libofx stopped reading a damaged file ("line n: reason"), empty for a sound
    // one; and the issuer's balance, when the file states one.
    QString damage() const { return m_damage; }
    const std::optional<IssuerBalance>& issuerBalance() const { return m_balance; }

private:
    ImportSource() = default;
    std::vector<CsvRecord> parse(QChar delimiter, const ReadProgress& progress = {}) const;

    QString m_path;
    bool m_empty = false;
    QString m_text;
    std::vector<CsvRecord> m_records;
    std::optional<CsvLayout> m_layout;
    ImportRows m_rows;
    bool m_negativeIsCharge = true;
    std::vector<QifRecord> m_qifRecords;
    std::optional<QifLayout> m_qif;
    QString m_damage;
    std::optional<IssuerBalance> m_balance;
};

} // namespace tarvo
