#pragma once
// ScreenCapture: game code asks for the frame to be saved as a PNG; the front end writes the
// file once the frame is drawn (the file is the drawable size times `scale`). With no front end
// (headless) a request is dropped at the end of the next frame with a log line, since there is no
// picture to save; game code can ask hasScreen() first and not ask at all.
//
// The path is used as given (relative paths are under the working folder); the caller makes
// sure its folder exists.
#include "platform/core/WorldSystem.hpp"

#include <string>
#include <vector>

namespace dr {

class World;

struct CaptureRequest {
  std::string path;
  int scale = 1; // >= 1
  long long frame = 0;
};

class ScreenCapture : public WorldSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::ScreenCapture;
  static ScreenCapture& of(World& world);

  void captureScreenshot(std::string path, int scale = 1);
  bool hasPending() const { return !pending_.empty(); }
  // Whether a front end draws this world (it says so each frame it steps it).
  bool hasScreen() const { return hasScreen_; }
  void setHasScreen(bool on) { hasScreen_ = on; }
  // The front end takes the requests after drawing the frame.
  std::vector<CaptureRequest> takePending();

  void endOfFrame(World& world) override;

private:
  std::vector<CaptureRequest> pending_;
  bool hasScreen_ = false;
};

} // namespace dr
