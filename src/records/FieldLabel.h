#pragma once

#include <QString>

class QWidget;

// A bold, right-aligned label to the left of a dialog field, its text ending at x = 140.
void addFieldLabel(QWidget* dialog, const QString& text, int top);
