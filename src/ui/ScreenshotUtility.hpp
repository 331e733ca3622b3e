#pragma once
// ScreenshotUtility: saves a numbered screenshot when its key goes down. One instance lives for
// the whole program run (its object survives scene loads; a later one removes itself). The
// number of the last shot is kept in the preference store as "IMAGE_CNT", so numbers go on across
// runs. Files go to "Screenshots" in the game's data folder, named
// "Screenshot_<width>x<height>_<number>.png" after the captured size.
//
// Hooks: awake (the single instance, the counter, the folder), update (the key).
// Reads the world's input and screen size; writes the preference store and asks the front end
// for a capture (ScreenCapture), which it writes once the frame is drawn.
#include "platform/core/Component.hpp"
#include "platform/core/WorldLocal.hpp"

#include <filesystem>
#include <optional>
#include <string>

class ScreenshotUtility : public dr::Component {
public:
  static constexpr const char* ImageCntKey = "IMAGE_CNT";
  static constexpr const char* kFolder = "Screenshots";

  static dr::WorldInstance<ScreenshotUtility> screenShotUtility; // the instance that survives loads

  std::string m_ScreenshotKey = "s"; // preset: the key that takes a shot, compared in lower case
  // The key the game's scenes give it: F12, since S walks down when the keyboard steers.
  static constexpr const char* kGameKey = "f12";
  int m_ScaleFactor = 1; // preset: the file is the screen size times this, >= 1

  int imageCount() const { return m_ImageCount; }
  // The file the next shot would be written to for a screen of w x h pixels (none without a
  // data folder).
  std::optional<std::filesystem::path> NextFile(int w, int h) const;
  // Counts, stores and asks for one shot of the current screen.
  void TakeScreenshot();

protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

private:
  int m_ImageCount = 0;                         // number of the last shot, from the preference store
  std::optional<std::filesystem::path> folder_; // <data folder>/Screenshots, when there is a data folder
};
