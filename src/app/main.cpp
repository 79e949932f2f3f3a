#include "ProgramIcon.h"
#include "Un_Utama.h"

#include "platform/InstanceLock.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // A second copy under the same logon ends at once, before any window exists.
    platform::InstanceLock lock(QStringLiteral("Tarvo"));
    if (!lock.acquire())
        return 0;

    QApplication app(argc, argv);
    // The application title; the display name stays unset so window titles are the captions.
    QCoreApplication::setApplicationName(QStringLiteral("Tarvo"));
    QApplication::setWindowIcon(programIcon());
    // Wayland shows the icon of the desktop entry of this name, not the window's own.
    QGuiApplication::setDesktopFileName(QStringLiteral(TARVO_APP_ID));

    TFrm_Utama Frm_Utama;
    Frm_Utama.show();
    return app.exec();
}
