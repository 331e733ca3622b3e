#include "platform/ui/UiDrawBuilder.hpp"

#include "platform/core/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/FontSet.hpp"
#include "platform/ui/GlyphAtlas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/PictureAtlas.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/widgets/Widget.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace dr {
namespace {

// The farthest an outline reaches past a glyph's edge, in field units: the field's padding ends
// a little beyond (GlyphAtlas::kPadding pixels).
constexpr float kMaxOutlineReach = 0.42f;

// How far the focus rim's line runs in from its picture's edge, in picture pixels (PictureAtlas).
constexpr float kFocusLineInset = 12.8f;

// Maps an element's own 2D space into the draw list's space and emits its shapes.
struct Emitter {
  UiDrawList& out;
  const GlyphAtlas& glyphs;
  const PictureAtlas& pictures;
  TextLayoutCache& texts;
  glm::mat3 localToCanvas{1.0f};
  Mat4 canvasToSpace{1.0f};   // canvas units (x, y, 0) to screen pixels or world units
  std::optional<Rect> clip{}; // canvas units: what a RectMask above the element lets through

  Vec2 toCanvas(Vec2 local) const {
    const glm::vec3 c = localToCanvas * glm::vec3(local, 1);
    return {c.x, c.y};
  }
  Vec3 toSpace(Vec2 canvas) const { return Vec3(canvasToSpace * Vec4(canvas.x, canvas.y, 0, 1)); }
  Vec3 map(Vec2 local) const { return toSpace(toCanvas(local)); }

  // An axis-aligned rectangle of local space with its uv rectangle.
  void rect(Vec2 lo, Vec2 hi, Vec2 uv0, Vec2 uv1, const Color& c, float glyph = 0,
            const Color& outline = {0, 0, 0, 0}) {
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    const Vec2 q[4] = {toCanvas(lo), toCanvas({lo.x, hi.y}), toCanvas(hi), toCanvas({hi.x, lo.y})};
    const Vec2 uv[4] = {uv0, {uv0.x, uv1.y}, uv1, {uv1.x, uv0.y}};
    if (clip && !insideClip(q)) {
      clipped(q, uv, c, glyph, outline);
      return;
    }
    const Vec3 p[4] = {toSpace(q[0]), toSpace(q[1]), toSpace(q[2]), toSpace(q[3])};
    out.addQuad(p, uv, c, glyph, outline);
  }

  // A triangle of local space (fills and fans).
  void triangle(const Vec2 (&local)[3], const Vec2 (&uv)[3], const Color& c) {
    const Vec2 q[3] = {toCanvas(local[0]), toCanvas(local[1]), toCanvas(local[2])};
    if (clip && !insideClip(q)) {
      clipped(q, uv, c, 0);
      return;
    }
    const Vec3 p[3] = {toSpace(q[0]), toSpace(q[1]), toSpace(q[2])};
    out.addTriangle(p, uv, c);
  }

  template <size_t N> bool insideClip(const Vec2 (&q)[N]) const {
    for (const Vec2& p : q)
      if (p.x < clip->x || p.y < clip->y || p.x > clip->x + clip->width || p.y > clip->y + clip->height) return false;
    return true;
  }

