#pragma once

#include <QString>

namespace tarvo {

// A spreadsheet runs a cell that begins with "=", "+", "-", "@", a tab or a carriage return
// as a formula; descriptions come from issuers' files and are outside input. Such a text cell
// is written with an apostrophe in front, the usual guard, and so is a text that begins with
// an apostrophe itself, so that reading the guard back gives every text exactly.
QString guardedCell(const QString& text);
// The text of a cell written by guardedCell: one apostrophe in front of a character that
// guardedCell guards is dropped; any other text is as written.
QString unguardedCell(const QString& cell);

} // namespace tarvo
