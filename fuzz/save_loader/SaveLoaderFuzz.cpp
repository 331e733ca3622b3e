// Feeds arbitrary text to the save-file loader the way the game loads "SaveData.dat": onto the
// first-run profile, then mended. Whatever the text, nothing may crash, a rejected text must
// leave the profile untouched, and a loaded profile must save and load back to itself.
#include "profile/SaveData.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

SaveData firstRun;

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "save loader: %s\n", what);
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::ifstream in(DEADRISE_FIRST_RUN_SAVE, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  check(firstRun.LoadFromJson(ss.str()), "the first-run save file does not load");
  check(firstRun.weapons.size() == 6 && firstRun.powers.size() == 25, "the first-run save file is incomplete");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  SaveData loaded = firstRun;
  if (!loaded.LoadFromJson(text)) {
    check(loaded == firstRun, "a rejected text changed the profile");
    return 0;
  }
  loaded.Mend(firstRun);
  check(loaded.weapons.size() == 6 && loaded.powers.size() == 25, "arrays of the wrong length");
  check(loaded.curGun >= 1 && loaded.curGun <= 6 && loaded.curSkin >= 1 && loaded.curSkin <= 11,
        "gun or skin out of range");
  check(loaded.maxXP > 0, "maxXP not positive");

  const std::string saved = loaded.ToJson();
  SaveData again = firstRun;
  check(again.LoadFromJson(saved), "a saved profile does not load");
  again.Mend(firstRun);
  check(again == loaded, "a saved profile loads back differently");
  check(again.ToJson() == saved, "saving twice gives different text");
  return 0;
}
