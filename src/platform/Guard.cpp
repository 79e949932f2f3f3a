/*
 * Turns a std::exception thrown by a command into an error box; other exception types pass
 * through.
 */
#include "Guard.h"

#include "Prompts.h"

#include <exception>

namespace platform {

void guarded(QWidget* parent, const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        prompts().error(parent, errorBoxText(QString::fromUtf8(e.what())));
    }
}

} // namespace platform
