#include "platform/gfx/model/ScreenCapture.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

#include <algorithm>

namespace dr {

ScreenCapture& ScreenCapture::of(World& world) { return world.systemOrAdd<ScreenCapture>(); }

void ScreenCapture::captureScreenshot(std::string path, int scale) {
  pending_.push_back({std::move(path), std::max(1, scale), -1});
}

std::vector<CaptureRequest> ScreenCapture::takePending() { return std::exchange(pending_, {}); }

void ScreenCapture::endOfFrame(World& world) {
  // A request is stamped at the end of the frame that made it; the front end draws that frame
  // and takes it. One still here a frame later had nobody to draw it.
  const long long now = world.time().frameCount;
  std::erase_if(pending_, [&](CaptureRequest& r) {
    if (r.frame < 0) {
      r.frame = now;
      return false;
    }
    log::info("no screen to capture for {}", r.path);
    return true;
  });
}

} // namespace dr
