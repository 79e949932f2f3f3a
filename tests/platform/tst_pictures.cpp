// The pictures of the buttons: Qt's own standard pictures, built into the program, and no icon
// theme of the desktop is asked for them or for the pictures of Qt's own boxes.
#include "platform/Pictures.h"
#include "platform/Widgets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// A theme of one size with a flat red picture under each name.
void writeRedTheme(const QString& folder, const QStringList& names)
{
    const QString theme = QDir(folder).filePath(QStringLiteral("probe"));
    QDir().mkpath(theme + QStringLiteral("/16x16/actions"));
    QFile index(theme + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=probe\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    for (const QString& name : names)
        QVERIFY(red.save(theme + QStringLiteral("/16x16/actions/") + name + QStringLiteral(".png")));
}

bool isRed(const QIcon& icon)
{
    return icon.pixmap(16).toImage().pixelColor(8, 8) == QColor(Qt::red);
}

// PNG files of the kinds a picture comes in, and one cut short, in folder.
void writeOddPictures(const QString& folder)
{
    QImage see(5, 3, QImage::Format_ARGB32);
    see.fill(QColor(200, 40, 10, 77));
    see.setPixelColor(1, 1, QColor(0, 0, 255, 0));
    see.setPixelColor(2, 1, QColor(255, 255, 255, 254));
    QVERIFY(see.save(folder + QStringLiteral("/half-clear.png")));
    QImage opaque(3, 7, QImage::Format_RGB32);
    opaque.fill(QColor(10, 20, 30));
    QVERIFY(opaque.save(folder + QStringLiteral("/opaque.png")));
    QImage palette(4, 4, QImage::Format_Indexed8);
    palette.setColorTable({qRgba(0, 0, 0, 0), qRgba(255, 0, 0, 128), qRgb(0, 255, 0)});
    palette.fill(1);
    palette.setPixel(0, 0, 2);
    QVERIFY(palette.save(folder + QStringLiteral("/palette.png")));
    QImage grey(2, 2, QImage::Format_Grayscale16);
    grey.fill(QColor(120, 120, 120));
    QVERIFY(grey.save(folder + QStringLiteral("/grey16.png")));
    QFile whole(folder + QStringLiteral("/half-clear.png"));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    QFile cut(folder + QStringLiteral("/cut-short.png"));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    cut.write(whole.readAll().left(40));
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void picturesAreQtsOwn_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("side");
        for (QStyle::StandardPixmap which :
             {QStyle::SP_FileDialogNewFolder, QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogContentsView,
              QStyle::SP_TrashIcon, QStyle::SP_DialogHelpButton, QStyle::SP_DialogOkButton,
              QStyle::SP_DialogCancelButton, QStyle::SP_DialogCloseButton, QStyle::SP_MessageBoxInformation,
              QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight})
            for (int side : {16, 32})
                QTest::addRow("%d at %d", int(which), side) << int(which) << side;
    }

    void picturesAreQtsOwn()
    {
        QFETCH(int, which);
        QFETCH(int, side);
        platform::usePicturesOfTheProgram();
        const auto picture = QStyle::StandardPixmap(which);
        const QIcon shipped = platform::picture(picture);
        QVERIFY(!shipped.isNull());
        // Qt's own picture, from a style of the same kind that is not the program's.
        const std::unique_ptr<QStyle> qtStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QCOMPARE(shipped.pixmap(side).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 qtStyle->standardIcon(picture).pixmap(side).toImage().convertToFormat(
                     QImage::Format_ARGB32_Premultiplied));
        // Qt's controls get it from the application's style.
        QCOMPARE(qApp->style()->standardIcon(picture).cacheKey(), shipped.cacheKey());
    }

    // A picture decoded ahead is the picture decoded when it is needed, whatever its kind, and
    // one that is not among those decoded ahead is decoded all the same.
    void decodedAheadAsWhenNeeded()
    {
        QTemporaryDir odd;
        writeOddPictures(odd.path());
        QStringList paths = QDir(QStringLiteral(":/pictures")).entryList({QStringLiteral("*.png")});
        for (QString& name : paths)
            name.prepend(QStringLiteral(":/pictures/"));
        for (const QString& name : QDir(odd.path()).entryList({QStringLiteral("*.png")}))
            paths << QDir(odd.path()).filePath(name);
        QVERIFY(paths.size() > 20);
        QList<QImage> needed;
        for (const QString& path : paths)
            needed << platform::pngPicture(path).toImage();
        QVERIFY(needed[paths.indexOf(QDir(odd.path()).filePath(QStringLiteral("cut-short.png")))].isNull());
        QVERIFY(!needed.first().isNull());

        QList<QImage> ahead;
        {
            const platform::PicturesAhead decoding({odd.path()});
            // Asked for in another order than they are decoded in, and one of them twice.
            for (qsizetype i = paths.size() - 1; i >= 0; --i)
                ahead.prepend(platform::pngPicture(paths[i]).toImage());
            QCOMPARE(platform::pngPicture(paths.first()).toImage(), needed.first());
        }
        for (qsizetype i = 0; i < paths.size(); ++i)
            QVERIFY2(ahead[i] == needed[i], qPrintable(paths[i]));
    }

    void onePictureIsOneIcon()
    {
        QCOMPARE(platform::picture(QStyle::SP_TrashIcon).cacheKey(), platform::picture(QStyle::SP_TrashIcon).cacheKey());
        QVERIFY(platform::picture(QStyle::SP_TrashIcon).cacheKey() != platform::picture(QStyle::SP_DialogOkButton).cacheKey());
        QVERIFY(platform::picture(QStyle::SP_DriveFDIcon).isNull());
    }

    // A theme that has every picture under its usual name shows none of them once the program
    // keeps icons off the themes, neither on the program's buttons nor in Qt's own boxes.
    void noThemeIsAsked()
    {
        QTemporaryDir folder;
        writeRedTheme(folder.path(), {QStringLiteral("dialog-ok"), QStringLiteral("dialog-information"),
                                      QStringLiteral("go-previous"), QStringLiteral("document-print")});
        QIcon::setThemeSearchPaths({folder.path()});
        QIcon::setThemeName(QStringLiteral("probe"));
        QVERIFY(isRed(QIcon::fromTheme(QStringLiteral("dialog-ok")))); // the theme is seen at all

        platform::usePicturesOfTheProgram();
        QWidget window;
        QVERIFY(!isRed(platform::makeOkButton(&window, 0, 0, 80, 25)->icon()));
        QVERIFY(!isRed(platform::printerIcon()));
        QVERIFY(!isRed(window.style()->standardIcon(QStyle::SP_MessageBoxInformation)));
        QVERIFY(!isRed(window.style()->standardIcon(QStyle::SP_ArrowLeft)));
        QVERIFY(QIcon::fromTheme(QStringLiteral("go-previous")).isNull());
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
