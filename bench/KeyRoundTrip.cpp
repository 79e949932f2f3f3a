#include "KeyRoundTrip.h"

#include "app/Un_Utama.h"
#include "platform/AmountEdit.h"
#include "platform/ProgramFolder.h"
#include "platform/StringGrid.h"
#include "records/Un_add_edit_trans.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdexcept>

namespace tarvo::bench {

namespace {

// Key presses that come from the X server, as a keyboard's do.
class Keyboard {
public:
    Keyboard() : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            throw std::runtime_error("cannot open the X display for key presses");
    }
    ~Keyboard() { XCloseDisplay(m_display); }
    void press(KeySym key)
    {
        const KeyCode code = XKeysymToKeycode(m_display, key);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XFlush(m_display);
    }

private:
    Display* m_display;
};

// Records when the last paint of a widget ended: the paint is run inside the filter, so the
// time taken after it is its end.
class PaintClock : public QObject {
public:
    PaintClock(QWidget* widget, const QElapsedTimer& clock) : m_widget(widget), m_clock(clock)
    {
        widget->installEventFilter(this);
    }
    qint64 lastPaintEndNs() const { return m_lastEnd; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_widget || event->type() != QEvent::Paint || m_inside)
            return false;
        m_inside = true;
        QCoreApplication::sendEvent(watched, event);
        m_inside = false;
        m_lastEnd = m_clock.nsecsElapsed();
        return true;
    }

private:
    QWidget* m_widget;
    const QElapsedTimer& m_clock;
    qint64 m_lastEnd = -1;
    bool m_inside = false;
};

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace

void measureKeyRoundTrip(Figures& figures, const Case& c, int runs)
{
    const QString folder = c.folder + QStringLiteral("/keys");
    QDir().mkpath(folder);
    QFile::remove(folder + QStringLiteral("/TarvoDb.xml"));
    QFile::copy(c.dbFile, folder + QStringLiteral("/TarvoDb.xml"));
    QDir(folder + QStringLiteral("/backup")).removeRecursively();
    platform::setProgramFolder(folder);

    TFrm_Utama window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        throw std::runtime_error("the main window was not shown");
    const int user = window.cmb_user_name->count() - 1;
    window.cmb_user_name->setCurrentIndex(user);
    window.cmb_user_nameSelect();
    const int card = window.StrGrd_ccd->rowCount() - 1;
    window.StrGrd_ccd->setCurrentRow(card);
    window.StrGrd_ccdClick();
    window.stat_no = window.StrGrd_stat_trans->rowCount() - 1;
    window.lbl_trans->click();
    platform::StringGrid* list = window.StrGrd_stat_trans;
    window.activateWindow();
    list->setFocus();
    if (!QTest::qWaitForWindowActive(&window))
        throw std::runtime_error("the main window did not get the keyboard");

    Keyboard keys;
    QElapsedTimer clock;
    clock.start();
    PaintClock paints(list->viewport(), clock);
    TFrm_add_edit_trans* dialog = window.Frm_add_edit_trans;
    const tarvo::Node statement =
        window.database().userTable().child(user).child(card - 1).child(window.stat_no - 1);
    for (int i = 0; i < runs; ++i) {
        const int before = statement.childCount();
        // The dialog runs its own event loop: it is filled and confirmed from a timer of that
        // loop once it has the keyboard.
        qint64 sent = -1;
        bool gaveUp = false;
        QElapsedTimer waited;
        waited.start();
        QTimer driver;
        driver.setInterval(2);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (!dialog->isVisible())
                return;
            if (QGuiApplication::focusWindow() != dialog->windowHandle()) {
                if (waited.elapsed() > 30000) {
                    gaveUp = true;
                    driver.stop();
                    dialog->reject();
                }
                return;
            }
            driver.stop();
            dialog->Edt_desc->setText(QStringLiteral("CORNER STORE BENCH"));
            dialog->Edt_charge->setText(QStringLiteral("12.34"));
            sent = clock.nsecsElapsed();
            keys.press(XK_Return);
        });
        driver.start();
        keys.press(XK_Insert);
        // The work ends with the last paint of the refilled list; it is over once the list has
        // its new row and nothing has been painted for a while.
        if (!waitUntil([&] { return gaveUp || (sent >= 0 && !dialog->isVisible() && list->rowCount() == before + 2); },
                       120000)
            || gaveUp)
            throw std::runtime_error("Insert and Enter did not add the transaction");
        const qint64 listed = clock.nsecsElapsed();
        waitUntil([&] { return clock.nsecsElapsed() - std::max(paints.lastPaintEndNs(), listed) > 300000000; }, 10000);
        if (statement.childCount() != before + 1)
            throw std::runtime_error("the transaction was not added to the statement shown");
        // When the rows in view stay the same, nothing is painted: the work ended with the refill.
        figures.add(c.name("add_transaction_keys"), double(std::max(paints.lastPaintEndNs(), listed) - sent) / 1e9);
    }
    QFile saved(folder + QStringLiteral("/TarvoDb.xml"));
    if (!saved.open(QIODevice::ReadOnly) || saved.readAll().count("CORNER STORE BENCH") != runs)
        throw std::runtime_error("the added transactions are not all in the saved file");
    window.close();
    platform::setProgramFolder({});
}

} // namespace tarvo::bench
