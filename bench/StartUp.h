#pragma once

#include "Figures.h"

#include <QByteArray>
#include <QString>

namespace tarvo::bench {

// Starts a program (copied into folder) repeatedly on a fresh copy of dbBytes
// and records under name the seconds from process start to "shown with its lists filled": the
// rename of its start-up save has been seen and its main thread then sleeps idle.
void measureStartUp(Figures& figures, const QString& name, const QString& binary, const QString& folder,
                    const QByteArray& dbBytes, int runs);

} // namespace tarvo::bench
