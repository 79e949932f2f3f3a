#pragma once

#include "db/Node.h"
#include "ledger/RecordRows.h"
#include "ledger/StatementRows.h"

#include <QByteArray>
#include <QString>
#include <exception>

namespace tarvo {

// A document text as it goes into a page: "&", "<", ">" and '"' as character references, and
// every character outside printable ASCII as one numeric reference of its code point, so that
// the page is plain ASCII whatever the viewer's code page.
QByteArray htmlText(const QString& text);

// The transaction list of one statement of a card of a user, every line ending with CR LF; the
// statement is read with its lines (StatementDetail::Lines), whose balance starts at the opening
// balance, and each transaction adds its charge, then subtracts its credit.
QByteArray reportPage(const UserRow& user, const CardRow& card, const StatementRow& statement);

// The file of page n in a folder: "Report<n>.html".
QString pageFile(const QString& folder, int page);

// What a writing of the pages left: how many pages were written, and the error that stopped it.
struct PagesWritten {
    int count = 0;
    std::exception_ptr error;
    void rethrow() const
    {
        if (error)
            std::rethrow_exception(error);
    }
};

// Writes one page file per statement of the user's cards into folder, numbered from 1 in
// document order, each read through the ledger's rows (a missing attribute is DbError, an amount
// that is no number ConversionError). Whatever had a page's name is removed and the page is a
// new file, so a link of that name never leads the writing elsewhere; an entry that cannot be
// removed is the page's writing error. An error stops the writing at that statement: the pages
// before it stay, and none after it is left.
PagesWritten writePages(const Node& user, const QString& folder);

} // namespace tarvo
