#pragma once

#include "db/Node.h"

#include <QStringList>

// A node's attributes in document order, each as "name=value".
QStringList attributes(const tarvo::Node& node);
