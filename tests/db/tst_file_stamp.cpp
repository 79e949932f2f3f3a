// The stamp of the database file tells another program's change from none, without reading the
// file where its times are fine enough.
#include "TestFolder.h"
#include "db/FileStamp.h"

#include <QDateTime>
#include <QFile>
#include <QtTest>
#include <functional>

using tarvo::FileStamp;

namespace {

using Change = std::function<void(TestFolder&)>;

// Sets the file's modification time through an open handle, which setFileTime needs. ReadWrite
// opens without truncating, so the bytes stay as written. The function must return void, because a
// failing QVERIFY returns from it without a value.
void setTime(const TestFolder& folder, const QDateTime& time)
{
    QFile f(folder.dbFile());
    QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(time, QFileDevice::FileModificationTime));
}

const QDateTime wholeSecond = QDateTime::fromSecsSinceEpoch(1766620800); // coarse file systems keep these
// The same second plus 123 milliseconds, so this time has a part below the second.
const QDateTime withNanos = QDateTime::fromMSecsSinceEpoch(1766620800123);

} // namespace

class TestFileStamp : public QObject {
    Q_OBJECT
private slots:
    void changesAreTold_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("same");
        // Builds a change that writes the bytes and then sets the time, in that order, since
        // writing moves the modification time. Both are captured by value because the change runs
        // in changesAreTold, after this function has returned.
        const auto rewrite = [](const QByteArray& bytes, const QDateTime& time) {
            return Change([bytes, time](TestFolder& folder) {
                folder.write(QStringLiteral("TarvoDb.xml"), bytes);
                setTime(folder, time);
            });
        };
        for (const QDateTime& time : {wholeSecond, withNanos}) {
            const char* kind = time == wholeSecond ? "whole-second time" : "finer time";
            QTest::addRow("%s, untouched", kind) << time << Change([](TestFolder&) {}) << true;
            // New permissions leave the bytes and the modification time alone, so the stamp must
            // still match.
            QTest::addRow("%s, mode changed", kind) << time << Change([](TestFolder& folder) {
                QFile::setPermissions(folder.dbFile(), QFile::ReadOwner | QFile::WriteOwner);
            }) << true;
            QTest::addRow("%s, same bytes written again, time kept", kind) << time << rewrite("<Database/>", time) << true;
            QTest::addRow("%s, removed", kind) << time << Change([](TestFolder& folder) { QFile::remove(folder.dbFile()); })
                                               << false;
        }
        // Only the bytes tell this one where times are whole seconds.
        QTest::newRow("whole-second time, other bytes of the same size, time kept")
            << wholeSecond << rewrite("<Databasf/>", wholeSecond) << false;
        // Both texts are 11 bytes long, so the size tells nothing; the time moves from .123 to
        // .124 seconds.
        QTest::newRow("finer time, other bytes of the same size, a moment later")
            << withNanos << rewrite("<Databasf/>", withNanos.addMSecs(1)) << false;
#ifndef Q_OS_WIN // no file numbers there: only the time and size tell
        // The replacement is written while the old file still exists, so the two cannot share a
        // file number.
        QTest::newRow("a file renamed over it, same bytes and time") << withNanos << Change([](TestFolder& folder) {
            folder.write(QStringLiteral("new.xml"), "<Database/>");
            QFile f(folder.file(QStringLiteral("new.xml")));
            QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(withNanos, QFileDevice::FileModificationTime));
            f.close();
            // QFile::rename does not overwrite an existing file, so the old one has to go first.
            QFile::remove(folder.dbFile());
            QVERIFY(QFile::rename(folder.file(QStringLiteral("new.xml")), folder.dbFile()));
        }) << false;
#endif
    }
    void changesAreTold()
    {
        QFETCH(QDateTime, time);
        QFETCH(Change, change);
        QFETCH(bool, same);
        TestFolder folder;
        folder.write(QStringLiteral("TarvoDb.xml"), "<Database/>");
        // The time is set before the stamp is taken; set afterwards, it could itself look like a
        // change.
        setTime(folder, time);
        const FileStamp stamp = FileStamp::of(folder.dbFile());
        change(folder);
        QCOMPARE(stamp.matches(folder.dbFile()), same);
    }
};

QTEST_GUILESS_MAIN(TestFileStamp)
#include "tst_file_stamp.moc"
