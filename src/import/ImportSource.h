#pragma once

#include "CsvLayout.h"
#include "ImportRow.h"
#include "IssuerBalance.h"
#include "QifImport.h"
#include "ReadProgress.h"
#include "ledger/RecordRows.h"
#include "ledger/StatementRows.h"

#include <QHash>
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

    // The file's transactions as they will be stored, in its order, each line's row made when it
    // is asked for (a CSV file's from its record, read again with the layout), with its marks.
    size_t lineCount() const { return m_lines.size(); }
    ImportRow line(size_t i) const;
    // What line(i) would say, without making its row.
    bool converts(size_t i) const { return m_lines[i].flags & Converts; }
    bool alreadyPresent(size_t i) const { return m_lines[i].flags & Present; }
    bool startsTicked(size_t i) const { return m_lines[i].flags == Converts; }
    // Marks the lines as markRows marks rows: dated outside the statement's period, already in it.
    void mark(const Period& period, const QList<TransactionRow>& statement);
    // Every line's row: for a file small enough to hold them all.
    ImportRows rows() const;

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
    // What is kept of each line besides its row: eight bytes, so that a file of millions of lines
    // holds little more than its text.
    enum Flag : quint8 { Converts = 1, Doubtful = 2, OtherAccount = 4, OutsidePeriod = 8, Present = 16 };
    struct Line {
        qint32 day = 0; // as a Julian day, of a line that converts
        quint8 flags = 0;
    };
    class Marking;

    ImportSource() = default;
    CsvText parse(QString text, QChar delimiter, const ReadProgress& progress = {}) const;
    static Line lineOf(const ImportRow& row);
    // The lines of the records read with a layout, each row made once and let go.
    static std::vector<Line> csvLines(const CsvText& records, const CsvLayout& layout, const ReadProgress& progress);
    // The rows of the OFX or QIF reader, held as they are, with their lines.
    void takeRows(ImportRows rows);

    QString m_path;
    bool m_empty = false;
    CsvText m_records;
    std::optional<CsvLayout> m_layout;
    qsizetype m_width = 0; // titleWidth of the records with the layout
    std::vector<Line> m_lines;
    // The transaction each line already in the statement matches, by the line.
    QHash<size_t, QString> m_presentAs;
    // OFX and QIF: the rows themselves, fewer and made by their readers.
    ImportRows m_rows;
    bool m_negativeIsCharge = true;
    std::vector<QifRecord> m_qifRecords;
    std::optional<QifLayout> m_qif;
    QString m_damage;
    std::optional<IssuerBalance> m_balance;
};

} // namespace tarvo
