// A database file from arbitrary bytes: opening either succeeds or raises DbError, the readers
// over an opened document either succeed or raise the program's own errors, and what a save
// would write opens again and saves to the same bytes.
#include "db/Document.h"
#include "db/Error.h"
#include "ledger/StatementRows.h"
#include "records/DateText.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The statement as the report and the commands of the transactions view read it.
void readStatement(tarvo::Node statement)
{
    tarvo::statementPeriod(statement);
    for (const tarvo::TransactionLine& line : tarvo::statementRow(statement, tarvo::StatementDetail::Lines).lines)
        tarvo::dateFromText(line.date);
}

// Each level reads as the lists do; an error ends that element only, as it ends one command.
void readAll(const tarvo::Document& doc)
{
    const tarvo::Node users = doc.root().child(0);
    for (tarvo::Node user : users.children()) {
        try {
            user.attr("User_Name");
            for (tarvo::Node card : user.children()) {
                card.attr("Ccd_Name");
                card.attr("Ccd_Provider");
                tarvo::statementRows(card); // the statements list: keeps its error, never throws
                for (tarvo::Node statement : card.children()) {
                    try {
                        readStatement(statement);
                    } catch (const tarvo::Error&) {
                    }
                }
            }
        } catch (const tarvo::Error&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tarvo::Document doc;
    try {
        doc.openBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), QStringLiteral("fuzz"));
    } catch (const tarvo::DbError&) {
        return 0;
    }
    try {
        readAll(doc);
    } catch (const tarvo::Error&) {
    }
    // A saved file must open again, or the next start would meet a database it cannot read.
    const QByteArray saved = doc.serialize();
    tarvo::Document again;
    try {
        again.openBytes(saved, QStringLiteral("saved"));
    } catch (const tarvo::DbError&) {
        std::abort();
    }
    if (again.serialize() != saved)
        std::abort();
    return 0;
}
