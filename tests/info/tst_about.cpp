// The about box: what the settings show, the link's hover look, its underline and its opening.
#include "ScriptedPrompts.h"
#include "TestFolder.h"
#include "info/Un_About.h"
#include "info/WebLink.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

const QByteArray linkTo = "[General]\nwebsite_exist=1\nwebsite_address=support.example.com\n";
const QString notice = QStringLiteral("Copyright (c) 2026 Tarvo");

// Renders the widget into an image and takes one colour from it, so the result does not depend on
// other windows covering the widget. The coordinates are pixels of the image, which match the
// widget's own at a scale factor of 1.
QColor pixel(QWidget& widget, int x, int y)
{
    return widget.grab().toImage().pixelColor(x, y);
}

} // namespace

// Shows the about box under controlled settings and checks its labels, its painted pixels and the
// addresses it hands to the web opener. init() gives each test a new folder, settings file path,
// opener and box; the test writes the settings, calls showOrRaise() and then looks. The settings
// path, the opener and the application name are shared by the whole process, so cleanup() puts
// them back before the next test.
class TestAbout : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    // Owns the box through the Qt parent relation, so resetting it also deletes what about points
    // to.
    std::unique_ptr<QWidget> mainWindow;
    TFrm_About* about = nullptr;
    std::unique_ptr<ScriptedPrompts> prompts;
    // Addresses passed to the opener set in init(), in order. Nothing reaches a real browser, and
    // a second opening would show up as a second entry.
    QStringList opened;

    void writeSettings(const QByteArray& ini) { folder->write(QStringLiteral("Tarvo.ini"), ini); }
    // Hands the event straight to the link label and returns when it has been handled, so the look
    // can be checked at once and no real pointer has to move.
    void send(QEvent::Type type)
    {
        QEvent event(type);
        QCoreApplication::sendEvent(about->Label6, &event);
    }

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Tarvo")); }

    void init()
    {
        // The folder comes first because the settings path lies inside it. No settings file exists
        // yet; a test that needs one writes it before showing the box.
        folder = std::make_unique<TestFolder>();
        platform::setSettingsFile(folder->file(QStringLiteral("Tarvo.ini")));
        info::setWebOpener([this](const QUrl& url) { opened << url.toString(); });
        prompts = std::make_unique<ScriptedPrompts>();
        mainWindow = std::make_unique<QWidget>();
        // A known place and size, against which box() checks that the about box is centred.
        mainWindow->setGeometry(100, 100, 800, 600);
        about = new TFrm_About(mainWindow.get());
    }

    void cleanup()
    {
        // Whether the pointer is over the link is the process's state, not the box's.
        send(QEvent::Leave);
        // Deletes the box too, so the Leave event above has to be sent before this. The opener and
        // the prompts are still in place while the box goes.
        mainWindow.reset();
        // A message box that no test expected fails the test, with its text as the reason.
        QVERIFY2(prompts->boxes.isEmpty(), qPrintable(prompts->boxes.join(QLatin1Char('\n'))));
        prompts.reset();
        info::setWebOpener({});
        platform::setSettingsFile(QString());
        // settingsDecideTheLink() may have changed the name, and initTestCase() sets it just once
        // for the whole run.
        QCoreApplication::setApplicationName(QStringLiteral("Tarvo"));
        folder.reset();
        opened.clear();
    }

    void box()
    {
        about->showOrRaise();
        QCOMPARE(about->windowTitle(), QStringLiteral("About"));
        QCOMPARE(about->size(), QSize(337, 201));
        // Equal limits mean that the person cannot resize the box, which the fixed pixel positions
        // in these tests rely on.
        QCOMPARE(about->minimumSize(), about->maximumSize());
        QCOMPARE(about->Label2->text(), QStringLiteral("Version 1.0"));
        QCOMPARE(about->Label5->text(), QStringLiteral("Support/Contact Details :"));
        QCOMPARE(about->BitBtn1->text(), QStringLiteral("&Close"));
        QCOMPARE(about->Label6->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(about->geometry().center(), mainWindow->geometry().center());
        // The rule under the name and version.
        QCOMPARE(pixel(*about, 20, 35), QColor(Qt::black));
        about->BitBtn1->click();
        QVERIFY(!about->isVisible());
    }

    void keysClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Enter on the focused Close") << int(Qt::Key_Return);
    }
    void keysClose()
    {
        QFETCH(int, key);
        about->showOrRaise();
        // Without an active window QApplication::focusWidget() may be null, and the key below
        // would have no receiver.
        QVERIFY(QTest::qWaitForWindowActive(about));
        QCOMPARE(QApplication::focusWidget(), about->BitBtn1);
        // The key goes to the focused button, as a real one would: Return presses it, and Escape
        // has to find its way from there to closing the box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY(!about->isVisible());
        QCOMPARE(about->BitBtn1->toolTip(), QStringLiteral("Close (Esc)"));
    }

    void settingsDecideTheLink_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("ini"); // empty: no settings file
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address"); // empty: no link
        const QString tarvo = QStringLiteral("Tarvo");
        QTest::newRow("no settings file") << tarvo << QByteArray() << tarvo << "";
        QTest::newRow("no website_exist") << tarvo << QByteArray("website_address=a.example.com\n") << tarvo << "";
        QTest::newRow("0") << tarvo << QByteArray("website_exist=0\nwebsite_address=a.example.com\n") << tarvo << "";
        QTest::newRow("2") << tarvo << QByteArray("website_exist=2\nwebsite_address=a.example.com\n") << tarvo << "";
        QTest::newRow("not a number") << tarvo << QByteArray("website_exist=yes\n") << tarvo << "";
        // The quotes keep the blank after the 1 as part of the value, which then no longer counts
        // as 1.
        QTest::newRow("1 and a blank") << tarvo << QByteArray("website_exist=\"1 \"\n") << tarvo << "";
        QTest::newRow("1 and more") << tarvo << QByteArray("website_exist=1.5\n") << tarvo << "";
        QTest::newRow("1 with address") << tarvo << linkTo << tarvo << "support.example.com";
        QTest::newRow("1 without address")
            << "My Cards" << QByteArray("website_exist=1\n") << "My Cards" << "www.MyCards.com";
        QTest::newRow("1 with empty address")
            << "My Cards" << QByteArray("website_exist=1\nwebsite_address=\n") << "My Cards" << "www.MyCards.com";
        QTest::newRow("address given as markup")
            << tarvo << QByteArray("website_exist=1\nwebsite_address=\"<b>x</b>\"\n") << tarvo << "<b>x</b>";
    }
    void settingsDecideTheLink()
    {
        QFETCH(QString, title);
        QFETCH(QByteArray, ini);
        QFETCH(QString, name);
        QFETCH(QString, address);
        // The box was already built in init() under the name Tarvo, so the "My Cards" rows also
        // prove that the name is taken when the box is shown.
        QCoreApplication::setApplicationName(title);
        if (!ini.isEmpty())
            writeSettings(ini);
        about->showOrRaise();

        const bool shown = !address.isEmpty();
        QCOMPARE(TFrm_About::linkShown(), shown);
        QCOMPARE(about->Label1->text(), name);
        QCOMPARE(about->Label3->text(), shown ? notice + QStringLiteral(", ") + address : notice);
        QCOMPARE(about->Label5->isVisible(), shown);
        QCOMPARE(about->Label6->isVisible(), shown);
        // A point on the line under the link in its normal look. It is black if the underline is
        // drawn and another colour if the link is hidden.
        const QColor underline = pixel(*about, 20, 141);
        if (shown) {
            QCOMPARE(about->Label6->text(), QStringLiteral("https://") + address);
            // The label is as wide as its text, so the clickable area and the underline end where
            // the address ends.
            QCOMPARE(about->Label6->width(), about->Label6->sizeHint().width());
            QCOMPARE(underline, QColor(Qt::black));
        } else {
            QVERIFY(underline != QColor(Qt::black));
        }
    }

    void settingsAreReadOnEachShowOnly()
    {
        writeSettings(linkTo);
        about->showOrRaise();
        writeSettings("website_exist=0\n");
        // The box is still open, so this call must not read the changed file: the link stays
        // although website_exist is now 0. Closing and showing again below picks the change up.
        about->showOrRaise();
        QVERIFY(TFrm_About::linkShown());
        QVERIFY(about->Label6->isVisible());

        about->close();
        about->showOrRaise();
        QVERIFY(!TFrm_About::linkShown());
        QVERIFY(!about->Label6->isVisible());
        QCOMPARE(about->Label3->text(), notice);
    }

    void hoverLook_data()
    {
        QTest::addColumn<QList<int>>("events");
        QTest::addColumn<int>("points");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("lineY");
        QTest::addColumn<int>("clearY");
        // The larger 10 point text pushes the underline from y 141 down to 144. clearY is the
        // line's place in the other look, where nothing of it may remain.
        QTest::newRow("pointer over") << QList<int>{QEvent::Enter} << 10 << QColor(Qt::blue) << 144 << 141;
        QTest::newRow("pointer gone")
            << QList<int>{QEvent::Enter, QEvent::Leave} << 8 << QColor(Qt::black) << 141 << 144;
    }
    void hoverLook()
    {
        QFETCH(QList<int>, events);
        QFETCH(int, points);
        QFETCH(QColor, colour);
        QFETCH(int, lineY);
        QFETCH(int, clearY);
        writeSettings(linkTo);
        about->showOrRaise();
        for (int type : events)
            send(QEvent::Type(type));

        // One event is Enter alone, so the pointer counts as over the link; two are Enter and
        // Leave, so it does not.
        QCOMPARE(TFrm_About::linkHover(), events.size() == 1);
        QCOMPARE(about->Label6->font().pointSize(), points);
        QCOMPARE(about->Label6->palette().color(QPalette::WindowText), colour);
        QCOMPARE(about->Label6->width(), about->Label6->sizeHint().width());
        const QImage shot = about->grab().toImage();
        QCOMPARE(shot.pixelColor(20, lineY), colour);
        // Near the right end of the line: with a label 150 wide this is x 165. It shows that the
        // underline grows and shrinks with the text.
        QCOMPARE(shot.pixelColor(15 + about->Label6->width(), lineY), colour);
        QVERIFY(shot.pixelColor(20, clearY) != colour);
    }

    void clickOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("host") << QByteArray("support.example.com") << true;
        QTest::newRow("host and path") << QByteArray("www.example.com/help/contact") << true;
        // A colon alone does not rule an address out; a valid port after it is accepted.
        QTest::newRow("host and port") << QByteArray("www.example.com:8443") << true;
        QTest::newRow("blank inside") << QByteArray("www.exa mple.com") << false;
        QTest::newRow("name before the host") << QByteArray("www.example.com@evil.example") << false;
        QTest::newRow("other scheme after ours") << QByteArray("javascript:alert(1)") << false;
        QTest::newRow("no host") << QByteArray("/etc/passwd") << false;
        QTest::newRow("markup") << QByteArray("\"<b>x</b>\"") << false;
    }
    void clickOpensOnlyWebAddresses()
    {
        QFETCH(QByteArray, address);
        QFETCH(bool, opens);
        writeSettings("website_exist=1\nwebsite_address=" + address + "\n");
        about->showOrRaise();
        QTest::mouseClick(about->Label6, Qt::LeftButton);
        // The opener must get exactly the text the person sees on the label, once, or nothing at
        // all.
        QCOMPARE(opened, opens ? QStringList{about->Label6->text()} : QStringList());
        if (opens)
            QCOMPARE(opened.first(), QStringLiteral("https://") + QString::fromLatin1(address));
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
