#pragma once

#include <QFont>
#include <QIcon>
#include <QPushButton>
#include <QStyle>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace platform {

// "Times New Roman" at a pixel size; fontconfig maps it to a metric-compatible face on Linux.
QFont timesFont(int pixels, bool bold = false);

// The font of the string grids: Times New Roman 13 pixels with the digits 6 pixels wide, as the
// platform's hinted face sets them, so a date such as "05/24/2007" fits a 60-pixel column.
QFont gridFont();

// A push button as the windows use them: no keyboard focus, hand-pointer cursor, a standard
// picture (see Pictures.h) beside the caption when one is given, placed at left, top, width x height.
QPushButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width, int height,
                        QStyle::StandardPixmap picture = QStyle::SP_CustomBase);
// The standard OK, Cancel and Close buttons with their pictures.
QPushButton* makeOkButton(QWidget* parent, int left, int top, int width, int height);
QPushButton* makeCancelButton(QWidget* parent, int left, int top, int width, int height);
QPushButton* makeCloseButton(QWidget* parent, int left, int top, int width, int height);

// The picture of a printer for Print buttons, drawn (Qt's standard pictures have none).
QIcon printerIcon();

// A panel with a sunken frame.
QFrame* makePanel(QWidget* parent);

// A label that shows its text as it is: a stored or typed text that looks like markup is never
// rendered (nor are the files it names opened).
QLabel* makePlainLabel(QWidget* parent, const QString& text);
// A plain label at left, top, sized to its text.
QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top);

} // namespace platform
