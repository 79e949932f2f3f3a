#pragma once

#include <thread>

namespace platform {

// Fontconfig reads its configuration (some forty files) and its font caches the first time a font
// is asked for: on the main thread, in the middle of building the first window, a bare window
// never does. While one of these lives, that reading happens on a thread of its own, beside the
// application's connection to the display; the main thread then finds it done. Nothing to do
// where fonts come from elsewhere (Windows).
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread m_thread;
};

} // namespace platform
