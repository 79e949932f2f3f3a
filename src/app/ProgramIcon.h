#pragma once

#include <QIcon>

// The program's icon in every size built into it, for the title bar and the task bar.
QIcon programIcon();
// Names the running program to the desktop: its application name, the icon every window carries,
// and the desktop entry (Wayland shows the icon of that entry, not the window's own).
void presentProgram();
