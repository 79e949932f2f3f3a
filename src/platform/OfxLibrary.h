#pragma once

#include <QString>
#include <libofx/libofx.h>

namespace platform {

// The functions of libofx that reading an issuer's OFX file calls. On Linux the library is
// loaded when a file is first read through it, not with the program: it and the SGML parser it
// is built on cost every start several milliseconds of loading and relocating. Elsewhere it is
// linked to the program.
struct OfxLibrary {
    decltype(&libofx_get_new_context) newContext;
    decltype(&ofx_set_transaction_cb) setTransactionCallback;
    decltype(&ofx_set_statement_cb) setStatementCallback;
    decltype(&libofx_proc_file) processFile;
    decltype(&libofx_free_context) freeContext;
};

// The library's functions, loaded on the first call; null when it cannot be loaded, with the
// reason in failure.
const OfxLibrary* ofxLibrary(QString& failure);

} // namespace platform
