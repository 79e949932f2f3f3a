// Work on a thread of its own behind a progress dialog: the event loop keeps running, Cancel
// stops the work, an error of the work reaches the caller.
#include "platform/BackgroundWork.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

using platform::WorkProgress;

namespace {

// Reports half way, then waits until cancelled (or gives up after a while, so a broken Cancel
// fails the test instead of hanging it).
void halfWayUntilCancelled(WorkProgress& progress)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        progress.reached(500, 1000);
        QThread::msleep(2);
    }
}

QProgressDialog* progressDialog(QWidget* window)
{
    return window->findChild<QProgressDialog*>();
}

} // namespace

class TestBackgroundWork : public QObject {
    Q_OBJECT
private slots:
    void quickWorkShowsNoDialog()
    {
        QWidget window;
        window.show();
        bool ran = false;
        bool dialogSeen = false;
        QTimer look;
        connect(&look, &QTimer::timeout, &window, [&] { dialogSeen = dialogSeen || progressDialog(&window)->isVisible(); });
        look.start(1);
        QVERIFY(platform::runInBackground(&window, QStringLiteral("Reading"), [&](WorkProgress& p) {
            ran = QThread::currentThread() != QApplication::instance()->thread();
            p.reached(1, 1);
        }));
        QVERIFY(ran);
        QVERIFY(!dialogSeen);
        QVERIFY(!progressDialog(&window));
    }

    // While the work runs, timers of the window's thread run; the dialog shows how far the work
    // got, with its label as plain text; Cancel ends it, and nothing of it is returned.
    void cancelStopsTheWork()
    {
        QWidget window;
        window.show();
        int ticks = 0;
        int shownValue = -1;
        QString shownLabel;
        QTimer look;
        connect(&look, &QTimer::timeout, &window, [&] {
            ++ticks;
            QProgressDialog* d = progressDialog(&window);
            if (d && d->isVisible() && d->value() == 500) {
                shownValue = d->value();
                shownLabel = d->findChild<QLabel*>()->text();
                QCOMPARE(d->findChild<QLabel*>()->textFormat(), Qt::PlainText);
                QCOMPARE(d->windowModality(), Qt::ApplicationModal);
                d->findChild<QPushButton*>()->click();
            }
        });
        look.start(5);
        QElapsedTimer took;
        took.start();
        QVERIFY(!platform::runInBackground(&window, QStringLiteral("Reading <b>card.csv</b>"), halfWayUntilCancelled));
        QVERIFY(took.elapsed() < 15000);
        QCOMPARE(shownValue, 500);
        QCOMPARE(shownLabel, QStringLiteral("Reading <b>card.csv</b>"));
        QVERIFY(ticks > 10);
    }

    void anErrorOfTheWorkReachesTheCaller_data()
    {
        QTest::addColumn<int>("afterMs"); // before the dialog shows, or after
        QTest::newRow("at once") << 0;
        QTest::newRow("with the dialog shown") << 600;
    }
    void anErrorOfTheWorkReachesTheCaller()
    {
        QFETCH(int, afterMs);
        QWidget window;
        window.show();
        QString caught;
        try {
            platform::runInBackground(&window, QStringLiteral("Reading"), [&](WorkProgress& p) {
                p.reached(1, 2);
                QThread::msleep(afterMs);
                throw std::runtime_error("line 7: a quoted field is not closed");
            });
        } catch (const std::runtime_error& e) {
            caught = QString::fromUtf8(e.what());
        }
        QCOMPARE(caught, QStringLiteral("line 7: a quoted field is not closed"));
    }
};

QTEST_MAIN(TestBackgroundWork)
#include "tst_background_work.moc"
