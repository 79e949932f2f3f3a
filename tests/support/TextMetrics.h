#pragma once

#include <QGuiApplication>

// Whether text is measured here as the program's windows draw it. On Windows the offscreen
// platform sets text with FreeType from a folder of font files, hinted as FreeType does it,
// while the program draws with the system's own rasterizer: a pixel more or less in a date.
inline bool measuresAsTheSystemDraws()
{
#ifdef Q_OS_WIN
    return QGuiApplication::platformName() != QLatin1String("offscreen");
#else
    return true;
#endif
}
