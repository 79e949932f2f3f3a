/*
 * Builds the whole CSV text in memory and only then opens the target, so a failure while building
 * does not touch the file. The written bytes take effect with the commit at the end.
 */
#include "CsvExport.h"

#include "CellGuard.h"
#include "db/DatabaseFiles.h"
#include "db/Error.h"
#include "db/SaveFile.h"

namespace tarvo {

namespace {

// Looking at single bytes is enough, because in UTF-8 a comma, a quote or a line break does not
// occur inside a longer character. The text 5" pipe, new becomes "5"" pipe, new".
void appendField(QByteArray& out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') && !bytes.contains('\r')) {
        out += bytes;
        return;
    }
    out += '"';
    out += QByteArray(bytes).replace("\"", "\"\"");
    out += '"';
}

} // namespace

QByteArray statementCsv(const QList<TransactionRow>& transactions)
{
    QByteArray out = "Date,Description,Charge,Credit\r\n";
    for (const TransactionRow& t : transactions) {
        // The date and the description are text cells; the amounts stay numbers as stored.
        appendField(out, guardedCell(t.date));
        out += ',';
        appendField(out, guardedCell(t.description));
        out += ',';
        appendField(out, t.charge);
        out += ',';
        appendField(out, t.credit);
        out += "\r\n";
    }
    return out;
}

void exportStatement(const QList<TransactionRow>& transactions, const QString& path, const QString& dbFile)
{
    // Tested before the file is opened, so a refused path is left untouched.
    if (isDatabaseFile(path, dbFile))
        throw Error(QStringLiteral("Cannot export the transactions to '%1': the program keeps its database there").arg(path));
    const QByteArray bytes = statementCsv(transactions);
    CheckedFile file(path, CheckedFile::Atomic, QStringLiteral("Cannot export the transactions to"));
    file.write(bytes.constData(), bytes.size());
    file.commit();
}

} // namespace tarvo