  // The part of a convex shape (canvas points with their uvs) inside the clip, cut edge by edge
  // (Sutherland-Hodgman) and drawn as a fan.
  template <size_t N>
  void clipped(const Vec2 (&q)[N], const Vec2 (&uv)[N], const Color& c, float glyph,
               const Color& outline = {0, 0, 0, 0}) {
    Vec2 boxLo = q[0], boxHi = q[0];
    for (const Vec2& p : q) {
      boxLo = glm::min(boxLo, p);
      boxHi = glm::max(boxHi, p);
    }
    if (boxHi.x <= clip->x || boxHi.y <= clip->y || boxLo.x >= clip->x + clip->width ||
        boxLo.y >= clip->y + clip->height)
      return; // wholly outside: the usual case for the rows of a long list
    struct Corner {
      Vec2 p, uv;
    };
    std::vector<Corner> poly, next;
    for (size_t i = 0; i < N; ++i) poly.push_back({q[i], uv[i]});
    const Vec2 lo = clip->min(), hi = clip->max();
    // Each edge keeps the side where `inside` >= 0: x - lo.x, hi.x - x, y - lo.y, hi.y - y.
    for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
      auto inside = [&](Vec2 p) {
        switch (edge) {
        case 0:
          return p.x - lo.x;
        case 1:
          return hi.x - p.x;
        case 2:
          return p.y - lo.y;
        default:
          return hi.y - p.y;
        }
      };
      next.clear();
      for (size_t i = 0; i < poly.size(); ++i) {
        const Corner& a = poly[i];
        const Corner& b = poly[(i + 1) % poly.size()];
        const float da = inside(a.p), db = inside(b.p);
        if (da >= 0) next.push_back(a);
        if ((da >= 0) != (db >= 0)) {
          const float t = da / (da - db);
          next.push_back({a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t});
        }
      }
      std::swap(poly, next);
    }
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
      const Vec3 p[3] = {toSpace(poly[0].p), toSpace(poly[i].p), toSpace(poly[i + 1].p)};
      const Vec2 t[3] = {poly[0].uv, poly[i].uv, poly[i + 1].uv};
      out.addTriangle(p, t, c, glyph, outline);
    }
  }

  void image(const Image& img, const Rect& r) {
    const Picture* pic = img.sprite.empty() ? nullptr : pictures.find(img.sprite);
    if (!pic) pic = &pictures.white();
    Vec2 lo = r.min(), hi = r.max();
    if (img.preserveAspect && img.type != ImageType::Sliced && pic->size.x > 0 && pic->size.y > 0) {
      // Fit the picture's aspect inside the rect, centred.
      const float aspect = pic->size.x / pic->size.y;
      Vec2 size = r.size();
      if (size.x / std::max(size.y, 1e-6f) > aspect)
        size.x = size.y * aspect;
      else
        size.y = size.x / aspect;
      lo = r.center() - size * 0.5f;
      hi = lo + size;
    }
    switch (img.type) {
    case ImageType::Simple:
      rect(lo, hi, pic->uv0, pic->uv1, img.color);
      break;
    case ImageType::Sliced:
      sliced(*pic, lo, hi, img.color);
      break;
    case ImageType::Filled:
      filled(img, *pic, lo, hi);
      break;
    }
  }

  void sliced(const Picture& pic, Vec2 lo, Vec2 hi, const Color& c) {
    Vec4 b = pic.border; // left, bottom, right, top in picture pixels = canvas units
    const Vec2 size = hi - lo;
    // Borders wider than the rect shrink together so the corners still meet, by one factor for
    // both axes so that round corners stay round (a thin bar gets round ends, not flat ovals).
    const float fx = b.x + b.z > size.x && b.x + b.z > 0 ? size.x / (b.x + b.z) : 1;
    const float fy = b.y + b.w > size.y && b.y + b.w > 0 ? size.y / (b.y + b.w) : 1;
    const float sx = std::min(fx, fy), sy = sx;
    const float xs[4] = {lo.x, lo.x + b.x * sx, hi.x - b.z * sx, hi.x};
    const float ys[4] = {lo.y, lo.y + b.y * sy, hi.y - b.w * sy, hi.y};
    const Vec2 uvSize = pic.uv1 - pic.uv0;
    const float us[4] = {pic.uv0.x, pic.uv0.x + uvSize.x * b.x / pic.size.x, pic.uv1.x - uvSize.x * b.z / pic.size.x,
                         pic.uv1.x};
    const float vs[4] = {pic.uv0.y, pic.uv0.y + uvSize.y * b.y / pic.size.y, pic.uv1.y - uvSize.y * b.w / pic.size.y,
                         pic.uv1.y};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        rect({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
  }

  void filled(const Image& img, const Picture& pic, Vec2 lo, Vec2 hi) {
    const float f = clamp01(img.fillAmount);
    if (f <= 0) return;
    const Vec2 size = hi - lo, uvSize = pic.uv1 - pic.uv0;
    auto uvAt = [&](Vec2 p) { return pic.uv0 + (p - lo) / size * uvSize; };
    if (img.fillMethod == FillMethod::Horizontal || img.fillMethod == FillMethod::Vertical) {
      const int axis = img.fillMethod == FillMethod::Horizontal ? 0 : 1;
      Vec2 a = lo, b = hi;
      if (img.fillOrigin == 1)
        a[axis] = hi[axis] - size[axis] * f;
      else
        b[axis] = lo[axis] + size[axis] * f;
      // A picture with a nine-slice border (a rounded bar) keeps its ends round as it fills.
      if (pic.border.x + pic.border.y + pic.border.z + pic.border.w > 0)
        sliced(pic, a, b, img.color);
      else
        rect(a, b, uvAt(a), uvAt(b), img.color);
      return;
    }
    radial(img, lo, hi, f, uvAt);
  }

  template <class UvAt> void radial(const Image& img, Vec2 lo, Vec2 hi, float f, UvAt uvAt) {
    // The wedge is cut in the rect's unit square, so a full turn passes each corner at 45 degrees.
    const Vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    static const float originAngle[4] = {-90, 0, 90, 180}; // bottom, right, top, left
    const float start = originAngle[std::clamp(img.fillOrigin, 0, 3)];
    const float sweep = 360 * f * (img.fillClockwise ? -1 : 1);
    auto edgePoint = [&](float degrees) {
      const float a = glm::radians(degrees);
      Vec2 d{std::cos(a), std::sin(a)};
      d /= std::max(std::abs(d.x), std::abs(d.y)); // onto the square's boundary
      return centre + d * half;
    };
    std::vector<float> angles{start};
    // Every corner strictly inside the sweep, in sweep order.
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    float corner = 45 + 90 * std::floor((start - 45) / 90);
    if (dir > 0) corner += 90;
    for (int k = 0; k < 5; ++k, corner += 90 * dir) {
      const float along = (corner - start) * dir;
      if (along <= 0) continue;
      if (along >= std::abs(sweep)) break;
      angles.push_back(corner);
    }
    angles.push_back(start + sweep);
    const Vec2 cuv = uvAt(centre);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
      const Vec2 a = edgePoint(angles[i]), b = edgePoint(angles[i + 1]);
      const Vec2 p[3] = {centre, a, b};
      const Vec2 uv[3] = {cuv, uvAt(a), uvAt(b)};
      triangle(p, uv, img.color);
    }
  }

  void text(const TextLayoutResult& layout, Vec2 origin, const Outline* outline) {
    const float size = layout.fontSize;
    // The outline comes from the same sample of the distance field as the glyph, its edge pushed
    // out by the outline's distance: each glyph is one quad, outlined or not, with an even rim
    // all round.
    float reach = 0;
    Color rim{0, 0, 0, 0};
    if (outline && outline->enabled() && outline->effectColor.a > 0 && size > 0) {
      const float distance = std::max(std::abs(outline->effectDistance.x), std::abs(outline->effectDistance.y));
      reach =
          std::min(kMaxOutlineReach, distance / size * GlyphAtlas::kPixelsPerEm * GlyphAtlas::kPixelDistScale / 255.0f);
      rim = outline->effectColor;
    }
    for (const LaidGlyph& g : layout.glyphs) {
      const GlyphAtlasEntry* e = glyphs.find(g.codepoint, g.bold);
      if (!e) continue;
      Color o = rim;
      if (outline && outline->useGraphicAlpha) o.a *= g.color.a;
      const Vec2 pen = origin + g.pen;
      rect(pen + Vec2(e->x0, e->y0) * size, pen + Vec2(e->x1, e->y1) * size, e->uv0, e->uv1, g.color, 1 + reach, o);
    }
  }
};

