#pragma once

#include <QIcon>

// The program's icon in every size built into it, for the title bar and the task bar.
QIcon programIcon();
