// Writes the game's icons for installing: deadrise-icons OUTDIR SIZE... writes
// OUTDIR/<size>/deadrise.png for each size and OUTDIR/deadrise.svg. Runs at build time, no
// display needed.
#include "app/IconPainter.hpp"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

// Handles the sizes one after another, so a bad argument ends the run with code 2 after the
// earlier sizes have been written. from_chars has to use up the whole argument, which turns away
// "64px", and the range test keeps the size within what paint() asserts. The SVG comes last;
// testing its stream after the output also catches a file that did not open.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: deadrise-icons OUTDIR SIZE...\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    int size = 0;
    const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
    if (ec != std::errc() || end != arg.data() + arg.size() || size < 8 || size > 4096) {
      std::cerr << "deadrise-icons: not a size from 8 to 4096: " << arg << "\n";
      return 2;
    }
    const std::filesystem::path dir = out / std::to_string(size);
    std::error_code mk;
    std::filesystem::create_directories(dir, mk);
    if (!dr::PngWriter::write((dir / "deadrise.png").string(), app::icon::paint(size))) return 1;
  }
  std::ofstream svg(out / "deadrise.svg", std::ios::binary);
  svg << app::icon::svg();
  if (!svg) {
    std::cerr << "deadrise-icons: cannot write " << (out / "deadrise.svg").string() << "\n";
    return 1;
  }
  return 0;
}
