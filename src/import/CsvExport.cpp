#include "CsvExport.h"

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
        const char* names[] = {"Date", "Description", "Charge", "Credit"};
        for (int i = 0; i < 4; ++i) {
            if (i > 0)
                out += ',';
            appendField(out, t.attr(names[i]));
        }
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
