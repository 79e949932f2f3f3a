// The about box on Windows reads its settings from the registry key
// HKEY_LOCAL_MACHINE\Software\Tarvo: the values are written there with the system's reg tool, as
// an administrator or an installer would, and read back through the box.
#include "ScriptedPrompts.h"
#include "info/Un_About.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QtTest>
#include <memory>

namespace {

// Writes values under this key with reg, shows the about box and compares its labels with what the
// values should give. initTestCase() first tries whether the key can be written and skips the
// tests if not. Each row then starts without the key, adds its own values before showOrRaise(),
// and has the key removed again in cleanup(). The key is the real one of the machine, so whatever
// stood under it before the run is deleted.
const QString key = QStringLiteral("HKLM\\Software\\Tarvo");
const QString notice = QStringLiteral("Copyright (c) 2026 Tarvo");

// One value as reg writes it: its name, its registry type and its data.
struct Value {
    QString name;
    QString type;
    QString data;
};

// True if the tool started, ended by itself within 30 seconds and returned 0. A tool that cannot
// be started makes waitForFinished() return false.
bool reg(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("reg"), arguments);
    return tool.waitForFinished(30000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// The result is ignored on purpose of use: deleting a key that does not exist fails, and that is
// the state wanted. The /f keeps reg from waiting for a confirmation.
void removeKey()
{
    reg({QStringLiteral("delete"), key, QStringLiteral("/f")});
}

} // namespace

// Lets QTest carry the list as a column of test data. It has to stand at global scope and before
// addColumn() and QFETCH use the type.
Q_DECLARE_METATYPE(QList<Value>)

class TestAboutRegistry : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> mainWindow;
    TFrm_About* about = nullptr;
    std::unique_ptr<ScriptedPrompts> prompts;

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Tarvo"));
        removeKey();
        // A trial write: if it is refused, QSKIP in initTestCase() skips the tests of this class
        // instead of letting them fail.
        if (!reg({QStringLiteral("add"), key, QStringLiteral("/f")}))
            QSKIP("writing HKEY_LOCAL_MACHINE needs administrator rights here");
        // Takes the trial key away again, since the "no key" row needs it to be absent.
        removeKey();
    }

    void init()
    {
        prompts = std::make_unique<ScriptedPrompts>();
        mainWindow = std::make_unique<QWidget>();
        about = new TFrm_About(mainWindow.get());
    }

    void cleanup()
    {
        // Deletes the about box as well, which is a child of this window.
        mainWindow.reset();
        prompts.reset();
        // Without this a row would inherit values: an address left from "number 1 and an address"
        // would hide the fallback expected in "number 1 without an address".
        removeKey();
    }

    void registryDecidesTheLink_data()
    {
        QTest::addColumn<QList<Value>>("values"); // none: no key at all
        QTest::addColumn<QString>("address");     // empty: no link
        const Value on{QStringLiteral("website_exist"), QStringLiteral("REG_DWORD"), QStringLiteral("1")};
        const Value support{QStringLiteral("website_address"), QStringLiteral("REG_SZ"), QStringLiteral("support.example.com")};
        QTest::newRow("no key") << QList<Value>() << "";
        // One Value with an empty name, not an empty list: the loop in registryDecidesTheLink()
        // then adds the bare key.
        QTest::newRow("key without values") << QList<Value>{{}} << "";
        QTest::newRow("number 1 and an address") << QList<Value>{on, support} << "support.example.com";
        QTest::newRow("number 0")
            << QList<Value>{{QStringLiteral("website_exist"), QStringLiteral("REG_DWORD"), QStringLiteral("0")}, support}
            << "";
        QTest::newRow("number 2")
            << QList<Value>{{QStringLiteral("website_exist"), QStringLiteral("REG_DWORD"), QStringLiteral("2")}, support}
            << "";
        QTest::newRow("number 1 without an address") << QList<Value>{on} << "www.Tarvo.com";
        // The text between the percent signs must reach the labels unchanged, not replaced by an
        // environment variable.
        QTest::newRow("expandable address, read as stored")
            << QList<Value>{on, {QStringLiteral("website_address"), QStringLiteral("REG_EXPAND_SZ"), QStringLiteral("%TARVO%.example.com")}}
            << "%TARVO%.example.com";
    }
    void registryDecidesTheLink()
    {
        QFETCH(QList<Value>, values);
        QFETCH(QString, address);
        for (const Value& value : values) {
            QStringList arguments{QStringLiteral("add"), key, QStringLiteral("/f")};
            // With a name, reg gets /v, /t and /d and writes a value; without one it creates just
            // the key.
            if (!value.name.isEmpty())
                arguments << QStringLiteral("/v") << value.name << QStringLiteral("/t") << value.type << QStringLiteral("/d")
                          << value.data;
            QVERIFY(reg(arguments));
        }
        // The values are written after init() has built the box, so they must be read at this
        // point.
        about->showOrRaise();

        const bool shown = !address.isEmpty();
        QCOMPARE(TFrm_About::linkShown(), shown);
        QCOMPARE(about->Label3->text(), shown ? notice + QStringLiteral(", ") + address : notice);
        QCOMPARE(about->Label6->isVisible(), shown);
        if (shown)
            QCOMPARE(about->Label6->text(), QStringLiteral("https://") + address);
    }
};

QTEST_MAIN(TestAboutRegistry)
#include "tst_about_registry.moc"
