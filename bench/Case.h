#pragma once

#include "DbGenerator.h"

#include <QByteArray>
#include <QString>

namespace tarvo::bench {

// One database size under measurement: its generated file in a folder of its own.
struct Case {
    DbShape shape;
    QString folder;
    QString dbFile;
    QByteArray bytes;
    QString name(const char* figure) const { return QString::fromLatin1(figure) + u'/' + shape.name(); }
};

// Repetitions per figure: fewer for the largest files, whose single runs already take a second.
inline int repetitionsFor(const Case& c) { return c.shape.total() >= 1000000 ? 5 : 9; }

} // namespace tarvo::bench
