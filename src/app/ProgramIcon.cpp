#include "ProgramIcon.h"

#include "platform/Pictures.h"

#include <QDirIterator>
#include <QGuiApplication>

QIcon programIcon()
{
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (sizes.hasNext())
        icon.addPixmap(platform::pngPicture(sizes.next()));
    return icon;
}

void presentProgram()
{
    // The application title; the display name stays unset so window titles are the captions.
    QCoreApplication::setApplicationName(QStringLiteral("Tarvo"));
    QGuiApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(TARVO_APP_ID));
}
