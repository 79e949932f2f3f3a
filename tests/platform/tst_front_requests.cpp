// A second start's request to bring the running copy's window to the front, through the file
// beside the per-logon lock.
#include "TestFolder.h"
#include "platform/FrontRequests.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

using platform::FrontRequests;

class TestFrontRequests : public QObject {
    Q_OBJECT
private slots:
    void theFileLiesBesideTheLogonLock()
    {
        const QString file = FrontRequests::perLogon(QStringLiteral("Tarvo"));
        QVERIFY2(file.endsWith(QStringLiteral("/Tarvo.front")), qPrintable(file));
    }

    // Wherever the window is, a request brings it to the front, ready for the keys.
    void aRequestBringsTheWindowToTheFront_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("minimised") << "minimised";
        QTest::newRow("behind another window") << "behind";
        QTest::newRow("hidden") << "hidden";
    }
    void aRequestBringsTheWindowToTheFront()
    {
        QFETCH(QString, where);
        TestFolder folder;
        QWidget window;
        window.setWindowTitle(QStringLiteral("Tarvo"));
        window.resize(300, 200);
        QWidget other;
        other.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (where == "minimised")
            window.showMinimized();
        else if (where == "hidden")
            window.hide();
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        const QString file = folder.file(QStringLiteral("Tarvo.front"));
        FrontRequests front(file, &window);
        QVERIFY(front.listening());
        QSignalSpy requested(&front, &FrontRequests::requested);
        FrontRequests::ask(file);
        QVERIFY(requested.wait(3000));
        QVERIFY(window.isVisible());
        QVERIFY(!window.isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        // Every later start asks again.
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        QTest::qWait(20); // a new modification time
        FrontRequests::ask(file);
        QVERIFY(requested.wait(3000));
        QTRY_COMPARE(QApplication::activeWindow(), &window);
    }

    // A dialog open over the window stays on top of it and keeps the keys.
    void aModalDialogStaysOnTop()
    {
        TestFolder folder;
        QWidget window;
        window.show();
        QDialog dialog(&window);
        dialog.setModal(true);
        dialog.show();
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        const QString file = folder.file(QStringLiteral("Tarvo.front"));
        FrontRequests front(file, &window);
        QSignalSpy requested(&front, &FrontRequests::requested);
        FrontRequests::ask(file);
        QVERIFY(requested.wait(3000));
        QTRY_COMPARE(QApplication::activeWindow(), &dialog);
    }

    // A file left under the name, also a link, is made afresh: nothing is written through it,
    // and asking touches the running copy's own file only.
    void aFileLeftBehindIsMadeAfresh()
    {
        TestFolder folder;
        const QString target = folder.file(QStringLiteral("elsewhere.txt"));
        folder.write(QStringLiteral("elsewhere.txt"), "kept");
        const QString file = folder.file(QStringLiteral("Tarvo.front"));
        QVERIFY(QFile::link(target, file));
        QWidget window;
        FrontRequests front(file, &window);
        QVERIFY(front.listening());
        QVERIFY(!QFileInfo(file).isSymLink());
        QCOMPARE(folder.read(QStringLiteral("elsewhere.txt")), QByteArray("kept"));
    }

    // With no copy running there is nobody to ask: the second start makes no file and ends.
    void askingNobodyIsQuickAndLeavesNothing()
    {
        TestFolder folder;
        const QString file = folder.file(QStringLiteral("Tarvo.front"));
        QElapsedTimer t;
        t.start();
        FrontRequests::ask(file);
        QVERIFY(t.elapsed() < 500);
        QVERIFY(!QFileInfo::exists(file));
    }
};

QTEST_MAIN(TestFrontRequests)
#include "tst_front_requests.moc"
