#pragma once

#include <QWidget>

// The about box: name, version, copyright and the optional support address.
class TFrm_About : public QWidget {
    Q_OBJECT
public:
    explicit TFrm_About(QWidget* mainWindow);
    // Shows the box, or brings it to the front when it is already shown.
    void showOrRaise();
};
