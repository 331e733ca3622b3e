#include "platform/ui/PictureAtlas.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace dr {
namespace {

// Shapes are signed distance functions over a cell with coordinates in [-1, 1], y up; negative
// inside. A picture is a stack of layers, each a shape in one colour, painted in order.
using Sdf = std::function<float(Vec2)>;

struct Layer {
  Sdf shape;
  Color color{1, 1, 1, 1};
};

float circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
float box(Vec2 p, Vec2 c, Vec2 half, float round = 0) {
  const Vec2 d = glm::abs(p - c) - half + Vec2(round);
  return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f) - round;
}
float segment(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}
// Exact distance to any simple polygon, either winding (even-odd test for the sign).
float polygon(Vec2 p, std::initializer_list<Vec2> pts) {
  const std::vector<Vec2> v(pts);
  float d = glm::dot(p - v[0], p - v[0]);
  float sign = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}
Vec2 rotate(Vec2 p, float degrees) {
  const float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}
float unite(float a, float b) { return std::min(a, b); }
float cut(float a, float b) { return std::max(a, -b); }
float meet(float a, float b) { return std::max(a, b); }

float star(Vec2 p, float outer, float inner) {
  std::vector<Vec2> pts;
  for (int k = 0; k < 10; ++k) {
    const float a = glm::radians(90.0f + 36.0f * k), r = k % 2 ? inner : outer;
    pts.push_back(r * Vec2(std::cos(a), std::sin(a)));
  }
  return polygon(p, {pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6], pts[7], pts[8], pts[9]});
}

struct Recipe {
  std::string name;
  int size;    // cell size in pixels
  Vec4 border; // nine-slice border, pixels
  std::vector<Layer> layers;
};

const Color kGold{1.0f, 0.80f, 0.20f, 1}, kGoldDark{0.85f, 0.55f, 0.08f, 1};
const Color kGem{0.95f, 0.25f, 0.95f, 1}, kGemLight{1.0f, 0.65f, 1.0f, 1}, kGemDark{0.65f, 0.1f, 0.75f, 1};
const Color kRed{0.92f, 0.16f, 0.22f, 1}, kRedLight{1.0f, 0.55f, 0.55f, 1};

