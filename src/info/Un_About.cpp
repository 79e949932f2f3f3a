#include "Un_About.h"

TFrm_About::TFrm_About(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window)
{
    setWindowTitle(QStringLiteral("About"));
}

void TFrm_About::showOrRaise()
{
    show();
    raise();
    activateWindow();
}
