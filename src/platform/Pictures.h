#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>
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
// named, first has every image format plugin of Qt loaded and asked whether it reads it. Taken
// from the decoding ahead when that decodes the file.
QPixmap pngPicture(const QString& path);

// While it lives, the pictures the program ships and the PNG files under the given resource
// folders are decoded on a thread of its own, in that order, so that the start-up finds them
// decoded when it builds its window (pngPicture waits for a file that is not decoded yet). Made
// once the application object exists (the image readers look for Qt's plugins on the paths it
// sets), at most one at a time; waits for the thread when it ends.
class PicturesAhead {
public:
    explicit PicturesAhead(const QStringList& moreFolders = {});
    ~PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;
};

// Gives Qt's own controls and boxes the same pictures (through the application's style) and keeps
// them off the desktop's icon themes (context menus, pictures not shipped: Qt's built-in ones).
// Called once, before any window exists.
void usePicturesOfTheProgram();

} // namespace platform