std::vector<Recipe> recipes() {
  std::vector<Recipe> s;
  s.push_back({"white", 8, {}, {{[](Vec2) { return -1.0f; }}}});
  s.push_back({"circle", 128, {}, {{[](Vec2 p) { return circle(p, {0, 0}, 0.96f); }}}});
  s.push_back({"ring", 128, {}, {{[](Vec2 p) { return std::abs(circle(p, {0, 0}, 0.85f)) - 0.11f; }}}});
  s.push_back({"roundedRect", 64, {24, 24, 24, 24}, {{[](Vec2 p) { return box(p, {0, 0}, {0.97f, 0.97f}, 0.6f); }}}});
  s.push_back({"roundedFrame", 64, {24, 24, 24, 24}, {{[](Vec2 p) {
                 return std::abs(box(p, {0, 0}, {0.9f, 0.9f}, 0.55f)) - 0.07f;
               }}}});
  s.push_back({"bar", 64, {31, 31, 31, 31}, {{[](Vec2 p) { return box(p, {0, 0}, {0.97f, 0.97f}, 0.97f); }}}});
  s.push_back({"coin",
               128,
               {},
               {{[](Vec2 p) {
                   return circle(p, {0, 0}, 0.95f);
                 },
                 kGoldDark},
                {[](Vec2 p) {
                   return circle(p, {0, 0}, 0.78f);
                 },
                 kGold},
                {[](Vec2 p) {
                   return box(p, {0, 0}, {0.13f, 0.45f}, 0.1f);
                 },
                 kGoldDark}}});
  s.push_back({"gem",
               128,
               {},
               {{[](Vec2 p) {
                   return polygon(p, {{-0.9f, 0.3f}, {-0.5f, 0.75f}, {0.5f, 0.75f}, {0.9f, 0.3f}, {0, -0.92f}});
                 },
                 kGem},
                {[](Vec2 p) {
                   return polygon(p, {{-0.5f, 0.75f}, {-0.25f, 0.3f}, {0.25f, 0.3f}, {0.5f, 0.75f}});
                 },
                 kGemLight},
                {[](Vec2 p) {
                   return polygon(p, {{0.25f, 0.3f}, {0.9f, 0.3f}, {0, -0.92f}});
                 },
                 kGemDark}}});
  s.push_back({"heart",
               128,
               {},
               {{[](Vec2 p) {
                   const float lobes = unite(circle(p, {-0.42f, 0.3f}, 0.5f), circle(p, {0.42f, 0.3f}, 0.5f));
                   return unite(lobes, polygon(p, {{-0.88f, 0.15f}, {0, -0.9f}, {0.88f, 0.15f}, {0, 0.4f}}));
                 },
                 kRed},
                {[](Vec2 p) {
                   return circle(p, {-0.45f, 0.42f}, 0.16f);
                 },
                 kRedLight}}});
  s.push_back({"skull", 128, {}, {{[](Vec2 p) {
                 float d = unite(circle(p, {0, 0.18f}, 0.75f), box(p, {0, -0.55f}, {0.42f, 0.3f}, 0.12f));
                 d = cut(d, circle(p, {-0.3f, 0.12f}, 0.2f));
                 d = cut(d, circle(p, {0.3f, 0.12f}, 0.2f));
                 d = cut(d, polygon(p, {{-0.1f, -0.25f}, {0.1f, -0.25f}, {0, -0.08f}}));
                 for (float x : {-0.2f, 0.0f, 0.2f}) d = cut(d, box(p, {x, -0.72f}, {0.035f, 0.14f}));
                 return d;
               }}}});
  s.push_back({"lock", 128, {}, {{[](Vec2 p) {
                 const float body = box(p, {0, -0.35f}, {0.7f, 0.52f}, 0.12f);
                 const float shackle = meet(std::abs(circle(p, {0, 0.25f}, 0.42f)) - 0.12f, -(p.y - 0.2f));
                 float d = unite(body, unite(shackle, unite(box(p, {-0.42f, 0.15f}, {0.12f, 0.1f}),
                                                            box(p, {0.42f, 0.15f}, {0.12f, 0.1f}))));
                 d = cut(d, unite(circle(p, {0, -0.25f}, 0.13f), box(p, {0, -0.45f}, {0.06f, 0.2f})));
                 return d;
               }}}});
  s.push_back({"star", 128, {}, {{[](Vec2 p) { return star(p + Vec2(0, 0.08f), 0.98f, 0.42f); }}}});
  auto arrow = [](float angle) {
    return [angle](Vec2 q) {
      const Vec2 p = rotate(q, -angle); // drawn pointing right, then turned
      return unite(polygon(p, {{0.1f, -0.8f}, {0.92f, 0}, {0.1f, 0.8f}}), box(p, {-0.4f, 0}, {0.52f, 0.22f}));
    };
  };
  s.push_back({"arrowRight", 128, {}, {{arrow(0)}}});
  s.push_back({"arrowUp", 128, {}, {{arrow(90)}}});
  s.push_back({"arrowLeft", 128, {}, {{arrow(180)}}});
  s.push_back({"arrowDown", 128, {}, {{arrow(270)}}});
  s.push_back({"check", 128, {}, {{[](Vec2 p) {
                 return unite(segment(p, {-0.7f, 0}, {-0.2f, -0.55f}, 0.16f),
                              segment(p, {-0.2f, -0.55f}, {0.75f, 0.6f}, 0.16f));
               }}}});
  s.push_back({"cross", 128, {}, {{[](Vec2 p) {
                 return unite(segment(p, {-0.65f, -0.65f}, {0.65f, 0.65f}, 0.17f),
                              segment(p, {-0.65f, 0.65f}, {0.65f, -0.65f}, 0.17f));
               }}}});
  s.push_back({"plus", 128, {}, {{[](Vec2 p) {
                 return unite(box(p, {0, 0}, {0.8f, 0.2f}, 0.05f), box(p, {0, 0}, {0.2f, 0.8f}, 0.05f));
               }}}});
  s.push_back({"pause", 128, {}, {{[](Vec2 p) {
                 return unite(box(p, {-0.35f, 0}, {0.18f, 0.75f}, 0.06f), box(p, {0.35f, 0}, {0.18f, 0.75f}, 0.06f));
               }}}});
  s.push_back({"gear", 128, {}, {{[](Vec2 p) {
                 float d = circle(p, {0, 0}, 0.62f);
                 for (int k = 0; k < 8; ++k) d = unite(d, box(rotate(p, 45.0f * k), {0, 0.72f}, {0.15f, 0.2f}, 0.04f));
                 return cut(d, circle(p, {0, 0}, 0.26f));
               }}}});
  s.push_back({"shield", 128, {}, {{[](Vec2 p) {
                 return unite(
                     box(p, {0, 0.35f}, {0.72f, 0.5f}, 0.1f),
                     meet(circle(p, {0, 0.25f}, 1.05f), polygon(p, {{-0.72f, 0.3f}, {0, -0.95f}, {0.72f, 0.3f}})));
               }}}});
  s.push_back({"bolt", 128, {}, {{[](Vec2 p) {
                 return unite(polygon(p, {{-0.05f, 0.95f}, {-0.55f, -0.1f}, {0.05f, -0.1f}, {0.45f, 0.95f}}),
                              polygon(p, {{-0.05f, 0.1f}, {0.55f, 0.1f}, {-0.15f, -0.95f}}));
               }}}});
  // Gun silhouettes, muzzle to the right.
  s.push_back({"gunPistols", 128, {}, {{[](Vec2 p) {
                 float d = box(p, {0.05f, 0.3f}, {0.65f, 0.16f}, 0.04f);
                 d = unite(d, box(rotate(p - Vec2(-0.35f, -0.2f), 15), {0, 0}, {0.17f, 0.42f}, 0.06f));
                 d = unite(d, meet(std::abs(circle(p, {0.02f, 0.02f}, 0.18f)) - 0.05f, -(p.y - 0.14f)));
                 return d;
               }}}});
  s.push_back({"gunShotgun", 128, {}, {{[](Vec2 p) {
                 float d = box(p, {0.2f, 0.12f}, {0.75f, 0.07f}, 0.03f);
                 d = unite(d, box(p, {0.35f, -0.02f}, {0.25f, 0.07f}, 0.04f));
                 d = unite(d, box(p, {-0.45f, 0.07f}, {0.2f, 0.12f}, 0.03f));
                 d = unite(d, polygon(p, {{-0.98f, -0.3f}, {-0.62f, -0.05f}, {-0.62f, 0.17f}, {-0.98f, -0.08f}}));
                 return d;
               }}}});
  s.push_back({"gunSMG", 128, {}, {{[](Vec2 p) {
                 float d = box(p, {0.0f, 0.15f}, {0.55f, 0.18f}, 0.05f);
                 d = unite(d, box(p, {0.7f, 0.2f}, {0.2f, 0.06f}));
                 d = unite(d, box(rotate(p - Vec2(0.15f, -0.35f), -8), {0, 0}, {0.1f, 0.35f}, 0.03f));
                 d = unite(d, box(rotate(p - Vec2(-0.3f, -0.25f), 15), {0, 0}, {0.12f, 0.28f}, 0.04f));
                 return d;
               }}}});
  s.push_back({"gunSniper", 128, {}, {{[](Vec2 p) {
                 float d = box(p, {0.35f, 0.0f}, {0.62f, 0.045f});
                 d = unite(d, box(p, {-0.25f, -0.02f}, {0.35f, 0.1f}, 0.03f));
                 d = unite(d, box(p, {-0.1f, 0.2f}, {0.28f, 0.07f}, 0.07f));
                 d = unite(d, polygon(p, {{-0.98f, -0.32f}, {-0.55f, -0.1f}, {-0.55f, 0.08f}, {-0.98f, -0.05f}}));
                 d = unite(d, box(rotate(p - Vec2(-0.35f, -0.22f), 12), {0, 0}, {0.07f, 0.16f}, 0.03f));
                 return d;
               }}}});
  s.push_back({"gunFlamethrower", 128, {}, {{[](Vec2 p) {
                 float d = box(p, {-0.45f, 0.0f}, {0.3f, 0.42f}, 0.25f);
                 d = unite(d, box(p, {0.25f, 0.15f}, {0.45f, 0.1f}, 0.04f));
                 d = unite(d, polygon(p, {{0.65f, 0.02f}, {0.95f, -0.08f}, {0.95f, 0.38f}, {0.65f, 0.28f}}));
                 d = unite(d, box(rotate(p - Vec2(0.05f, -0.12f), 10), {0, 0}, {0.08f, 0.22f}, 0.03f));
                 return d;
               }}}});
  s.push_back({"gunLauncher", 128, {}, {{[](Vec2 p) {
                 float d = box(p, {0.0f, 0.15f}, {0.85f, 0.2f}, 0.08f);
                 d = unite(d, box(p, {0.9f, 0.15f}, {0.08f, 0.26f}, 0.03f));
                 d = unite(d, box(rotate(p - Vec2(-0.1f, -0.2f), 10), {0, 0}, {0.09f, 0.22f}, 0.03f));
                 d = unite(d, box(rotate(p - Vec2(0.3f, -0.17f), 10), {0, 0}, {0.08f, 0.16f}, 0.03f));
                 return d;
               }}}});
  return s;
}

} // namespace

