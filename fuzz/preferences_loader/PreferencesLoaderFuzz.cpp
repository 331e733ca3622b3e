// Feeds arbitrary text to the desktop build's preference store the way the game starts with a
// "preferences.json", then reads the profile from the store onto the first-run profile and mends
// it. Whatever the text, nothing may crash; a damaged text leaves the store empty with a short
// reason; a loaded profile must be usable; the store must write back text it reads as itself; and
// the profile written through the store must read back to itself.
#include "ProfileChecks.hpp"
#include "platform/storage/PreferenceStore.hpp"
#include "profile/ProfilePrefs.hpp"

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
  dr::PreferenceStore store;
  std::string error;
  if (!store.fromText(text, &error)) {
    check(store.size() == 0, "a damaged file left values in the store");
    check(!error.empty() && error.size() < 200, "a damaged file without a short reason");
    return 0;
  }
  const std::string written = store.toText();
  dr::PreferenceStore reread;
  check(reread.fromText(written), "the store's own text does not read");
  check(reread.toText() == written, "the store's text changes when read and written again");

  SaveData loaded = *firstRun;
  ProfilePrefs::Read(loaded, store);
  loaded.Mend(*firstRun);
  fuzz::checkUsable(loaded);

  dr::PreferenceStore saved;
  ProfilePrefs::Write(loaded, saved);
  dr::PreferenceStore back;
  check(back.fromText(saved.toText()), "a saved profile does not read");
  SaveData again = *firstRun;
  ProfilePrefs::Read(again, back);
  again.Mend(*firstRun);
  check(again == loaded, "a saved profile reads back differently");
  return 0;
}
