#pragma once

#include <QIcon>
#include <QStyle>

namespace platform {

// The pictures of the buttons come with the program, as Qt resources: the same pictures as Qt's
// own standard ones, so the look is the same on every desktop, and no icon theme is searched for
// them (with a theme cache older than its folders Qt tries every folder for every name the theme
// lacks, a quarter of a start). One icon per picture serves every button that shows it; it reads
// and decodes a size only when a button is first painted at that size.
// A null icon for a picture the program does not ship.
QIcon picture(QStyle::StandardPixmap which);

// Keeps Qt's own controls and boxes (message boxes, calendars, context menus) off the desktop's
// icon themes as well: they show Qt's built-in pictures. Called once, before any window exists.
void keepIconsOffTheThemes();

} // namespace platform
