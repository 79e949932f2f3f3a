// `cmake --install` into a temporary prefix gives a tree that the desktop validators accept and
// from which the launcher starts the program, in place or, for an install the user cannot write
// to, from a copy in the user's own data folder.
#include "TestFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QXmlStreamReader>
#include <QtTest>
#include <algorithm>
#include <array>
#include <vector>
#include <sys/stat.h>

namespace {

const QString appId = QStringLiteral(TARVO_APP_ID);

struct Run {
    int exitCode = -1;
    QByteArray output;
};

Run run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {-1, p.readAll()};
    return {p.exitCode(), p.readAll()};
}

// One install of the build into a prefix of its own.
struct Install {
    TestFolder prefix;
    QString error;

    Install()
    {
        const Run r = run(QStringLiteral(TARVO_CMAKE), {QStringLiteral("--install"), QStringLiteral(TARVO_BUILD_DIR),
                                                        QStringLiteral("--prefix"), prefix.path()});
        if (r.exitCode != 0)
            error = QString::fromLocal8Bit(r.output);
    }
    QString path(const QString& relative) const { return prefix.file(relative); }
    QString programFolder() const { return path(QStringLiteral("lib/tarvo")); }
};

// The key=value lines of a desktop entry's main group.
QHash<QString, QString> desktopEntry(const QString& file)
{
    QFile f(file);
    QHash<QString, QString> keys;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && !line.startsWith(u'#'))
            keys.insert(line.left(eq), line.mid(eq + 1));
    }
    return keys;
}

// The text of every element of the AppStream file, by element name, or name:type when it has a
// type attribute.
QHash<QString, QString> metainfoTexts(const QString& file)
{
    QFile f(file);
    QHash<QString, QString> texts;
    if (!f.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&f);
    QStringList open;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            open << (type.isEmpty() ? xml.name().toString() : xml.name().toString() + u':' + type);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            if (!xml.isWhitespace())
                texts[open.last()] += xml.text();
            break;
        default:
            break;
        }
    }
    return xml.hasError() ? QHash<QString, QString>{} : texts;
}

// The inode of a file, 0 when it is missing: a save replaces the database by a new file.
ino_t fileId(const QString& file)
{
    struct stat s {};
    return ::stat(QFile::encodeName(file).constData(), &s) == 0 ? s.st_ino : 0;
}

// Starts the launcher offscreen with a runtime and data folder of its own; false when it cannot.
bool startLauncher(QProcess& p, const Install& install, const TestFolder& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.file(QStringLiteral("data")));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(install.path(QStringLiteral("bin/tarvo")), {});
    return p.waitForStarted();
}

// Waits while one of the started programs runs until the database dbFile (whose inode was
// before) has been replaced by a save with the sample user. Returns what went wrong, or an empty
// text.
QString waitForSampleSave(const std::vector<QProcess*>& programs, const QString& dbFile, ino_t before)
{
    const auto running = [&] {
        return std::any_of(programs.begin(), programs.end(), [](QProcess* p) { return p->state() == QProcess::Running; });
    };
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000 && running()) {
        QFile db(dbFile);
        if (fileId(dbFile) != before && db.open(QIODevice::ReadOnly) && db.readAll().contains("Mrs A Citizen"))
            return {};
        QTest::qWait(20);
    }
    QString how;
    for (QProcess* p : programs)
        how += (p->state() == QProcess::Running ? QStringLiteral("\nstill running") : QStringLiteral("\nended with %1").arg(p->exitCode()))
            + QStringLiteral(", output: ") + QString::fromLocal8Bit(p->readAll());
    return QStringLiteral("no save of %1 with the sample user after %2 ms;%3").arg(dbFile).arg(t.elapsed()).arg(how);
}

// Starts the launcher and waits until the program has saved the database dbFile with the sample
// user. The process is left running. Returns what went wrong, or an empty text.
QString startThroughLauncher(QProcess& p, const Install& install, const TestFolder& home, const QString& dbFile)
{
    const ino_t before = fileId(dbFile);
    if (!startLauncher(p, install, home))
        return QStringLiteral("the launcher did not start: ") + p.errorString();
    return waitForSampleSave({&p}, dbFile, before);
}

