#pragma once

#include "import/ImportError.h"

#include <QString>
#include <functional>

// The message of the ImportError that f raises; empty when it raises none.
inline QString importError(const std::function<void()>& f)
{
    try {
        f();
    } catch (const tarvo::ImportError& e) {
        return e.message();
    }
    return {};
}
