#include "Un_Report.h"

Tfrm_report::Tfrm_report(QWidget* mainWindow) : QDialog(mainWindow)
{
    setWindowTitle(QStringLiteral("Report"));
    resize(630, 432);
}