PictureAtlas::PictureAtlas() {
  const std::vector<Recipe> all = recipes();
  width_ = 1024;
  struct Slot {
    int x, y;
  };
  std::vector<Slot> slots;
  int x = 1, y = 1, shelf = 0;
  for (const Recipe& s : all) {
    if (x + s.size + 1 > width_) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    slots.push_back({x, y});
    x += s.size + 1;
    shelf = std::max(shelf, s.size);
  }
  height_ = 1;
  while (height_ < y + shelf + 1) height_ *= 2;
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);

  for (size_t i = 0; i < all.size(); ++i) {
    const Recipe& s = all[i];
    const Slot slot = slots[i];
    const float pxPerUnit = s.size / 2.0f;
    for (int r = 0; r < s.size; ++r)
      for (int c = 0; c < s.size; ++c) {
        const Vec2 p{(c + 0.5f) / pxPerUnit - 1, (r + 0.5f) / pxPerUnit - 1};
        // Paint the layers over each other with one pixel of soft edge.
        float cr = 0, cg = 0, cb = 0, ca = 0;
        for (const Layer& l : s.layers) {
          const float a = std::clamp(0.5f - l.shape(p) * pxPerUnit, 0.0f, 1.0f) * l.color.a;
          cr = l.color.r * a + cr * (1 - a);
          cg = l.color.g * a + cg * (1 - a);
          cb = l.color.b * a + cb * (1 - a);
          ca = a + ca * (1 - a);
        }
        // Stored unpremultiplied so that the tint multiplies the colour directly.
        uint8_t* px = &pixels_[(static_cast<size_t>(slot.y + r) * width_ + slot.x + c) * 4];
        const float inv = ca > 0 ? 1 / ca : 0;
        px[0] = static_cast<uint8_t>(std::lround(std::clamp(cr * inv, 0.0f, 1.0f) * 255));
        px[1] = static_cast<uint8_t>(std::lround(std::clamp(cg * inv, 0.0f, 1.0f) * 255));
        px[2] = static_cast<uint8_t>(std::lround(std::clamp(cb * inv, 0.0f, 1.0f) * 255));
        px[3] = static_cast<uint8_t>(std::lround(ca * 255));
      }
    Picture pic;
    // The plain white one samples its centre only, so no edge filtering ever reaches it.
    const float inset = s.name == "white" ? s.size / 2.0f - 0.5f : 0.0f;
    pic.uv0 = {(slot.x + inset) / width_, (slot.y + inset) / static_cast<float>(height_)};
    pic.uv1 = {(slot.x + s.size - inset) / static_cast<float>(width_),
               (slot.y + s.size - inset) / static_cast<float>(height_)};
    pic.size = {static_cast<float>(s.size), static_cast<float>(s.size)};
    pic.border = s.border;
    pictures_.emplace(s.name, pic);
  }
}

const PictureAtlas& PictureAtlas::shared() {
  static const PictureAtlas atlas;
  return atlas;
}

const Picture* PictureAtlas::find(std::string_view name) const {
  auto it = pictures_.find(std::string(name));
  return it == pictures_.end() ? nullptr : &it->second;
}

bool PictureAtlas::isKnown(std::string_view name) {
  for (const Recipe& r : recipes())
    if (r.name == name) return true;
  return false;
}

std::vector<std::string> PictureAtlas::names() const {
  std::vector<std::string> out;
  for (const auto& [n, p] : pictures_) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

} // namespace dr
