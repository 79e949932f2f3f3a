/*
 * Hands a text that passes as a web address to the stored opener, or to the desktop when none is
 * stored.
 */
#include "WebLink.h"

#include <QDesktopServices>

namespace info {

namespace {

std::function<void(const QUrl&)> replacement;

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
           !url.host().isEmpty() && url.userInfo().isEmpty();
}

} // namespace

void openWebAddress(const QString& address)
{
    // Qt's default tolerant mode would repair some malformed text instead of calling it invalid.
    const QUrl url(address, QUrl::StrictMode);
    if (!isWebAddress(url))
        return;
    if (replacement)
        replacement(url);
    else
        QDesktopServices::openUrl(url);
}

void setWebOpener(std::function<void(const QUrl&)> opener)
{
    replacement = std::move(opener);
}

} // namespace info
