/*
 * Turns a key press into a request for a numbered picture. awake settles which instance survives,
 * reads the stored count and prepares the folder; update watches the key and calls TakeScreenshot,
 * which gets its path from NextFile. The path has to be built before the count goes up, because
 * NextFile already adds one to it.
 */
#include "ui/ScreenshotUtility.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/ScreenCapture.hpp"
#include "platform/storage/AppStorage.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>

dr::WorldInstance<ScreenshotUtility> ScreenshotUtility::screenShotUtility;

namespace {
std::string lower(std::string s) {
  // The character goes in as unsigned because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
} // namespace

void ScreenshotUtility::awake() {
  // A later instance removes its whole object, not just this component.
  if (screenShotUtility && screenShotUtility.get() != this) {
    world().remove(object());
  } else {
    screenShotUtility = this;
    object().markPersistent();
    m_ImageCount = world().systemOrAdd<dr::AppStorage>().preferences().getInt(ImageCntKey, 0);
  }
  // Shots go to the data folder rather than the working folder, which is wherever the game
  // happened to be started from.
  if (const dr::DataFolder* data = world().systemOrAdd<dr::AppStorage>().folder()) {
    const std::filesystem::path dir = data->path() / kFolder;
    std::string why;
    // On failure folder_ stays empty, and TakeScreenshot then declines with a warning. A duplicate
    // instance also gets this far after asking for its removal; it is left without a folder, so it
    // cannot save a second picture.
    if (!dr::createFolders(dir, &why)) // 0700, as the data folder's own
      dr::log::error("Screenshots: cannot make the folder {}: {}", dir.string(), why);
    else if (screenShotUtility.get() == this)
      folder_ = dir;
  }
}

void ScreenshotUtility::onDestroy() {
  // A duplicate being destroyed must not clear the survivor's entry.
  if (screenShotUtility.get() == this) screenShotUtility.reset();
}

std::optional<std::filesystem::path> ScreenshotUtility::NextFile(int w, int h) const {
  if (!folder_) return std::nullopt;
  const int scale = std::max(1, m_ScaleFactor);
  // A 1920 x 1080 screen at scale 2 with a count of 4 gives "Screenshot_3840x2160_5.png".
  return *folder_ / ("Screenshot_" + std::to_string(w * scale) + "x" + std::to_string(h * scale) + "_" +
                     std::to_string(m_ImageCount + 1) + ".png");
}

void ScreenshotUtility::update() {
  if (world().input().keyDown(lower(m_ScreenshotKey))) TakeScreenshot();
}

void ScreenshotUtility::TakeScreenshot() {
  const glm::ivec2 screen = world().input().screenSize();
  const std::optional<std::filesystem::path> file = NextFile(screen.x, screen.y);
  if (!file) {
    dr::log::warn("Screenshots: no data folder to save a screenshot in");
    return;
  }
  dr::ScreenCapture& capture = dr::ScreenCapture::of(world());
  if (!capture.hasScreen()) {
    // Headless: nothing is drawn, so there is no picture; the count stays as it is.
    dr::log::warn("Screenshots: no screen is drawn, so {} is not taken", file->filename().string());
    return;
  }
  // The count goes up only after both refusals above, so a declined shot uses no number.
  m_ImageCount += 1;
  dr::PreferenceStore& prefs = world().systemOrAdd<dr::AppStorage>().preferences();
  prefs.setInt(ImageCntKey, m_ImageCount);
  prefs.flush();
  capture.captureScreenshot(file->string(), std::max(1, m_ScaleFactor));
}
