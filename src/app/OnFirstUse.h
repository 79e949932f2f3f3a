#pragma once

#include <functional>
#include <utility>

// A window of the main window that is made when it is first used, not at start-up: each one
// costs the start its widgets, fonts and pictures although most runs never open it. It is
// used like the pointer it stands for (window->field, *window, or passed where a T* is
// wanted), and every such use makes the window first if it does not exist yet. The maker
// gives the window a parent that owns it, so it lives until that parent goes.
template <typename T>
class OnFirstUse {
public:
    explicit OnFirstUse(std::function<T*()> make) : m_make(std::move(make)) {}
    OnFirstUse(const OnFirstUse&) = delete;
    OnFirstUse& operator=(const OnFirstUse&) = delete;

    T* get()
    {
        if (!m_made)
            m_made = m_make();
        return m_made;
    }
    T* operator->() { return get(); }
    T& operator*() { return *get(); }
    operator T*() { return get(); }

    // The window when it has been made, without making it.
    T* ifMade() const { return m_made; }

private:
    std::function<T*()> m_make;
    T* m_made = nullptr;
};
