#pragma once

#include "Case.h"

namespace tarvo::bench {

// The floor (reading the bytes, parsing them with pugixml, writing them to a new file with
// fsync and rename), the sync of the folder after such a rename, and the program's own open and
// save of the same file.
void registerFileBenchmarks(const Case& c);

} // namespace tarvo::bench
