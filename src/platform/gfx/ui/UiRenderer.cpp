/*
 * Turns the world's UI into OpenGL draw calls. Each frame the draw builder fills one list of
 * vertices, indices and batches, which is streamed into a single vertex and index buffer and drawn
 * strictly in list order, because blending without a depth test makes that order the stacking
 * order. Within a batch, consecutive triangles that need the same shader are joined into one call.
 * The programs, atlas textures and vertex layout are made once in the constructor, so
 * construction, drawing and destruction all need the GL context current.
 */
#include "platform/gfx/ui/UiRenderer.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/GlProgram.hpp"
#include "platform/ui/GlyphAtlas.hpp"
#include "platform/ui/PictureAtlas.hpp"
#include "platform/ui/UiDrawBuilder.hpp"
#include "platform/ui/UiDrawList.hpp"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstddef>
#include <string>

namespace dr {
namespace {

// The attribute locations must match the pointers set up in the Impl constructor. aGlyph is both a
// flag and a width: up to 1 it adds no outline, and the part above 1 lowers the field value at
// which the outline ends, so 1.2 puts that edge at 0.302 while the letter's own edge stays at
// 0.502.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGlyph;
layout(location = 4) in vec4 aOutline;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out float vRimEdge;
void main() {
  vUv = aUv;
  vColor = aColor;
  vOutline = aOutline;
  vRimEdge = 0.502 - max(aGlyph - 1.0, 0.0); // the outline's edge, pushed out from the glyph's
  gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

// Built three times: with GLYPHS for text (the distance field, its derivative taken in uniform
// control flow), with SOLID for plain rectangles (the white picture: bars, panels, the hit wash,
// whose texel would only multiply by one) and with neither for pictures. A software rasteriser
// runs every branch of a shader, so one program choosing per vertex would pay for every kind's
// work on every fragment; and a full-window wash costs a texture sample per pixel for nothing.
const char* kFragmentBody = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in float vRimEdge;
uniform sampler2D uPictures;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
#ifdef GLYPHS
  // The glyph and its outline from one sample, the glyph laid over the outline as two blended
  // layers would be.
  float field = texture(uGlyphs, vUv).r;
  float w = max(fwidth(field) * 0.6, 1e-4);
  float fill = vColor.a * smoothstep(0.502 - w, 0.502 + w, field);
  float rim = vOutline.a * smoothstep(vRimEdge - w, vRimEdge + w, field) * (1.0 - fill);
  float a = fill + rim;
  vec4 c = vec4((vColor.rgb * fill + vOutline.rgb * rim) / max(a, 1e-5), a);
#elif defined(SOLID)
  vec4 c = vColor;
#else
  vec4 c = texture(uPictures, vUv) * vColor;
#endif
  // No discard for clear fragments: blending leaves the pixel as it was all the same, and a
  // software driver draws a program that never discards on a quicker path.
  fragColor = c;
}
)";

// Uploads tightly packed 8-bit pixels as R8 or RGBA8 and leaves the new texture bound on the
// active unit; the caller owns the returned name.
GLuint texture(int w, int h, GLenum format, const void* pixels, bool mipmaps) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // GL expects rows to start on 4-byte boundaries by default; a one-channel atlas whose width is
  // not a multiple of four would come out skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return t;
}

} // namespace

struct UiRenderer::Impl {
  const GlyphAtlas& glyphs = GlyphAtlas::shared();
  const PictureAtlas& pictures = PictureAtlas::shared();
  // Built from the two atlas references above, so it must stay declared after them: members are
  // initialised in declaration order.
  UiDrawBuilder builder{glyphs, pictures};
  UiDrawList list;
  GlProgram pictureProgram, glyphProgram, solidProgram;
  GLuint vao = 0, vbo = 0, ibo = 0, pictureTex = 0, glyphTex = 0;
  bool failed = false;
  int drawCalls = 0;

  Impl() {
    pictureProgram = GlProgram("ui pictures", kVertex, GlProgram::source("", kFragmentBody).c_str());
    glyphProgram = GlProgram("ui text", kVertex, GlProgram::source("#define GLYPHS\n", kFragmentBody).c_str());
    solidProgram = GlProgram("ui plain", kVertex, GlProgram::source("#define SOLID\n", kFragmentBody).c_str());
    // One unusable program turns the whole UI off. Returning here leaves the GL names at 0, which
    // the destructor skips, and draw() then does nothing.
    if (!pictureProgram.valid() || !glyphProgram.valid() || !solidProgram.valid()) {
      log::error("the UI is not drawn: its shader is unusable");
      failed = true;
      return;
    }
    // Sampler units are stored in each program, so setting them once is enough; they must agree
    // with the units draw() binds, pictures on 0 and glyphs on 1.
    for (GlProgram* p : {&pictureProgram, &glyphProgram, &solidProgram}) {
      p->use();
      p->set("uPictures", 0);
      p->set("uGlyphs", 1);
    }

    pictureTex = texture(pictures.width(), pictures.height(), GL_RGBA, pictures.pixels().data(), true);
    glyphTex = texture(glyphs.width(), glyphs.height(), GL_RED, glyphs.pixels().data(), false);

    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    // Bound before the index buffer and attributes because the vertex array records both; draw()
    // then only has to bind it again.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Reads four bytes starting at r, so the colour's channels must lie next to each other in
    // UiVertex. GL_TRUE scales 0 to 255 down to 0 to 1; the outline colour below works the same
    // way.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, glyph)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, outlineR)));
    glBindVertexArray(0);
  }

