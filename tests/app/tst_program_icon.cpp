// The icon the program gives its windows: built in, in the sizes title bars and task bars ask for.
#include "app/ProgramIcon.h"

#include <QtTest>

class TestProgramIcon : public QObject {
    Q_OBJECT
private slots:
    void sizes_data()
    {
        QTest::addColumn<int>("side");
        for (int side : {16, 24, 32, 48, 64, 128, 256})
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
};

QTEST_MAIN(TestProgramIcon)
#include "tst_program_icon.moc"
