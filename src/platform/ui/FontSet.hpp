#pragma once
// FontSet: the game's regular and bold faces. shared() loads DejaVuSans and DejaVuSans-Bold once
// per process (from DEADRISE_FONT_DIR when set, else the system's DejaVu folder); when a face is
// missing it logs one clear error and falls back to the built-in stroke font.
#include "platform/ui/FontFace.hpp"

#include <memory>
#include <string>

namespace dr {

class FontSet {
public:
  FontSet(std::unique_ptr<FontFace> regular, std::unique_ptr<FontFace> bold);
  // Loads both faces from `folder`; a missing one is replaced by the built-in font.
  static std::unique_ptr<FontSet> load(const std::string& folder);
  static const FontSet& shared();

  const FontFace& regular() const { return *regular_; }
  const FontFace& bold() const { return *bold_; }
  const FontFace& face(bool bold) const { return bold ? *bold_ : *regular_; }

private:
  std::unique_ptr<FontFace> regular_, bold_;
};

} // namespace dr
