#include "Un_Help.h"

TFrm_Help::TFrm_Help(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window)
{
    setWindowTitle(QStringLiteral("Help"));
}

void TFrm_Help::showOrRaise()
{
    show();
    raise();
    activateWindow();
}
