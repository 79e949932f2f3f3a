/*
 * Swaps the marked words of a loaded HTML page for the path of the database file; a resource of
 * another type, or any page while no path is set, goes through as loaded.
 */
#include "HelpBrowser.h"

#include <QDir>
#include <QTextDocument>

namespace info {

namespace {

const QString openMark = QStringLiteral("<!--database-file-->");
const QString closeMark = QStringLiteral("<!--/database-file-->");

} // namespace

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    const QVariant page = platform::Browser::loadResource(type, name);
    if (type != QTextDocument::HtmlResource || m_databaseFile.isEmpty() || page.typeId() != QMetaType::QByteArray)
        return page;
    // The help pages are UTF-8.
    QString html = QString::fromUtf8(page.toByteArray());
    const QString path = QDir::toNativeSeparators(m_databaseFile).toHtmlEscaped();
    // The search goes on behind the inserted path, so the path itself is not searched; an opening
    // mark without a closing one ends the loop.
    for (qsizetype from = html.indexOf(openMark); from >= 0; from = html.indexOf(openMark, from + path.size())) {
        const qsizetype to = html.indexOf(closeMark, from);
        if (to < 0)
            break;
        html.replace(from, to + closeMark.size() - from, path);
    }
    return html;
}

} // namespace info
