#pragma once

#include <QWidget>

class QShowEvent;

namespace info {

// What the help window and the about box share in how they come into view: neither is modal,
// both stand centred on the main window, and both fill themselves again (FormShow) only when
// they go from hidden to shown.
class InfoWindow : public QWidget {
    Q_OBJECT
public:
    InfoWindow(QWidget* mainWindow, Qt::WindowFlags flags) : QWidget(mainWindow, flags) {}

    // Shows a hidden window; a window already shown is only brought to the front as it is
    // (restored first when minimised), so its show event does not run again.
    void showOrRaise();

protected:
    void showEvent(QShowEvent* event) override;
    // Fills the window for a showing; an error is shown in a box and the window stays.
    virtual void FormShow() = 0;
};

} // namespace info
