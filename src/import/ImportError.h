#pragma once

#include "db/Error.h"

namespace tarvo {

// A statement file that cannot be read or parsed. The message names the file and the line (or
// the OFX element) where reading failed; nothing is imported from such a file.
class ImportError : public Error {
    using Error::Error;
};

} // namespace tarvo
