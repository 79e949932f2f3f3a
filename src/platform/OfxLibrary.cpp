/*
 * Hands out one shared table of libofx functions, linked directly on Windows and looked up by name
 * at run time elsewhere. The table is static, so callers must not free it.
 */
#include "OfxLibrary.h"

#ifndef Q_OS_WIN
#include <QLibrary>
#include <optional>
#endif

namespace platform {

#ifdef Q_OS_WIN

const OfxLibrary* ofxLibrary(QString&)
{
    static const OfxLibrary linked{&libofx_get_new_context, &ofx_set_transaction_cb, &ofx_set_statement_cb,
                                   &libofx_proc_file, &libofx_free_context};
    return &linked;
}

#else

namespace {

// The lookup knows only the name, so the type of function must match the library's real signature.
template <typename Function>
bool resolve(QLibrary& library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

} // namespace

const OfxLibrary* ofxLibrary(QString& failure)
{
    static QString loadFailure;
    // Loaded once, by the first caller; the library then stays for the life of the process.
    static const std::optional<OfxLibrary> loaded = []() -> std::optional<OfxLibrary> {
        // Destroying this local QLibrary does not unload the library, so the resolved pointers
        // outlive the lambda.
        QLibrary library(QStringLiteral(TARVO_OFX_LIBRARY));
        OfxLibrary functions{};
        if (library.load() && resolve(library, "libofx_get_new_context", functions.newContext)
            && resolve(library, "ofx_set_transaction_cb", functions.setTransactionCallback)
            && resolve(library, "ofx_set_statement_cb", functions.setStatementCallback)
            && resolve(library, "libofx_proc_file", functions.processFile)
            && resolve(library, "libofx_free_context", functions.freeContext))
            return functions;
        loadFailure = QStringLiteral("the OFX library cannot be loaded (%1)").arg(library.errorString());
        return std::nullopt;
    }();
    // A failed load is not tried again: later calls get the same stored reason and nullptr.
    if (!loaded)
        failure = loadFailure;
    return loaded ? &*loaded : nullptr;
}

#endif

} // namespace platform
