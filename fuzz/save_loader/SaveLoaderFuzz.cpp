// Feeds arbitrary text to the save-file loader the way the game loads "SaveData.dat": onto the
// first-run profile, then mended. Whatever the text, nothing may crash, a rejected text must
// leave the profile untouched, a loaded profile must be usable, and it must save and load back
// to itself.
#include "ProfileChecks.hpp"

#include <cstdint>
#include <string>

namespace {

const SaveData* firstRun = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const SaveData profile = fuzz::firstRunProfile();
  firstRun = &profile;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzz::check;
  const std::string text(reinterpret_cast<const char*>(data), size);
  SaveData loaded = *firstRun;
  std::string error;
  if (!loaded.LoadFromJson(text, &error)) {
    check(loaded == *firstRun, "a rejected text changed the profile");
    check(!error.empty() && error.size() < 200, "a rejection without a short reason");
    return 0;
  }
  loaded.Mend(*firstRun);
  fuzz::checkUsable(loaded);

  const std::string saved = loaded.ToJson();
  SaveData again = *firstRun;
  check(again.LoadFromJson(saved), "a saved profile does not load");
  again.Mend(*firstRun);
  check(again == loaded, "a saved profile loads back differently");
  check(again.ToJson() == saved, "saving twice gives different text");
  return 0;
}