// The picture a widget part shows for an attachment frame: its image names the picture, or lists
// one per frame separated by '|' (frames past the end show the last one).
std::string_view framePicture(std::string_view image, int frame) {
  for (int i = 0; i < frame; ++i) {
    const size_t bar = image.find('|');
    if (bar == std::string_view::npos) break;
    image.remove_prefix(bar + 1);
  }
  return image.substr(0, image.find('|'));
}

bool hasBorder(const Picture& p) { return p.border.x + p.border.y + p.border.z + p.border.w > 0; }

void emitWidget(Emitter& em, const Widget& widget) {
  const WidgetData* data = widget.data();
  if (!data) return;
  const std::vector<WidgetPartState>& posed = widget.parts();
  const glm::mat3 base = em.localToCanvas;
  const size_t n = std::min(posed.size(), data->parts.size());
  for (size_t i = 0; i < n; ++i) {
    const WidgetPart& part = data->parts[i];
    const WidgetPartState& st = posed[i];
    if (st.color.a <= 0) continue;
    // Each part sits at its posed position about the element's pivot, turned and scaled there.
    const float r = glm::radians(st.rotation), c = std::cos(r), s = std::sin(r);
    glm::mat3 local(1.0f);
    local[0] = {c * st.scale.x, s * st.scale.x, 0};
    local[1] = {-s * st.scale.y, c * st.scale.y, 0};
    local[2] = {st.position.x, st.position.y, 1};
    em.localToCanvas = base * local;
    const Vec2 lo = -part.size * 0.5f, hi = part.size * 0.5f;
    switch (part.kind) {
    case WidgetPartKind::Picture: {
      if (st.attachment < 0) break;
      const Picture* pic = em.pictures.find(framePicture(part.image, st.attachment));
      if (!pic) pic = &em.pictures.white();
      if (hasBorder(*pic))
        em.sliced(*pic, lo, hi, st.color); // frames and panels keep their corners at any size
      else
        em.rect(lo, hi, pic->uv0, pic->uv1, st.color);
      break;
    }
    case WidgetPartKind::Gauge: {
      // Gauges fill from the left by their posed fraction.
      const Picture* pic = em.pictures.find(framePicture(part.image, std::max(0, st.attachment)));
      if (!pic) pic = &em.pictures.white();
      const float f = clamp01(st.fill);
      if (f <= 0) break;
      const Vec2 top{lo.x + (hi.x - lo.x) * f, hi.y};
      if (hasBorder(*pic)) {
        em.sliced(*pic, lo, top, st.color); // a rounded bar stays rounded at its moving end
      } else {
        const Vec2 uvTop{pic->uv0.x + (pic->uv1.x - pic->uv0.x) * f, pic->uv1.y};
        em.rect(lo, top, pic->uv0, uvTop, st.color);
      }
      break;
    }
    case WidgetPartKind::Text: {
      if (part.text.empty()) break;
      TextLayoutSettings ts;
      ts.size = part.size;
      ts.fontSize = part.size.y * 0.7f;
      ts.alignment = TextAnchor::MiddleCenter;
      ts.wrap = false;
      ts.color = st.color;
      ts.bold = true;
      em.text(TextLayout::layout(part.text, ts, em.glyphs.fonts()), lo, nullptr);
      break;
    }
    }
  }
  em.localToCanvas = base;
}

