#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStyle>

namespace platform {

// The pictures of the buttons come with the program, as Qt resources: the same pictures as Qt's
// own standard ones, so the look is the same on every desktop, and no icon theme is searched for
// them (with a theme cache older than its folders Qt tries every folder for every name the theme
// lacks, a quarter of a start). One icon per picture serves every button that shows it; its sizes
// are decoded once, when the picture is first asked for. A null icon for a picture the program
// does not ship.
QIcon picture(QStyle::StandardPixmap which);

// A PNG file decoded as PNG. A file given to QIcon::addFile or QPixmap, even with its format
// named, first has every image format plugin of Qt loaded and asked whether it reads it.
QPixmap pngPicture(const QString& path);

// Gives Qt's own controls and boxes the same pictures (through the application's style) and keeps
// them off the desktop's icon themes (context menus, pictures not shipped: Qt's built-in ones).
// Called once, before any window exists.
void usePicturesOfTheProgram();

} // namespace platform
