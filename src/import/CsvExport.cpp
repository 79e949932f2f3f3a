#include "CsvExport.h"

#include "CellGuard.h"
#include "db/SaveFile.h"

namespace tarvo {

namespace {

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

QByteArray statementCsv(Node statement)
{
    QByteArray out = "Date,Description,Charge,Credit\r\n";
    for (Node t : statement.children()) {
        // The date and the description are text cells; the amounts stay numbers as stored.
        appendField(out, guardedCell(t.attr("Date")));
        out += ',';
        appendField(out, guardedCell(t.attr("Description")));
        out += ',';
        appendField(out, t.attr("Charge"));
        out += ',';
        appendField(out, t.attr("Credit"));
        out += "\r\n";
    }
    return out;
}

void exportStatement(Node statement, const QString& path)
{
    const QByteArray bytes = statementCsv(statement);
    CheckedFile file(path, CheckedFile::Atomic, QStringLiteral("Cannot export the transactions to"));
    file.write(bytes.constData(), bytes.size());
    file.commit();
}

} // namespace tarvo
