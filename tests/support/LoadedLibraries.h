#pragma once

#include <QStringList>

// The shared objects a running process has mapped, read from its memory map.
QStringList loadedLibraries(qint64 pid);
// Those of them that belong to the print system: Qt's print plugins and the CUPS client library.
QStringList printSystemLibraries(qint64 pid);
// Those of them that read OFX files: libofx and the SGML parser it is built on.
QStringList ofxReaderLibraries(qint64 pid);
