#pragma once

#include <QObject>
#include <QWidget>
#include <functional>

namespace platform {

// Runs one command that an event started. An error ends the command where it occurred and is
// shown in the error box; the program keeps running. No exception may leave an event handler.
void guarded(QWidget* parent, const std::function<void()>& command);

// Connects a signal to a member command of a window, run inside guarded().
template <typename Sender, typename Signal, typename Window>
void onEvent(Sender* sender, Signal signal, Window* window, void (Window::*command)())
{
    QObject::connect(sender, signal, window, [window, command] { guarded(window, [&] { (window->*command)(); }); });
}

} // namespace platform
