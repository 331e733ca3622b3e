#pragma once
// OffscreenTarget: where the 3D scene is drawn before it reaches the window: a colour and depth
// target at the render scale's size with the chosen multisample count, resolved and scaled up
// to the window with linear filtering (resolved straight into the window when it has the
// window's size). It is remade only when the size or sample count changes, so a quality change
// takes effect on the very next frame.
#include "platform/gfx/GlProgram.hpp"

#include <epoxy/gl.h>

namespace dr {

class OffscreenTarget {
public:
  OffscreenTarget() = default;
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // Makes the target w x h with at most `samples` (1 = none): the largest count the driver has
  // that is not above it. False when the driver refuses the target.
  bool ensure(int w, int h, int samples);
  void bind() const;
  // Resolves the samples and stretches the picture over the default framebuffer's w x h.
  void present(int windowW, int windowH);

  int width() const { return w_; }
  int height() const { return h_; }
  // The samples the target really has.
  int samples() const { return samples_; }

private:
  void release();
  bool build(int w, int h, int samples);
  static GlProgram presentProgram(bool swapRedBlue);
  // Draws `picture` over the default framebuffer's rectangle x, y, w, h with program_.
  void stretch(GLuint picture, int x, int y, int w, int h);
  // True when this driver's stretch of a BGRA picture comes out with red and blue swapped.
  bool copySwapsRedBlue();

  int w_ = 0, h_ = 0, samples_ = 0, requested_ = 0;
  GLuint drawFbo_ = 0, colorRb_ = 0, depthRb_ = 0; // colorRb_ only with samples > 1
  GLuint resolveFbo_ = 0;                          // only with samples > 1
  GLuint pictureTex_ = 0;                          // the resolved picture
  GlProgram program_;
  bool resolveIntoWindow_ = true; // false once the driver refused to resolve into the window
  GLuint emptyVao_ = 0;
};

} // namespace dr
