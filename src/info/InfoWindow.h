#pragma once

class QShowEvent;
class QWidget;

// What the help window and the about box share in how they come into view: neither is modal,
// both stand centred on the main window, and both fill themselves again only when they go
// from hidden to shown.
namespace info {

// Shows a hidden window; a window already shown is only brought to the front as it is
// (restored first when minimised), so its show event does not run again.
void showOrRaise(QWidget& window);

// True when the event is the window going from hidden to shown; false for the show event the
// window system sends when a minimised window comes back.
bool goesFromHiddenToShown(const QShowEvent& event);

// Places the window over the centre of its parent window.
void centreOnParent(QWidget& window);

} // namespace info
