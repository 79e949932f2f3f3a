// The watcher of the kill-during-save test sees a save in progress by its temporary file, unnamed
// (O_TMPFILE) or named (file systems without it), and nothing else as one. Shell scripts stand in
// for the program here, each doing one kind of save.
#include "ProgramRun.h"
#include "TestFolder.h"

#include <QtTest>

using tarvo::bench::ProgramRun;
using Event = tarvo::bench::ProgramRun::Event;

class TestProgramRun : public QObject {
    Q_OBJECT
private slots:
    void saveSeen_data()
    {
        QTest::addColumn<QString>("save");
        QTest::addColumn<bool>("writingSeen");
        QTest::addColumn<bool>("doneSeen");
        QTest::newRow("named temporary, renamed")
            << ": > TarvoDb.xml.Ab12Cd && mv TarvoDb.xml.Ab12Cd TarvoDb.xml" << true << true;
        QTest::newRow("named temporary, killed before the rename") << ": > TarvoDb.xml.Ab12Cd" << true << false;
        QTest::newRow("the program's lock beside the database") << ": > TarvoDb.xml.lock" << false << false;
        QTest::newRow("report page") << ": > Report1.html" << false << false;
        QTest::newRow("other file renamed elsewhere") << ": > TarvoDb.bak && mv TarvoDb.bak Other.xml" << false << false;
    }
    void saveSeen()
    {
        QFETCH(QString, save);
        QFETCH(bool, writingSeen);
        QFETCH(bool, doneSeen);
        TestFolder folder;
        folder.write(QStringLiteral("TarvoDb.xml"), "<Database/>");
        folder.write(QStringLiteral("Tarvo"),
                     "#!/bin/sh\ncd \"$(dirname \"$0\")\"\ncat TarvoDb.xml > /dev/null\n" + save.toUtf8()
                         + "\nexec sleep 30\n");
        QFile::setPermissions(folder.file(QStringLiteral("Tarvo")), QFile::ReadOwner | QFile::ExeOwner);

        ProgramRun run(folder.path(), QStringLiteral("Tarvo"));
        QVERIFY(run.waitFor(Event::ReadDone, 10000));
        // The script is done with its files once sleep has replaced it; give inotify a moment.
        QTest::qWait(300);
        QCOMPARE(run.seen(Event::SaveWriting), writingSeen);
        QCOMPARE(run.seen(Event::SaveDone), doneSeen);
    }
};

QTEST_GUILESS_MAIN(TestProgramRun)
#include "tst_program_run.moc"
