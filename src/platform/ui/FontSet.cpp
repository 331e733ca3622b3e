/*
 * Turns two font files into a pair of usable faces. shared() picks the folder and calls load(),
 * which tries both files before it logs, then hands the faces to the constructor, where a null
 * face is swapped for a built-in one.
 */
#include "platform/ui/FontSet.hpp"

#include "platform/core/Log.hpp"

#include <cstdlib>

namespace dr {

FontSet::FontSet(std::unique_ptr<FontFace> regular, std::unique_ptr<FontFace> bold)
    : regular_(std::move(regular)), bold_(std::move(bold)) {
  if (!regular_) regular_ = FontFace::builtin(false);
  if (!bold_) bold_ = FontFace::builtin(true);
}

std::unique_ptr<FontSet> FontSet::load(const std::string& folder) {
  std::string missing;
  auto open = [&](const char* file, bool bold) {
    const std::string path = folder + "/" + file;
    auto face = FontFace::loadFile(path);
    if (!face) {
      // Stays empty when both files load; after two failures it holds both paths, comma-separated.
      missing += (missing.empty() ? "" : ", ") + path;
      face = FontFace::builtin(bold);
    }
    return face;
  };
  auto regular = open("DejaVuSans.ttf", false);
  auto bold = open("DejaVuSans-Bold.ttf", true);
  // One message for the whole set, so a missing package is reported once.
  if (!missing.empty())
    log::error("Font files missing or unreadable: {} (install fonts-dejavu-core); texts use the built-in font",
               missing);
  return std::make_unique<FontSet>(std::move(regular), std::move(bold));
}

const FontSet& FontSet::shared() {
  static const std::unique_ptr<FontSet> fonts = [] {
    // Read on the first call only, and an empty value counts as unset.
    const char* dir = std::getenv("DEADRISE_FONT_DIR");
    return load(dir && *dir ? dir : "/usr/share/fonts/truetype/dejavu");
  }();
  return *fonts;
}

} // namespace dr
