#pragma once

#include <QString>

class QWidget;

// A bold, right-aligned label to the left of a dialog field, its text ending at x = 140; the
// field is named after it.
void addFieldLabel(QWidget* dialog, const QString& text, int top, QWidget* field);
