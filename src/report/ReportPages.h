#pragma once

#include "db/Node.h"

#include <QByteArray>
#include <QString>

namespace tarvo {

// Number of the next page file create_html writes: 1 at load, set to 1 when writing starts, and
// afterwards one more than the pages written, also when an error stopped the writing.
extern int next_page;

// A document text as it goes into a page: "&", "<", ">" and '"' as character references, and
// every character outside printable ASCII as one numeric reference of its code point, so that
// the page is plain ASCII whatever the viewer's code page.
QByteArray htmlText(const QString& text);

// The transaction list of one statement of a card of a user, every line ending with CR LF.
// The balance starts at the opening balance, and each transaction adds its charge, then
// subtracts its credit. Throws ConversionError for an amount that is no number and DbError for
// a missing attribute.
QByteArray reportPage(const Node& user, const Node& card, const Node& statement);

// The file of page n in a folder: "Report<n>.html".
QString pageFile(const QString& folder, int page);

// Writes one page file per statement of the user's cards into folder, numbered from 1 in
// document order. Whatever had a page's name is removed and the page is a new file, so a link of
// that name never leads the writing elsewhere; an entry that cannot be removed is the page's
// writing error. An error stops the writing at that statement and is thrown on; the pages
// before it stay, and none after it is left.
void create_html(const Node& user, const QString& folder);

} // namespace tarvo
