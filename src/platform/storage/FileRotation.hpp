#pragma once
// Rotation of a log-like file that only grows: when it would pass its limit, "name.ext" becomes
// "name.1.ext", the older copies move up one number, and the oldest beyond `keep` goes. The game's
// log and the analytics log rotate this way (deadrise.log, deadrise.1.log, ...).
#include <cstddef>
#include <filesystem>

namespace dr {

// "analytics.3.log" for ("analytics.log", 3); "name.3" for a name without an extension.
std::filesystem::path rotatedName(const std::filesystem::path& path, size_t n);
// Rotates `path` when appending `adding` more bytes would take it past `limit` bytes (a file
// already empty never rotates). True when it rotated.
bool rotateIfFull(const std::filesystem::path& path, size_t adding, size_t limit, size_t keep);

} // namespace dr
