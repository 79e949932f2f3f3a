#include "ProgramIcon.h"
#include "Un_Utama.h"

#include "db/Database.h"
#include "db/DatabaseFiles.h"
#include "db/ReadAhead.h"
#include "platform/EndRequests.h"
#include "platform/FrontRequests.h"
#include "platform/InstanceLock.h"
#include "platform/PaintThreadsAhead.h"
#include "platform/Pictures.h"
#include "platform/ProgramFolder.h"
#include "platform/ServicesAhead.h"

#include <QApplication>
#include <QDir>
#include <QThread>
#include <future>
#include <optional>

namespace {

// What the locks of a start came to: the per-logon lock, then (unless another copy holds that)
// the database file's.
struct Locks {
    platform::InstanceLock::Outcome logon = platform::InstanceLock::Taken;
    platform::InstanceLock::Outcome file = platform::InstanceLock::Taken;
};

int run(int argc, char* argv[])
{
    using platform::InstanceLock;
    // A second copy under the same logon ends before any window exists, asking the copy that
    // runs to come to the front instead. Taking a lock file waits for it to reach the disk, so
    // where the lock may be taken on any thread that happens beside the application's start.
    InstanceLock logon(InstanceLock::perLogon(QStringLiteral("Tarvo")));
    const QString frontRequests = platform::FrontRequests::perLogon(QStringLiteral("Tarvo"));
    const auto secondCopy = [&] {
        platform::FrontRequests::ask(frontRequests);
        return 0;
    };
    if (!InstanceLock::perLogonOnAnyThread && logon.acquire() == InstanceLock::HeldByOther)
        return secondCopy();

    // The database file has a lock of its own, taken before the file is opened and held until the
    // process ends, so that copies with other runtime folders or logons never write it together.
    const QString dbFile = tarvo::databaseFile(platform::programFolder());
    InstanceLock fileLock(tarvo::lockFileOf(dbFile));
    // The locks are taken, then the file is read and parsed, on a thread of their own while the
    // application and its window are made. Qt's main thread is this one, claimed before that
    // thread starts.
    QThread::currentThread();
    std::optional<tarvo::ReadAhead> readAhead;
    std::future<Locks> locking = std::async(std::launch::async | std::launch::deferred, [&] {
        Locks locks;
        if (InstanceLock::perLogonOnAnyThread && (locks.logon = logon.acquire()) == InstanceLock::HeldByOther)
            return locks;
        locks.file = fileLock.acquire();
        // The sample account is rebuilt ahead only when the start may write the file.
        if (locks.file != InstanceLock::HeldByOther)
            readAhead.emplace(dbFile, locks.file == InstanceLock::Taken);
        return locks;
    });
    const platform::AheadThread services = platform::startServicesAhead();

    QApplication app(argc, argv);
    const Locks locks = locking.get();
    if (locks.logon == InstanceLock::HeldByOther)
        return secondCopy();
    if (locks.file == InstanceLock::HeldByOther)
        return 0;
    platform::usePicturesOfTheProgram();
    // The pictures of the buttons, then the program's icon, are decoded while the window is built,
    // and the threads of its first paint are made.
    const platform::PicturesAhead pictures({QStringLiteral(":/icons")});
    const platform::AheadThread paintThreads = platform::startPaintThreadsAhead();
    platform::endEventLoopsOnRequest();
    TFrm_Utama Frm_Utama;
    presentProgram();
    Frm_Utama.takeFileFrom(*readAhead);
    const platform::FrontRequests front(frontRequests, &Frm_Utama);
    if (locks.file == InstanceLock::NotPossible) {
        const QString reason =
            QStringLiteral("The database file '%1' cannot be locked against other copies of Tarvo: %2. "
                           "It is shown as it is and no change will be saved")
                .arg(QDir::toNativeSeparators(dbFile), fileLock.failure());
        // The start-up shows the reason once it has opened the file (or failed to).
        Frm_Utama.records().refuseWrites(reason);
    }
    Frm_Utama.show();
    return app.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    // The windows, the application and the locks are gone by now, so an end by request leaves
    // no lock behind either.
    const int status = run(argc, argv);
    platform::endAsRequested();
    return status;
}
