/*
 * Puts an apostrophe before texts that begin with one of seven characters and takes it off again,
 * using the same test both ways.
 */
#include "CellGuard.h"

namespace tarvo {

namespace {

bool needsGuard(const QString& text)
{
    return !text.isEmpty() && QStringView(u"=+-@\t\r'").contains(text.front());
}

} // namespace

QString guardedCell(const QString& text)
{
    return needsGuard(text) ? u'\'' + text : text;
}

QString unguardedCell(const QString& cell)
{
    // '=A1 becomes =A1, while 'tis stays whole, since t needs no guard.
    return cell.startsWith(u'\'') && needsGuard(cell.mid(1)) ? cell.mid(1) : cell;
}

} // namespace tarvo