// Kills the program; false when it has not ended after five seconds.
bool stop(QProcess& p)
{
    p.kill();
    return p.waitForFinished(5000);
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT

    Install m_install;

private slots:
    void initTestCase() { QVERIFY2(m_install.error.isEmpty(), qPrintable(m_install.error)); }

    void installedFiles_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("source"); // empty: only present
        QTest::addColumn<bool>("executable");
        QTest::newRow("launcher") << "bin/tarvo" << "" << true;
        QTest::newRow("program") << "lib/tarvo/Tarvo" << "" << true;
        QTest::newRow("desktop entry") << "share/applications/" + appId + ".desktop" << "" << false;
        QTest::newRow("metainfo") << "share/metainfo/" + appId + ".metainfo.xml" << "desktop/" + appId + ".metainfo.xml" << false;
        QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/" + appId + ".svg" << "desktop/icons/" + appId + ".svg" << false;
        for (const QString& page : QDir(QStringLiteral(TARVO_SOURCE_DIR "/help")).entryList(QDir::Files))
            QTest::newRow(qPrintable(page)) << "lib/tarvo/help/" + page << "help/" + page << false;
    }
    void installedFiles()
    {
        QFETCH(QString, installed);
        QFETCH(QString, source);
        QFETCH(bool, executable);
        const QFileInfo file(m_install.path(installed));
        QVERIFY2(file.isFile(), qPrintable(installed));
        QCOMPARE(file.isExecutable(), executable);
        if (source.isEmpty())
            return;
        QFile a(file.filePath()), b(QStringLiteral(TARVO_SOURCE_DIR "/") + source);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), b.readAll());
    }

    // Every size folder of the theme holds the icon drawn at that size.
    void iconSizes()
    {
        const QString theme = m_install.path(QStringLiteral("share/icons/hicolor"));
        QStringList sizes;
        QDirIterator icons(theme, {appId + QStringLiteral(".png")}, QDir::Files, QDirIterator::Subdirectories);
        while (icons.hasNext()) {
            const QString file = icons.next();
            const QString folder = QDir(theme).relativeFilePath(file).section(u'/', 0, 0);
            const QImage image(file);
            const int side = folder.section(u'x', 0, 0).toInt();
            QVERIFY2(!image.isNull() && side > 0, qPrintable(file));
            QCOMPARE(image.size(), QSize(side, side));
            sizes << folder;
        }
        for (const char* wanted : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"})
            QVERIFY2(sizes.contains(QLatin1String(wanted)), wanted);
    }

    void validators_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("desktop-file-validate")
            << "desktop-file-validate" << QStringList{m_install.path("share/applications/" + appId + ".desktop")};
        QTest::newRow("appstreamcli")
            << "appstreamcli"
            << QStringList{"validate", "--no-net", "--strict", m_install.path("share/metainfo/" + appId + ".metainfo.xml")};
    }
    void validators()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), qPrintable(tool + " is not installed (scripts/setup.sh)"));
        const Run r = run(tool, arguments);
        QVERIFY2(r.exitCode == 0, r.output.constData());
    }

    // The desktop entry starts the launcher by its full path (a new ~/.local/bin is on PATH only
    // from the next login) and shows the installed icon; the metainfo names the desktop entry and
    // the launcher.
    void filesNameEachOther()
    {
        const auto entry = desktopEntry(m_install.path("share/applications/" + appId + ".desktop"));
        QCOMPARE(entry.value(QStringLiteral("Exec")), u'"' + m_install.path(QStringLiteral("bin/tarvo")) + u'"');
        QCOMPARE(entry.value(QStringLiteral("Icon")), appId);
        QCOMPARE(entry.value(QStringLiteral("Terminal")), QStringLiteral("false"));
        const auto meta = metainfoTexts(m_install.path("share/metainfo/" + appId + ".metainfo.xml"));
        QCOMPARE(meta.value(QStringLiteral("id")), appId);
        QCOMPARE(meta.value(QStringLiteral("launchable:desktop-id")), appId + QStringLiteral(".desktop"));
        QVERIFY(QFileInfo(m_install.path(QStringLiteral("bin/") + meta.value(QStringLiteral("binary")))).isExecutable());
        QCOMPARE(meta.value(QStringLiteral("name")), entry.value(QStringLiteral("Name")));
    }

    // An install the user can write to keeps the database in its program folder.
    void launcherStartsInPlace()
    {
        TestFolder home;
        QProcess p;
        const QString failure = startThroughLauncher(p, m_install, home, m_install.path(QStringLiteral("lib/tarvo/TarvoDb.xml")));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(p.state(), QProcess::Running);
        QVERIFY(stop(p));
        QVERIFY(!QFileInfo::exists(home.file(QStringLiteral("data/tarvo"))));
    }

    // A system-wide install is not writable for the user: the program runs from the user's copy,
    // keeps its database there and reads the installed help pages. A changed install replaces
    // the copy at the next start; the database stays.
    void readOnlyInstallRunsFromUserCopy()
    {
        Install install;
        QVERIFY2(install.error.isEmpty(), qPrintable(install.error));
        if (!install.prefix.makeReadOnly(install.programFolder()))
            QSKIP("cannot make a folder read-only here");
        TestFolder home;
        const QString own = home.file(QStringLiteral("data/tarvo"));
        QProcess p;
        QString failure = startThroughLauncher(p, install, home, own + QStringLiteral("/TarvoDb.xml"));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(stop(p));
        QVERIFY(!QFileInfo::exists(install.path(QStringLiteral("lib/tarvo/TarvoDb.xml"))));
        QVERIFY(QFileInfo(own + QStringLiteral("/help/welcome.html")).isFile());

        // An older copy, put in place as a new file: the kernel lets go of the program file just
        // run a moment after the killed process is reaped, and until then writing into it fails
        // with ETXTBSY.
        QVERIFY(QFile::remove(own + QStringLiteral("/Tarvo")));
        home.write(QStringLiteral("data/tarvo/Tarvo"), "old");
        // A database without the sample user: the next start has to rebuild it and save.
        QFile db(own + QStringLiteral("/TarvoDb.xml"));
        QVERIFY(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(db.write("<?xml version=\"1.0\"?>\n<!-- kept -->\n<Database><User_Table/></Database>\n") > 0);
        db.close();
        failure = startThroughLauncher(p, install, home, own + QStringLiteral("/TarvoDb.xml"));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(stop(p));
        QCOMPARE(QFileInfo(own + QStringLiteral("/Tarvo")).size(), QFileInfo(install.path(QStringLiteral("lib/tarvo/Tarvo"))).size());
        QVERIFY(db.open(QIODevice::ReadOnly));
        QVERIFY(db.readAll().contains("<!-- kept -->"));
    }

    // A user copy made by an earlier install elsewhere (moved or removed since) has its help link
    // pointing there: the start points it at this install's help pages.
    void userCopyReadsThisInstallsHelp()
    {
        Install install;
        QVERIFY2(install.error.isEmpty(), qPrintable(install.error));
        if (!install.prefix.makeReadOnly(install.programFolder()))
            QSKIP("cannot make a folder read-only here");
        TestFolder home;
        const QString own = home.file(QStringLiteral("data/tarvo"));
        QVERIFY(QDir().mkpath(own));
        QVERIFY(QFile::link(home.file(QStringLiteral("removed install/lib/tarvo/help")), own + QStringLiteral("/help")));
        QProcess p;
        const QString failure = startThroughLauncher(p, install, home, own + QStringLiteral("/TarvoDb.xml"));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(stop(p));
        QFile page(own + QStringLiteral("/help/welcome.html")), installed(install.path(QStringLiteral("lib/tarvo/help/welcome.html")));
        QVERIFY(page.open(QIODevice::ReadOnly) && installed.open(QIODevice::ReadOnly));
        QCOMPARE(page.readAll(), installed.readAll());
    }

    // Starts at the same moment (a double click) with no user copy yet: every launcher copies the
    // program into a file of its own and renames it into place, so none writes into a file that
    // another one runs or renames, and none runs a half-written copy. One program stays; the
    // others end at once, as a copy already runs.
    void simultaneousStartsMakeOneUserCopy()
    {
        Install install;
        QVERIFY2(install.error.isEmpty(), qPrintable(install.error));
        if (!install.prefix.makeReadOnly(install.programFolder()))
            QSKIP("cannot make a folder read-only here");
        const QString program = install.path(QStringLiteral("lib/tarvo/Tarvo"));
        for (int round = 0; round < 3; ++round) {
            TestFolder home;
            const QString own = home.file(QStringLiteral("data/tarvo"));
            std::array<QProcess, 4> launchers;
            std::vector<QProcess*> all;
            for (QProcess& p : launchers) {
                QVERIFY(startLauncher(p, install, home));
                all.push_back(&p);
            }
            const QString failure = waitForSampleSave(all, own + QStringLiteral("/TarvoDb.xml"), 0);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            const auto runningCount = [&] {
                return std::count_if(all.begin(), all.end(), [](QProcess* p) { return p->state() == QProcess::Running; });
            };
            QElapsedTimer t;
            t.start();
            while (runningCount() > 1 && t.elapsed() < 30000)
                QTest::qWait(20);
            QCOMPARE(runningCount(), 1);
            for (QProcess* p : all) {
                if (p->state() == QProcess::Running) {
                    QVERIFY(stop(*p));
                    continue;
                }
                QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, p->readAll().constData());
            }
            QCOMPARE(QFileInfo(own + QStringLiteral("/Tarvo")).size(), QFileInfo(program).size());
            QCOMPARE(QDir(own).entryList({QStringLiteral("Tarvo.*")}, QDir::Files), QStringList());
        }
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
