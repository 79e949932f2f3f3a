#pragma once

#include <functional>

class QWidget;

// Runs `checks` on the modal window that is active once the event loop turns (a real modal
// dialog or message box, shown after this call). Whatever the checks do, a failed check too, the
// window is closed afterwards if it is still open, so a failing test ends instead of waiting on
// a modal loop that nobody closes.
void whenModal(std::function<void(QWidget* modal)> checks);