void emitElement(Emitter& em, const UiElement& e) {
  const SceneObject& o = *e.object;
  // An object without a RectTransform of its own draws in its nearest laid-out ancestor's rect.
  const RectTransform* rt = e.rect;
  if (!rt) return;
  em.localToCanvas = rt->localToCanvas();
  const Rect& r = rt->rect();
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (const auto* img = dynamic_cast<const Image*>(c.get())) {
      if (img->color.a > 0) em.image(*img, r);
    } else if (const auto* txt = dynamic_cast<const Text*>(c.get())) {
      if (txt->text.empty() || txt->fontSize <= 0) continue;
      const uint64_t key = (static_cast<uint64_t>(txt->handleIndex()) << 32) | txt->handleGeneration();
      // The padding is kept clear on each side: the text lays out in what is left.
      const Vec2 pad = glm::max(txt->padding, Vec2(0));
      const TextLayoutResult& layout = em.texts.layout(
          key, txt->text, TextLayout::settingsFor(*txt, glm::max(r.size() - 2.0f * pad, Vec2(0))), em.glyphs.fonts());
      em.text(layout, r.min() + pad, o.getComponent<Outline>());
    } else if (const auto* wid = dynamic_cast<const Widget*>(c.get())) {
      emitWidget(em, *wid);
    }
  }
}

// Where the focused element was drawn: the rim goes round it once its canvas is done, so that
// nothing of the same canvas covers the rim, clipped as the element was.
struct FocusMark {
  glm::mat3 localToCanvas{1.0f};
  Rect rect;
  std::optional<Rect> clip;
};

void emitFocus(Emitter& em, const FocusMark& mark, const FocusLook& look, double seconds) {
  const Picture* pic = em.pictures.find("focusGlow");
  if (!pic) return;
  // One slow breath: the rim dims a little and stands out a few units more, then comes back.
  const float period = std::max(look.period, 1e-3f);
  const float wave = 0.5f - 0.5f * static_cast<float>(std::cos(seconds / period * 2 * 3.14159265358979));
  Color c = look.color;
  c.a *= 1 - std::clamp(look.breath, 0.0f, 1.0f) * wave;
  const float out = std::max(look.margin, 0.0f) + 3 * wave + kFocusLineInset;
  em.localToCanvas = mark.localToCanvas;
  em.clip = mark.clip;
  em.sliced(*pic, mark.rect.min() - Vec2(out), mark.rect.max() + Vec2(out), c);
  em.clip.reset();
}

