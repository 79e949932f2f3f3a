// The print system is loaded when a page is first printed, previewed or set up, never at start.
// A process of its own, so that no earlier test has loaded the print plugin already.
#include "LoadedLibraries.h"
#include "MainFixture.h"
#include "info/Un_Help.h"
#include "platform/Browser.h"
#include "report/Un_Report.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QtTest>

class TestPrintOnDemand : public QObject {
    Q_OBJECT
private slots:
    void startLoadsNoPrintSystemUntilFirstUse()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows has no print plugin or CUPS: printing is in Qt6PrintSupport.dll, loaded with the program");
#endif
        MainFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QCoreApplication::processEvents();
        QVERIFY(f.prompts.boxes.isEmpty());
        const qint64 self = QCoreApplication::applicationPid();
        QVERIFY(!loadedLibraries(self).isEmpty());
        QCOMPARE(printSystemLibraries(self), QStringList());

        // The first use of a printer brings the plugin in; this also shows that the look above
        // would see it.
        const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/printsupport"));
        if (plugins.isEmpty(QDir::Files))
            QSKIP("no print plugin installed here");
        f.window->frm_report->Report_Browser->printer();
        QVERIFY(!printSystemLibraries(self).isEmpty());
    }
};

QTEST_MAIN(TestPrintOnDemand)
#include "tst_print_on_demand.moc"