  ~Impl() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
    if (pictureTex) glDeleteTextures(1, &pictureTex);
    if (glyphTex) glDeleteTextures(1, &glyphTex);
  }

  enum class Kind { Picture, Glyph, Solid };
  // What the triangle starting at index `first` of the list samples. Solid: all its corners lie
  // on the white picture, which reads as exactly white there.
  Kind kindOf(uint32_t first) const {
    // The first corner decides for the whole triangle, so text and other shapes must not share
    // one.
    if (list.vertices[list.indices[first]].glyph > 0.5f) return Kind::Glyph;
    const Picture& white = pictures.white();
    for (uint32_t i = first; i < first + 3; ++i) {
      const Vec2 uv = list.vertices[list.indices[i]].uv;
      // The bounds are inclusive, so corners exactly on the white picture's edge still count as
      // solid; a single corner outside makes it a picture.
      if (uv.x < white.uv0.x || uv.x > white.uv1.x || uv.y < white.uv0.y || uv.y > white.uv1.y) return Kind::Picture;
    }
    return Kind::Solid;
  }

  void draw(World& world, const UiViewport& vp) {
    // Reset before the early returns, so a frame that draws nothing reports 0 calls.
    drawCalls = 0;
    if (failed || vp.width <= 0 || vp.height <= 0) return;
    UiFrame frame;
    frame.screen = {vp.width, vp.height};
    frame.view = vp.view;
    frame.hasCamera = vp.hasCamera;
    builder.build(world, frame, list);
    if (list.indices.empty()) return;

    glViewport(0, 0, vp.width, vp.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that the target's coverage adds up properly: a half-clear
    // panel over an opaque pixel gives 0.5 + 1 * 0.5 = 1, where using the colour factors for alpha
    // would give 0.75 and leave the picture partly clear.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, pictureTex);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glyphTex);
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(vao);
    // The vertex array does not keep the GL_ARRAY_BUFFER binding itself, so the upload needs it
    // set here; the index buffer came back with the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Respecifying the whole store each frame copes with any list size and lets the driver hand
    // out fresh memory rather than wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);

    // One unit is one pixel, with the origin at the bottom left and y upwards.
    const Mat4 screen =
        glm::ortho(0.0f, static_cast<float>(vp.width), 0.0f, static_cast<float>(vp.height), -1.0f, 1.0f);
    const Mat4 worldMatrix = vp.projection * vp.view;
    for (const UiBatch& b : list.batches) {
      if (b.indexCount == 0) continue;
      const Mat4& m = b.space == UiSpace::World ? worldMatrix : screen;
      // Within a batch, each run of text, plain rectangles or pictures goes with its own
      // program, in order.
      const uint32_t end = b.firstIndex + b.indexCount;
      // Steps by whole triangles, so a batch's index count must be a multiple of three. With 12
      // indices of text followed by 6 of plain rectangles, the first pass draws 0 to 11 and the
      // second 12 to 17, making two calls.
      for (uint32_t first = b.firstIndex; first < end;) {
        const Kind kind = kindOf(first);
        uint32_t last = first + 3;
        while (last < end && kindOf(last) == kind) last += 3;
        GlProgram& program = kind == Kind::Glyph ? glyphProgram : kind == Kind::Solid ? solidProgram : pictureProgram;
        program.use();
        program.set("uMatrix", m);
        // With an index buffer bound, the last argument is a byte offset rather than a pointer:
        // starting at index 12 means byte 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(last - first), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
        ++drawCalls;
        first = last;
      }
    }
    // Depth test, culling and scissor stay off after this; a pass that needs them has to enable
    // them again.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
  }
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
UiRenderer::~UiRenderer() = default;

void UiRenderer::draw(World& world, const UiViewport& viewport) { impl_->draw(world, viewport); }
int UiRenderer::lastDrawCalls() const { return impl_->drawCalls; }

} // namespace dr
