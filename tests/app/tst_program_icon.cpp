// The icon the program gives its windows: built in, in the sizes title bars and task bars ask for,
// and carried by the main window once the program has named itself to the desktop.
#include "MainFixture.h"
#include "app/ProgramIcon.h"

#include <QWindow>
#include <QtTest>

class TestProgramIcon : public QObject {
    Q_OBJECT
private slots:
    void sizes_data()
    {
        QTest::addColumn<int>("side");
        for (int side : {16, 24, 32, 48, 64, 128})
            QTest::newRow(qPrintable(QString::number(side))) << side;
    }
    void sizes()
    {
        QFETCH(int, side);
        const QIcon icon = programIcon();
        QVERIFY(icon.availableSizes().contains(QSize(side, side)));
        const QImage image = icon.pixmap(QSize(side, side)).toImage();
        QCOMPARE(image.size(), QSize(side, side));
        // Drawn, not an empty square: the card's middle is opaque, its corners are clear.
        QCOMPARE(qAlpha(image.pixel(side / 2, side / 2)), 255);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }

    // The window system takes the icon from the window, or on Wayland from the desktop entry
    // named by the program.
    void mainWindowCarriesTheIcon()
    {
        presentProgram();
        MainFixture f;
        const QWindow* window = f.window->windowHandle();
        QVERIFY(window);
        const QList<QSize> sizes = programIcon().availableSizes();
        QVERIFY(!sizes.isEmpty());
        for (const QSize& size : sizes) {
            QVERIFY2(f.window->windowIcon().availableSizes().contains(size), qPrintable(QString::number(size.width())));
            QVERIFY2(window->icon().availableSizes().contains(size), qPrintable(QString::number(size.width())));
        }
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(TARVO_APP_ID));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Tarvo"));
    }
};

QTEST_MAIN(TestProgramIcon)
#include "tst_program_icon.moc"
