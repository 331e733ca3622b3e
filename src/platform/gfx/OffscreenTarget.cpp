#include "platform/gfx/OffscreenTarget.hpp"

#include "platform/core/Log.hpp"

#include <algorithm>

namespace dr {

OffscreenTarget::~OffscreenTarget() { release(); }

void OffscreenTarget::release() {
  if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
  if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
  GLuint rbs[] = {colorRb_, depthRb_, resolveRb_};
  for (GLuint rb : rbs)
    if (rb) glDeleteRenderbuffers(1, &rb);
  drawFbo_ = colorRb_ = depthRb_ = resolveFbo_ = resolveRb_ = 0;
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
  glGenRenderbuffers(1, &colorRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
  GLint got = 1;
  if (s > 1) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &got);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
  glGenRenderbuffers(1, &depthRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  if (s > 1)
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT32F, w, h);
  else
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  if (ok && s > 1) {
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glGenRenderbuffers(1, &resolveRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRb_);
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

void OffscreenTarget::present(int windowW, int windowH) const {
  GLuint src = drawFbo_;
  if (resolveFbo_) {
    // A multisampled target resolves at its own size first; only then may it be stretched.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    src = resolveFbo_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, src);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const bool same = w_ == windowW && h_ == windowH;
  glBlitFramebuffer(0, 0, w_, h_, 0, 0, windowW, windowH, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowW, windowH);
}

} // namespace dr
