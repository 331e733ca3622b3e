#include "platform/gfx/OffscreenTarget.hpp"

#include "platform/core/Log.hpp"
#include "platform/gfx/ShaderSources.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace dr {

namespace {

GLuint colorTexture(int w, int h) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // Unsized, with BGRA named as the layout, so that the driver keeps the texels in the window's
  // own order: a software driver then stretches the picture over the window with its copying
  // path instead of running the shader per pixel (a sized RGBA8 gets the RGBA order).
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

} // namespace

OffscreenTarget::~OffscreenTarget() {
  release();
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void OffscreenTarget::release() {
  if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
  if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
  GLuint rbs[] = {colorRb_, depthRb_};
  for (GLuint rb : rbs)
    if (rb) glDeleteRenderbuffers(1, &rb);
  if (pictureTex_) glDeleteTextures(1, &pictureTex_);
  drawFbo_ = colorRb_ = depthRb_ = resolveFbo_ = pictureTex_ = 0;
  w_ = h_ = samples_ = requested_ = 0;
}

bool OffscreenTarget::ensure(int w, int h, int samples) {
  if (w == w_ && h == h_ && samples == requested_ && drawFbo_) return true;
  release();
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A driver may round a sample count up to one it has (a software rasteriser offers 4 but
  // not 2). A quality level must never cost more than it asks, so step down instead: 4, 2, 1.
  int s = samples > maxSamples ? maxSamples : samples;
  bool ok = build(w, h, s);
  while (ok && samples_ > samples && s > 1) {
    release();
    s /= 2;
    ok = build(w, h, s);
  }
  if (!ok) {
    log::error("the off-screen target {}x{} with {} samples is not supported", w, h, s);
    release();
    return false;
  }
  requested_ = samples;
  return true;
}

bool OffscreenTarget::build(int w, int h, int s) {
  glGenFramebuffers(1, &drawFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  GLint got = 1;
  if (s > 1) {
    glGenRenderbuffers(1, &colorRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &got);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
  } else {
    // Drawn straight into the texture that present() stretches over the window.
    pictureTex_ = colorTexture(w, h);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureTex_, 0);
  }
  glGenRenderbuffers(1, &depthRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  if (s > 1)
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT32F, w, h);
  else
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  if (ok && s > 1) {
    // The samples resolve into the picture texture.
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    pictureTex_ = colorTexture(w, h);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureTex_, 0);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  w_ = w, h_ = h, samples_ = std::max(1, static_cast<int>(got));
  return ok;
}

void OffscreenTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glViewport(0, 0, w_, h_);
}

void OffscreenTarget::present(int windowW, int windowH) {
  if (resolveFbo_ && w_ == windowW && h_ == windowH && resolveIntoWindow_) {
    // Drawn at the window's size: the samples resolve straight into the window, with no copy
    // after. A driver that refuses (its window's format differs from the target's) says so
    // once, and the picture texture takes the resolve from then on.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (glGetError() == GL_NO_ERROR) return;
    resolveIntoWindow_ = false;
  }
  if (resolveFbo_) {
    // A multisampled target resolves at its own size first; only then may it be stretched.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  // Stretched by drawing it, not by a framebuffer blit: a software driver finishes the whole
  // scene on the calling thread's time before a blit, but queues a draw like any other. Two
  // triangles that make the window's rectangle, which such a driver fills as one rectangle.
  if (!program_.valid()) {
    glGenVertexArrays(1, &emptyVao_);
    program_ = presentProgram(false);
    if (copySwapsRedBlue()) program_ = presentProgram(true);
  }
  stretch(pictureTex_, 0, 0, windowW, windowH);
  // The stretch goes to the driver on its own, before the UI: a software driver takes its
  // copying path only for a part of the window that nothing else is drawn over in the same
  // batch, and it must take it everywhere or nowhere (see copySwapsRedBlue).
  glFlush();
}

GlProgram OffscreenTarget::presentProgram(bool swapRedBlue) {
  const std::string fragment =
      GlProgram::source(swapRedBlue ? "#define SWAP_RED_BLUE\n" : "", shaders::kPresentFragment);
  return GlProgram("present", shaders::kWindowQuadVertex, fragment.c_str());
}

void OffscreenTarget::stretch(GLuint picture, int x, int y, int w, int h) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(x, y, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  program_.use();
  program_.set("uPicture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
}

bool OffscreenTarget::copySwapsRedBlue() {
  // Mesa's software rasteriser (22.x) swaps red and blue on its copying path from a BGRA
  // picture to the window, while other drivers copy faithfully. Which one this is shows by
  // stretching a small red picture into the window's corner and reading a pixel back, once;
  // the frame drawn next covers the corner.
  constexpr int kSize = 16;
  const GLuint probe = colorTexture(kSize, kSize);
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, probe, 0);
  bool swapped = false;
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    glViewport(0, 0, kSize, kSize);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    stretch(probe, 0, 0, 2 * kSize, 2 * kSize);
    uint8_t px[4] = {0, 0, 0, 0};
    glReadPixels(kSize, kSize, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // Only a plainly blue pixel means a swap: a pixel the window does not own (covered, not
    // shown yet) reads back as anything, and then the faithful copy is the safer guess.
    swapped = px[2] >= 192 && px[0] <= 64 && px[1] <= 64;
    if (!swapped && !(px[0] >= 192 && px[1] <= 64 && px[2] <= 64))
      log::warn("the present's colour probe read ({}, {}, {}); the picture is copied as it is", px[0], px[1], px[2]);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  glDeleteTextures(1, &probe);
  if (swapped) log::info("the driver swaps red and blue when it copies the picture; the present swaps them back");
  return swapped;
}

} // namespace dr
