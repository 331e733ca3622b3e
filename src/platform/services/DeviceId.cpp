#include "platform/services/DeviceId.hpp"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace dr {

std::string deviceUniqueIdentifier() {
  std::string seed;
  for (const char* p : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(p);
    if (in && std::getline(in, seed) && !seed.empty()) break;
  }
  if (seed.empty()) {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0) seed = host;
  }
  // FNV-1a, 64 bits, salted so the value differs from other programs' hashes of the same id.
  uint64_t h = 1469598103934665603ull;
  for (char c : "deadrise:" + seed) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

} // namespace dr
