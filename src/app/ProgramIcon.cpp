#include "ProgramIcon.h"

#include <QDirIterator>
#include <QGuiApplication>

QIcon programIcon()
{
    // Each size is named by its folder ("48x48/apps/..."), so that none is decoded before it is
    // asked for: a file added without its size is read and decoded at once.
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (sizes.hasNext()) {
        const QString file = sizes.next();
        const int side = file.section(u'/', 2, 2).section(u'x', 0, 0).toInt();
        icon.addFile(file, QSize(side, side));
    }
    return icon;
}

void presentProgram()
{
    // The application title; the display name stays unset so window titles are the captions.
    QCoreApplication::setApplicationName(QStringLiteral("Tarvo"));
    QGuiApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(TARVO_APP_ID));
}
