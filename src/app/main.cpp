#include "ProgramIcon.h"
#include "Un_Utama.h"

#include "db/Database.h"
#include "db/ReadAhead.h"
#include "platform/FrontRequests.h"
#include "platform/InstanceLock.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    using platform::InstanceLock;
    // A second copy under the same logon ends at once, before any window exists, asking the
    // copy that runs to come to the front instead.
    InstanceLock logon(InstanceLock::perLogon(QStringLiteral("Tarvo")));
    const QString frontRequests = platform::FrontRequests::perLogon(QStringLiteral("Tarvo"));
    if (logon.acquire() == InstanceLock::HeldByOther) {
        platform::FrontRequests::ask(frontRequests);
        return 0;
    }

    // The database file has a lock of its own, taken before the file is opened and held until the
    // process ends, so that copies with other runtime folders or logons never write it together.
    const QString dbFile = tarvo::databaseFile(platform::programFolder());
    InstanceLock fileLock(InstanceLock::beside(dbFile));
    const InstanceLock::Outcome locked = fileLock.acquire();
    if (locked == InstanceLock::HeldByOther)
        return 0;
    // The file is read and parsed on a thread of its own while the application and its window
    // are made.
    tarvo::ReadAhead readAhead(dbFile);

    QApplication app(argc, argv);
    presentProgram();
    TFrm_Utama Frm_Utama;
    Frm_Utama.takeFileFrom(readAhead);
    const platform::FrontRequests front(frontRequests, &Frm_Utama);
    if (locked == InstanceLock::NotPossible) {
        const QString reason =
            QStringLiteral("The database file '%1' cannot be locked against other copies of Tarvo: %2. "
                           "It is shown as it is and no change will be saved")
                .arg(QDir::toNativeSeparators(dbFile), fileLock.failure());
        Frm_Utama.database().refuseWrites(reason);
        platform::prompts().error(nullptr, platform::errorBoxText(reason));
    }
    Frm_Utama.show();
    return app.exec();
}
