#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace info {

// Opens a web address in the person's web browser, never through a shell and never as a file.
// Only a well-formed http or https address with a host and no user part is handed over; any
// other text (blanks, a different scheme, a host hidden behind "name@") is left unopened.
// Whether the browser then opens it is not looked at.
void openWebAddress(const QString& address);

// Tests take the hand-over instead of starting a browser; an empty function goes back to it.
void setWebOpener(std::function<void(const QUrl&)> opener);

} // namespace info
