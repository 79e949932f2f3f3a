#pragma once

#include "Node.h"

namespace tarvo {

inline constexpr const char* sampleUserName = "Mrs A Citizen";

// Removes the first user named exactly "Mrs A Citizen" and puts a fresh copy of the sample
// account in front of all users.
void rebuildSampleAccount(Node userTable);

} // namespace tarvo
