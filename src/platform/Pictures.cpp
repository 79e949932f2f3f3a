#include "Pictures.h"

#include <QApplication>
#include <QDirIterator>
#include <QHash>
#include <QImageReader>
#include <QPixmap>
#include <QProxyStyle>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace platform {

namespace {

// The file name of each picture under :/pictures, and whether it has a 16-pixel size (the
// information sign is drawn at 32 pixels only and scaled down, as Qt's own is).
struct Shipped {
    QStyle::StandardPixmap which;
    const char* name;
    bool small;
};

constexpr Shipped shipped[] = {
    {QStyle::SP_FileDialogNewFolder, "new-folder", true},
    {QStyle::SP_FileDialogDetailedView, "detailed-view", true},
    {QStyle::SP_FileDialogContentsView, "contents", true},
    {QStyle::SP_TrashIcon, "trash", true},
    {QStyle::SP_DialogHelpButton, "help", true},
    {QStyle::SP_DialogOkButton, "ok", true},
    {QStyle::SP_DialogCancelButton, "cancel", true},
    {QStyle::SP_DialogCloseButton, "close", true},
    {QStyle::SP_MessageBoxInformation, "information", false},
    {QStyle::SP_ArrowLeft, "arrow-left", true},
    {QStyle::SP_ArrowRight, "arrow-right", true},
};

QIcon load(const Shipped& s)
{
    QIcon icon;
    const QString stem = QStringLiteral(":/pictures/%1-").arg(QLatin1String(s.name));
    if (s.small)
        icon.addPixmap(pngPicture(stem + QStringLiteral("16.png")));
    icon.addPixmap(pngPicture(stem + QStringLiteral("32.png")));
    return icon;
}

// The icons made so far, released with the application (pixmaps outlive it badly).
QHash<int, QIcon>& madeIcons()
{
    static QHash<int, QIcon> made;
    static const bool released = [] {
        qAddPostRoutine([] { madeIcons().clear(); });
        return true;
    }();
    Q_UNUSED(released);
    return made;
}

} // namespace

namespace {

QImage readPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The files a PicturesAhead decodes, in order, and those decoded and not taken yet.
struct Decoding {
    std::mutex mutex;
    std::condition_variable decoded;
    QStringList paths;
    qsizetype done = 0;
    QHash<QString, QImage> images;
    std::thread thread;
};

Decoding* ahead = nullptr;

} // namespace

PicturesAhead::PicturesAhead(const QStringList& moreFolders)
{
    auto decoding = std::make_unique<Decoding>();
    for (const QString& folder : QStringList{QStringLiteral(":/pictures")} + moreFolders) {
        QDirIterator files(folder, {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            decoding->paths << files.next();
    }
    Decoding* d = decoding.get();
    try {
        d->thread = std::thread([d] {
            for (const QString& path : std::as_const(d->paths)) {
                QImage image = readPng(path);
                // The format a pixmap keeps a picture with an alpha channel in, converted here so that
                // making the pixmap converts nothing.
                if (image.hasAlphaChannel())
                    image.convertTo(QImage::Format_ARGB32_Premultiplied);
                const std::lock_guard lock(d->mutex);
                d->images.insert(path, std::move(image));
                ++d->done;
                d->decoded.notify_all();
            }
        });
    } catch (const std::system_error&) {
        return; // no thread to be had: each picture is decoded when it is needed
    }
    ahead = decoding.release();
}

PicturesAhead::~PicturesAhead()
{
    if (!ahead)
        return;
    ahead->thread.join();
    delete std::exchange(ahead, nullptr);
}

QPixmap pngPicture(const QString& path)
{
    if (ahead) {
        std::unique_lock lock(ahead->mutex);
        const qsizetype at = ahead->paths.indexOf(path);
        if (at >= 0) {
            ahead->decoded.wait(lock, [at] { return ahead->done > at; });
            if (const auto kept = ahead->images.find(path); kept != ahead->images.end()) {
                QImage image = std::move(*kept);
                ahead->images.erase(kept);
                lock.unlock();
                return QPixmap::fromImage(std::move(image));
            }
        }
    }
    return QPixmap::fromImage(readPng(path));
}

QIcon picture(QStyle::StandardPixmap which)
{
    QHash<int, QIcon>& made = madeIcons();
    if (const auto kept = made.constFind(int(which)); kept != made.cend())
        return *kept;
    for (const Shipped& s : shipped)
        if (s.which == which)
            return made[int(which)] = load(s);
    return {};
}

namespace {

// The application's style with the shipped pictures in place of its own, for Qt's controls that
// ask the style for them (the calendar's arrows, the message boxes' signs).
class PictureStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        const QIcon shipped = picture(which);
        return shipped.isNull() ? QProxyStyle::standardIcon(which, option, widget) : shipped;
    }
};

} // namespace

void usePicturesOfTheProgram()
{
    // An empty list would mean the default folders: the program's pictures hold no theme.
    QIcon::setThemeSearchPaths({QStringLiteral(":/pictures")});
    if (!dynamic_cast<PictureStyle*>(QApplication::style()))
        QApplication::setStyle(new PictureStyle);
}

} // namespace platform