void emitCanvas(Emitter& em, const UiCanvasLayout& c, const SceneObject* focused = nullptr,
                const UiSystem* ui = nullptr, double seconds = 0) {
  std::optional<FocusMark> mark;
  // Elements come parents first with their depth, so the masks above an element are the stack's
  // entries of smaller depth; each entry holds the overlap of every mask up to it.
  struct Mask {
    int depth;
    Rect clip;
  };
  std::vector<Mask> masks;
  for (const UiElement& e : c.elements) {
    while (!masks.empty() && masks.back().depth >= e.depth) masks.pop_back();
    em.clip = masks.empty() ? std::nullopt : std::optional<Rect>(masks.back().clip);
    if (em.clip && em.clip->width <= 0) continue; // a mask with nothing left shows nothing
    emitElement(em, e);
    if (e.object == focused && e.rect) mark = FocusMark{e.rect->localToCanvas(), e.rect->rect(), em.clip};
    if (const RectMask* m = e.object->getComponent<RectMask>(); m && m->enabled()) {
      const Rect own = m->canvasClip();
      masks.push_back({e.depth, em.clip ? intersect(*em.clip, own) : own});
    }
  }
  em.clip.reset();
  if (mark && ui) emitFocus(em, *mark, ui->focusLook, seconds);
}

} // namespace

void UiDrawBuilder::build(World& world, const UiFrame& frame, UiDrawList& out) const {
  out.clear();
  const std::vector<UiCanvasLayout> canvases = UiLayout::update(world, frame.screen);
  Emitter em{out, glyphs_, pictures_, texts_};

  // World canvases, farthest first, so that nearer bars and texts cover farther ones.
  if (frame.hasCamera) {
    const Mat4 camToWorld = glm::inverse(frame.view);
    const Vec3 camPos(camToWorld[3]);
    const Vec3 right = glm::normalize(Vec3(frame.view[0][0], frame.view[1][0], frame.view[2][0]));
    const Vec3 up = glm::normalize(Vec3(frame.view[0][1], frame.view[1][1], frame.view[2][1]));
    struct Item {
      const UiCanvasLayout* layout;
      float distance;
    };
    std::vector<Item> items;
    for (const UiCanvasLayout& c : canvases)
      if (c.canvas->renderMode == CanvasRenderMode::WorldSpace)
        items.push_back({&c, glm::length(c.canvas->transform().position() - camPos)});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
    out.setSpace(UiSpace::World);
    for (const Item& it : items) {
      const Transform& t = it.layout->canvas->transform();
      if (it.layout->canvas->faceCamera) {
        const Vec3 s = t.lossyScale();
        Mat4 m(1.0f);
        m[0] = Vec4(right * s.x, 0);
        m[1] = Vec4(up * s.y, 0);
        m[2] = Vec4(glm::cross(right, up) * s.z, 0);
        m[3] = Vec4(t.position(), 1);
        em.canvasToSpace = m;
      } else {
        em.canvasToSpace = t.localToWorld();
      }
      emitCanvas(em, *it.layout);
    }
  }

  // The focus rim is drawn with the screen canvases (never on world ones: the pointer does not
  // reach them, so they hold no focus).
  const UiSystem* ui = world.system<UiSystem>();
  const PointerTarget* focus = ui && ui->focusShown() ? ui->focused() : nullptr;
  const SceneObject* focused = focus ? &focus->object() : nullptr;
  out.setSpace(UiSpace::Screen);
  for (const UiCanvasLayout& c : canvases) {
    if (c.canvas->renderMode != CanvasRenderMode::ScreenOverlay) continue;
    em.canvasToSpace = glm::scale(Mat4(1.0f), Vec3(c.scaleFactor, c.scaleFactor, 1));
    emitCanvas(em, c, focused, ui, world.time().unscaledTime);
  }

  texts_.endFrame();

  // Immediate-mode labels last, on top of everything, in screen pixels.
  if (ui) {
    em.localToCanvas = glm::mat3(1.0f);
    em.canvasToSpace = Mat4(1.0f);
    for (const GuiLabel& l : ui->labels(world.time().frameCount)) {
      TextLayoutSettings s;
      s.size = {l.rect.width, l.rect.height};
      s.fontSize = l.style.fontSize;
      s.alignment = l.style.alignment;
      s.wrap = l.style.wordWrap;
      s.richText = l.style.richText;
      s.color = l.style.color;
      s.bold = l.style.fontStyle == FontStyle::Bold;
      // Label rects count y down from the top; the draw list counts up from the bottom.
      const Vec2 origin{l.rect.x, static_cast<float>(frame.screen.y) - l.rect.y - l.rect.height};
      em.text(TextLayout::layout(l.text, s, glyphs_.fonts()), origin, nullptr);
    }
  }
}

} // namespace dr
