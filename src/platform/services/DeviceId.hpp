#pragma once
// A stable, anonymous identifier of this machine: a hash of the system's machine id (or of the
// host name when there is none), as 16 hex digits. The raw machine id never leaves this function.
#include <string>

namespace dr {

std::string deviceUniqueIdentifier();

} // namespace dr
