#pragma once

#include <QWidget>

// The help window: an index of the six help pages beside a page viewer.
class TFrm_Help : public QWidget {
    Q_OBJECT
public:
    explicit TFrm_Help(QWidget* mainWindow);
    // Shows the window, or brings it to the front keeping its page.
    void showOrRaise();
};
