#pragma once
// The game's icon, drawn from one table of shapes in a unit square (x right, y down): a rising
// hand on the game's blue-black with a red-orange glow behind it. paint() rasterises the shapes
// by their distance fields (anti-aliased at any size, no GL), svg() writes the same shapes as
// SVG, so the bitmap icons and the scalable one agree.
#include "platform/gfx/PngWriter.hpp"

#include <string>

namespace app::icon {

// The icon as size x size RGBA pixels (size 8 to 4096).
dr::Pixels paint(int size);
// The icon as an SVG document (512 units square).
std::string svg();

} // namespace app::icon
