/*
 * Paints pictures from distance functions into one RGBA texture. recipes() describes each picture
 * as a stack of layers; the constructor gives every recipe a square slot, evaluates its layers at
 * each pixel centre and blends them by coverage. The shape helpers share one contract: they take a
 * point in cell coordinates and return a distance in the same units, which the constructor scales
 * to pixels. find() returns the texture coordinates recorded at that time, while isKnown()
 * consults the recipes alone and needs no atlas.
 */
#include "platform/ui/PictureAtlas.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>
#include <utility>

namespace dr {
namespace {

// Shapes are signed distance functions over a cell with coordinates in [-1, 1], y up; negative
// inside. A picture is a stack of layers, each a shape in one colour, painted in order.
using Sdf = std::function<float(Vec2)>;

// One coat of paint. The colour's alpha scales the shape's coverage, so a translucent layer lets
// the earlier ones show through.
struct Layer {
  Sdf shape;
  Color color{1, 1, 1, 1};
};

float circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
// `half` is the full half extent with the rounding included, so a larger `round` eats into the
// corners and never grows the box. When it equals the smaller half extent the ends become
// semicircles, as in "bar".
float box(Vec2 p, Vec2 c, Vec2 half, float round = 0) {
  const Vec2 d = glm::abs(p - c) - half + Vec2(round);
  // The first term measures points outside the shrunken core, the second points inside it; one of
  // them is zero at any point. Subtracting `round` then pushes the outline back out to `half`.
  return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f) - round;
}
// A line with round caps of radius `r`, so it reaches `r` beyond both end points. The ends must
// differ, because the squared length is a divisor.
float segment(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 pa = p - a, ba = b - a;
  // Position of the nearest point along the line, 0 at `a` and 1 at `b`; the clamp is what makes
  // the caps.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}
// Exact distance to any simple polygon, either winding (even-odd test for the sign).
float polygon(Vec2 p, std::span<const Vec2> v) {
  // Distances stay squared until the return, which saves a root per edge. The list must hold at
  // least one corner.
  float d = glm::dot(p - v[0], p - v[0]);
  float sign = 1;
  // `j` trails `i` by one and starts at the last corner, so the closing edge is included.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // All three true or all three false means the edge crosses the point's height on one
    // particular side. For the square with corners at -1 and 1 and the point (0, 0), just the
    // right-hand edge passes, so the sign flips once and the result is -1. Using >= at one end and
    // < at the other counts a corner at exactly the point's height once.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}
// Lets callers write corners inline. The span only borrows the list, which lives until the call
// has returned.
float polygon(Vec2 p, std::initializer_list<Vec2> pts) {
  return polygon(p, std::span<const Vec2>(pts.begin(), pts.size()));
}
// Counterclockwise for positive angles with y up: (0, 1) turned by 90 becomes (-1, 0). To turn a
// shape by some angle, callers turn the sample point by the opposite one.
Vec2 rotate(Vec2 p, float degrees) {
  const float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}
// The three combiners keep the sign right everywhere, though the value may fall short of the true
// distance away from the outline. That is enough here, as the constructor clamps everything beyond
// half a pixel from an edge.
float unite(float a, float b) { return std::min(a, b); }
// Removes `b` from `a` by meeting `a` with the outside of `b`. Cuts must come after the unions
// they pierce, or a later part would fill the hole again.
float cut(float a, float b) { return std::max(a, -b); }
float meet(float a, float b) { return std::max(a, b); }

// The corners of an `n`-pointed star, from the top, outer and inner in turn (computed once: a
// picture's shape is evaluated for every pixel).
template <int N> std::array<Vec2, 2 * N> starCorners(float outer, float inner) {
  std::array<Vec2, 2 * N> pts;
  for (int k = 0; k < 2 * N; ++k) {
    // For N = 5 the corners stand 36 degrees apart: k = 0 at 90 degrees on the outer radius, k = 1
    // at 126 degrees on the inner one, and so on counterclockwise.
    const float a = glm::radians(90.0f + 180.0f / N * k), r = k % 2 ? inner : outer;
    pts[static_cast<size_t>(k)] = r * Vec2(std::cos(a), std::sin(a));
  }
  return pts;
}
// Five points, the first straight up. Callers that want a smaller star scale the point up and
// divide the result by the same factor.
float star(Vec2 p, float outer, float inner) {
  // Unit directions are kept between calls so that the sines and cosines are worked out once; the
  // radii are applied per call because they differ between pictures.
  static const std::array<Vec2, 10> directions = starCorners<5>(1, 1);
  std::array<Vec2, 10> pts;
  for (size_t k = 0; k < pts.size(); ++k) pts[k] = directions[k] * (k % 2 ? inner : outer);
  return polygon(p, pts);
}

// The description of one picture before it is painted. `name` becomes the lookup key, and the
// first layer lies at the bottom.
struct Recipe {
  std::string name;
  int size;    // cell size in pixels
  Vec4 border; // nine-slice border, pixels
  std::vector<Layer> layers;
};

// The palettes are shared between pictures: kGold, for one, colours the coin, the coin-stack icon
// and the ankh, so changing it alters all three.
const Color kGold{1.0f, 0.80f, 0.20f, 1}, kGoldDark{0.85f, 0.55f, 0.08f, 1};
const Color kGem{0.95f, 0.25f, 0.95f, 1}, kGemLight{1.0f, 0.65f, 1.0f, 1}, kGemDark{0.65f, 0.1f, 0.75f, 1};
const Color kRed{0.92f, 0.16f, 0.22f, 1}, kRedLight{1.0f, 0.55f, 0.55f, 1};

// The run-upgrade icons, one picture per upgrade, in colour (drawn to be shown untinted).
const Color kBrass{1.0f, 0.78f, 0.3f, 1}, kBrassDark{0.72f, 0.48f, 0.14f, 1};
const Color kSteel{0.82f, 0.86f, 0.92f, 1}, kSteelDark{0.45f, 0.5f, 0.58f, 1};
const Color kSky{0.35f, 0.7f, 1.0f, 1}, kSkyLight{0.7f, 0.9f, 1.0f, 1};
const Color kLeaf{0.3f, 0.9f, 0.35f, 1}, kLeafDark{0.12f, 0.55f, 0.18f, 1};
const Color kFlame{1.0f, 0.55f, 0.12f, 1}, kFlameLight{1.0f, 0.85f, 0.3f, 1};
const Color kViolet{0.72f, 0.45f, 1.0f, 1}, kInk{0.14f, 0.14f, 0.17f, 1}, kBone{0.95f, 0.93f, 0.85f, 1};

// A bullet standing at `c` (its middle), half width `w`, height `h`, turned by `deg`.
float bullet(Vec2 p, Vec2 c, float w, float h, float deg = 0) {
  const Vec2 q = rotate(p - c, -deg);
  // The body runs from -0.5h to 0.14h, and the nose is a circle whose top lies at 0.1h + w. With w
  // = 0.22 and h = 1.6 that is -0.8 to 0.224 for the body and 0.38 for the tip.
  return unite(box(q, {0, -0.18f * h}, {w, 0.32f * h}, 0.02f), circle(q, {0, 0.1f * h}, w));
}
// The lower part of a bullet() with the same arguments, from -0.5h to -0.1h. It is 5% wider than
// the body so that it hides the body's sides, and so has to be a later layer.
float casing(Vec2 p, Vec2 c, float w, float h, float deg = 0) {
  const Vec2 q = rotate(p - c, -deg);
  return box(q, {0, -0.3f * h}, {w * 1.05f, 0.2f * h}, 0.02f);
}
// `r` is half the length of an arm and `t` half its thickness.
float plusSign(Vec2 p, Vec2 c, float r, float t) { return unite(box(p, c, {r, t}, 0.03f), box(p, c, {t, r}, 0.03f)); }
float heartShape(Vec2 p, Vec2 c, float s) {
  // The shape is defined at scale 1 and sampled in shrunken coordinates. Every helper with an `s`
  // multiplies its result by it again; without that the distance would be in the wrong units and
  // the soft edge would no longer be one pixel wide. `s` must not be zero.
  const Vec2 q = (p - c) / s;
  const float lobes = unite(circle(q, {-0.42f, 0.3f}, 0.5f), circle(q, {0.42f, 0.3f}, 0.5f));
  // The polygon gives the pointed lower half. Its top notch at (0, 0.4) lies inside the overlap of
  // the two lobes, which at x = 0 spans about 0.03 to 0.57, so no seam shows.
  return unite(lobes, polygon(q, {{-0.88f, 0.15f}, {0, -0.9f}, {0.88f, 0.15f}, {0, 0.4f}})) * s;
}
float shieldShape(Vec2 p, Vec2 c, float s) {
  const Vec2 q = (p - c) / s;
  // A rounded box forms the top. Below it a triangle with its apex at -0.95 is trimmed by a circle
  // whose lowest point is 0.25 - 1.05 = -0.8, which blunts the tip.
  return unite(box(q, {0, 0.35f}, {0.72f, 0.5f}, 0.1f),
               meet(circle(q, {0, 0.25f}, 1.05f), polygon(q, {{-0.72f, 0.3f}, {0, -0.95f}, {0.72f, 0.3f}}))) *
         s;
}
float skullShape(Vec2 p, Vec2 c, float s) {
  const Vec2 q = (p - c) / s;
  float d = unite(circle(q, {0, 0.18f}, 0.75f), box(q, {0, -0.55f}, {0.42f, 0.3f}, 0.12f));
  // Eyes, nose and tooth gaps are real holes, so whatever lies under this layer shows through
  // them.
  d = cut(d, circle(q, {-0.3f, 0.12f}, 0.2f));
  d = cut(d, circle(q, {0.3f, 0.12f}, 0.2f));
  d = cut(d, polygon(q, {{-0.1f, -0.25f}, {0.1f, -0.25f}, {0, -0.08f}}));
  // The slots reach down to -0.86 while the jaw ends at -0.85, so they are open at the bottom.
  for (float x : {-0.2f, 0.0f, 0.2f}) d = cut(d, box(q, {x, -0.72f}, {0.035f, 0.14f}));
  return d * s;
}
float boltShape(Vec2 p, Vec2 c, float s) {
  const Vec2 q = (p - c) / s;
  // Two slanted pieces that overlap between y = -0.1 and 0.1, where the zigzag steps sideways.
  return unite(polygon(q, {{-0.05f, 0.95f}, {-0.55f, -0.1f}, {0.05f, -0.1f}, {0.45f, 0.95f}}),
               polygon(q, {{-0.05f, 0.1f}, {0.55f, 0.1f}, {-0.15f, -0.95f}})) *
         s;
}
float crosshair(Vec2 p, Vec2 c, float r) {
  // Taking abs() of a distance turns a filled shape into its outline, and the subtraction gives
  // that line a half width. The same idiom makes the other rings here. The 0.07 does not scale
  // with `r`, so small crosshairs look bolder.
  float d = std::abs(circle(p, c, r)) - 0.07f;
  for (int k = 0; k < 4; ++k) {
    const Vec2 dir = rotate({0, 1}, 90.0f * k);
    // Each tick straddles the ring, from 0.45r to 1.25r: for r = 0.68 from 0.306 to 0.85, plus the
    // round caps.
    d = unite(d, segment(p, c + dir * (r * 0.45f), c + dir * (r * 1.25f), 0.065f));
  }
  return d;
}

// Appends to the list that recipes() is building, so these names share one namespace with the
// plain pictures.
void addUpgradeIcons(std::vector<Recipe>& s) {
  // Fixes what the icons have in common: 128 pixels and no nine-slice border.
  auto icon = [&s](const char* name, std::vector<Layer> layers) { s.push_back({name, 128, {}, std::move(layers)}); };
  // An extra bullet: two rounds side by side.
  icon("upgradeTwinShot", {{[](Vec2 p) {
                              return bullet(p, {-0.3f, 0.05f}, 0.22f, 1.6f);
                            },
                            kBrass},
                           {[](Vec2 p) {
                              // Repeats the bullet's arguments exactly, which keeps the two layers
                              // aligned; change them together.
                              return casing(p, {-0.3f, 0.05f}, 0.22f, 1.6f);
                            },
                            kBrassDark},
                           {[](Vec2 p) {
                              return bullet(p, {0.32f, -0.05f}, 0.22f, 1.6f);
                            },
                            kBrass},
                           {[](Vec2 p) {
                              return casing(p, {0.32f, -0.05f}, 0.22f, 1.6f);
                            },
                            kBrassDark}});
  // Bullet speed: a round flying right with speed lines behind it.
  icon("upgradeBulletSpeed", {{[](Vec2 p) {
                                 float d = segment(p, {-0.95f, 0.3f}, {-0.35f, 0.3f}, 0.06f);
                                 // The middle streak runs on beneath the bullet, whose base lies
                                 // at 0.3 - 0.85 = -0.55, so its right end is covered by the next
                                 // layer.
                                 d = unite(d, segment(p, {-0.8f, 0}, {-0.3f, 0}, 0.06f));
                                 return unite(d, segment(p, {-0.95f, -0.3f}, {-0.35f, -0.3f}, 0.06f));
                               },
                               kSkyLight},
                              {[](Vec2 p) {
                                 // -90 turns the upright bullet clockwise, so the nose points
                                 // right.
                                 return bullet(p, {0.3f, 0}, 0.26f, 1.7f, -90);
                               },
                               kBrass},
                              {[](Vec2 p) {
                                 return casing(p, {0.3f, 0}, 0.26f, 1.7f, -90);
                               },
                               kBrassDark}});
  // Critical chance: a crosshair with a red centre.
  icon("upgradeCritChance", {{[](Vec2 p) {
                                return crosshair(p, {0, 0}, 0.68f);
                              },
                              kSteel},
                             {[](Vec2 p) {
                                // The ticks begin at 0.306 - 0.065 = 0.241 from the centre, which
                                // leaves a gap round this dot.
                                return circle(p, {0, 0}, 0.17f);
                              },
                              kRed}});
  // Critical damage: a burst.
  icon("upgradeCritDamage", {{[](Vec2 p) {
                                // Static, so the sixteen corners are computed at the first pixel
                                // and reused. The star above it is drawn at 1 / 1.9 of its size,
                                // about 0.52 in radius, to sit inside the burst.
                                static const std::array<Vec2, 16> burst = starCorners<8>(0.98f, 0.5f);
                                return polygon(p, burst);
                              },
                              kFlame},
                             {[](Vec2 p) { return star(p * 1.9f, 0.98f, 0.5f) / 1.9f; }, kFlameLight}});
  // More damage: a blade.
  icon("upgradeDamage", {{[](Vec2 q) {
                            // The sword is drawn upright and turned 45 degrees counterclockwise,
                            // tip to the upper left. Its three layers must use the same turn or
                            // they come apart.
                            const Vec2 p = rotate(q, -45);
                            return unite(box(p, {0, 0.22f}, {0.13f, 0.6f}, 0.02f),
                                         polygon(p, {{-0.13f, 0.8f}, {0, 1.0f}, {0.13f, 0.8f}}));
                          },
                          kSteel},
                         {[](Vec2 q) {
                            const Vec2 p = rotate(q, -45);
                            return box(p, {0, -0.42f}, {0.38f, 0.07f}, 0.04f);
                          },
                          kBrass},
                         {[](Vec2 q) {
                            const Vec2 p = rotate(q, -45);
                            // The pommel ends at -1.02 along the sword's axis, which fits in the
                            // cell only because the sword lies on the diagonal.
                            return unite(box(p, {0, -0.68f}, {0.08f, 0.2f}, 0.03f), circle(p, {0, -0.92f}, 0.1f));
                          },
                          kBrassDark}});
  // Fire rate: a stopwatch.
  icon("upgradeFireRate",
       {{[](Vec2 p) {
           return unite(circle(p, {0, -0.12f}, 0.78f), box(p, {0, 0.78f}, {0.14f, 0.12f}, 0.03f));
         },
         kSteel},
        {[](Vec2 p) {
           // The steel disc below stays visible as a rim of 0.78 - 0.62 = 0.16 units, about 10
           // pixels.
           return circle(p, {0, -0.12f}, 0.62f);
         },
         kInk},
        {[](Vec2 p) {
           return unite(segment(p, {0, -0.12f}, {0, 0.32f}, 0.06f), segment(p, {0, -0.12f}, {0.3f, -0.12f}, 0.05f));
         },
         kFlameLight},
        {[](Vec2 p) {
           return circle(p, {0, -0.12f}, 0.1f);
         },
         kRed}});
  // More hit points: a heart with a plus.
  icon("upgradeHitPoints", {{[](Vec2 p) {
                               return heartShape(p, {-0.1f, 0.05f}, 0.85f);
                             },
                             kRed},
                            {[](Vec2 p) {
                               // A disc behind the plus separates it from the red heart; its
                               // radius of 0.4 leaves room round the arms of 0.27.
                               return circle(p, {0.55f, -0.5f}, 0.4f);
                             },
                             kBone},
                            {[](Vec2 p) {
                               return plusSign(p, {0.55f, -0.5f}, 0.27f, 0.08f);
                             },
                             kLeafDark}});
  // Knock-back: chevrons pushing right against a wall.
  icon("upgradeKnockback", {{[](Vec2 p) {
                               // `x` places the chevron; its point lies at x + 0.15, so the two
                               // calls put the points at -0.3 and 0.2, short of the wall's left
                               // face at 0.62.
                               auto chevron = [&](float x) {
                                 return unite(segment(p, {x - 0.25f, 0.5f}, {x + 0.15f, 0}, 0.11f),
                                              segment(p, {x + 0.15f, 0}, {x - 0.25f, -0.5f}, 0.11f));
                               };
                               return unite(chevron(-0.45f), chevron(0.05f));
                             },
                             kFlame},
                            {[](Vec2 p) {
                               return box(p, {0.72f, 0}, {0.1f, 0.8f}, 0.04f);
                             },
                             kSteelDark}});
  // Less damage taken: a shield.
  icon("upgradeArmour", {{[](Vec2 p) {
                            return shieldShape(p, {0, 0}, 0.95f);
                          },
                          kSteelDark},
                         {[](Vec2 p) {
                            // The smaller copy leaves the darker shield showing as a rim, at the
                            // sides 0.72 * (0.95 - 0.75) = 0.144 wide.
                            return shieldShape(p, {0, 0.04f}, 0.75f);
                          },
                          kSteel},
                         {[](Vec2 p) {
                            return box(p, {0, 0.05f}, {0.08f, 0.55f}, 0.03f);
                          },
                          kSteelDark}});
  // More coins: a stack of coins.
  icon("upgradeCoins", {{[](Vec2 p) {
                           // A start value larger than any distance in the cell, so the first
                           // unite() takes the first coin.
                           float d = 1e9f;
                           // Coins are 0.22 high and 0.24 apart, which leaves slits of 0.02 units,
                           // a little over one pixel, between them.
                           for (int k = 0; k < 4; ++k)
                             d = unite(d, box(p, {-0.25f, -0.7f + 0.24f * k}, {0.55f, 0.11f}, 0.1f));
                           return d;
                         },
                         kGoldDark},
                        {[](Vec2 p) {
                           // Painted over the stack in the same dark gold; the lighter disc that
                           // follows leaves 0.11 of it as a rim.
                           return circle(p, {0.35f, 0.3f}, 0.55f);
                         },
                         kGoldDark},
                        {[](Vec2 p) {
                           return circle(p, {0.35f, 0.3f}, 0.44f);
                         },
                         kGold},
                        {[](Vec2 p) {
                           return box(p, {0.35f, 0.3f}, {0.08f, 0.25f}, 0.05f);
                         },
                         kGoldDark}});
  // Move speed: a winged boot.
  icon("upgradeMoveSpeed",
       {{[](Vec2 p) {
           const float shaft = polygon(p, {{-0.4f, 0.75f}, {0.12f, 0.75f}, {0.1f, -0.1f}, {-0.38f, -0.2f}});
           const float foot = unite(box(p, {0.05f, -0.45f}, {0.45f, 0.22f}, 0.12f), circle(p, {0.42f, -0.42f}, 0.26f));
           return unite(shaft, foot);
         },
         kFlame},
        {[](Vec2 p) {
           return box(p, {-0.14f, 0.68f}, {0.3f, 0.1f}, 0.04f);
         },
         kFlameLight},
        {[](Vec2 p) {
           return box(p, {0.1f, -0.72f}, {0.62f, 0.08f}, 0.06f);
         },
         kBone},
        {[](Vec2 p) {
           float d = 1e9f;
           // Each feather extends mainly to the left of its pivot. The angles are 20, 5 and -10
           // degrees, so the outer end of the top one is raised most and that of the lowest one
           // droops.
           for (int k = 0; k < 3; ++k)
             d = unite(d, box(rotate(p - Vec2(-0.5f, 0.45f - 0.2f * k), 20.0f - 15.0f * k), {-0.2f, 0}, {0.3f, 0.07f},
                              0.06f));
           return d;
         },
         kBone}});
  // Pierce: an arrow through a ring.
  icon("upgradePierce", {{[](Vec2 p) {
                            return std::abs(circle(p, {0.1f, 0}, 0.5f)) - 0.11f;
                          },
                          kSteelDark},
                         {[](Vec2 p) {
                            // The whole arrow is one layer above the ring, so it passes in front
                            // of it on both sides. The shaft ends inside the head, which hides its
                            // round cap.
                            return unite(segment(p, {-0.9f, -0.55f}, {0.55f, 0.4f}, 0.07f),
                                         polygon(p, {{0.9f, 0.65f}, {0.38f, 0.58f}, {0.68f, 0.18f}}));
                          },
                          kBrass}});
  // Range: radar arcs from a point.
  icon("upgradeRange", {{[](Vec2 p) {
                           const Vec2 o{-0.7f, -0.7f};
                           float d = circle(p, o, 0.18f);
                           for (float r : {0.6f, 1.05f, 1.5f}) {
                             const float arc = std::abs(circle(p, o, r)) - 0.08f;
                             // The two extra terms are negative to the right of and above the
                             // origin, so meet() keeps a quarter of each ring. The largest reaches
                             // -0.7 + 1.5 + 0.08 = 0.88 and stays inside the cell.
                             d = unite(d, meet(arc, meet(-(p.x - o.x), -(p.y - o.y))));
                           }
                           return d;
                         },
                         kLeaf}});
  // Special recharge: a battery with a bolt.
  icon("upgradeRecharge",
       {{[](Vec2 p) {
           return unite(box(p, {0, -0.08f}, {0.48f, 0.78f}, 0.12f), box(p, {0, 0.8f}, {0.2f, 0.1f}, 0.03f));
         },
         kSteel},
        {[](Vec2 p) {
           // Smaller by 0.12 on all sides than the case, with the same centre, which leaves an
           // even wall.
           return box(p, {0, -0.08f}, {0.36f, 0.66f}, 0.06f);
         },
         kInk},
        {[](Vec2 p) {
           return boltShape(p, {0, -0.08f}, 0.55f);
         },
         kFlameLight}});
  // Kills heal: a skull with a green plus.
  icon("upgradeKillHeal", {{[](Vec2 p) {
                              return skullShape(p, {-0.15f, 0.1f}, 0.8f);
                            },
                            kBone},
                           {[](Vec2 p) {
                              return circle(p, {0.55f, -0.52f}, 0.4f);
                            },
                            kLeafDark},
                           {[](Vec2 p) {
                              return plusSign(p, {0.55f, -0.52f}, 0.27f, 0.08f);
                            },
                            kBone}});
  // Revive: an ankh.
  icon(
      "upgradeRevive",
      {{[](Vec2 p) {
          // The outline of a fully rounded box, 0.1 to either side of the line, makes the loop.
          // Its lowest point, 0.1, lies inside the crossbar, which spans -0.05 to 0.15, so the
          // parts join.
          const float loop = std::abs(box(p, {0, 0.5f}, {0.22f, 0.3f}, 0.22f)) - 0.1f;
          return unite(loop, unite(box(p, {0, -0.4f}, {0.1f, 0.55f}, 0.03f), box(p, {0, 0.05f}, {0.55f, 0.1f}, 0.03f)));
        },
        kGold}});
  // Low-health damage: a cracked heart.
  icon("upgradeLowHP", {{[](Vec2 p) {
                           // A concave zigzag, which polygon() accepts. Both ends stop inside the
                           // heart, so the crack is a closed hole and the halves stay joined.
                           const float crack = polygon(p, {{-0.05f, 0.45f},
                                                           {0.12f, 0.15f},
                                                           {-0.1f, -0.1f},
                                                           {0.08f, -0.45f},
                                                           {0.0f, -0.45f},
                                                           {-0.2f, -0.1f},
                                                           {0.02f, 0.15f},
                                                           {-0.15f, 0.45f}});
                           return cut(heartShape(p, {0, 0}, 0.92f), crack);
                         },
                         {0.6f, 0.08f, 0.12f, 1}}});
  // Rockets on hit: a rocket.
  icon("upgradeRocket", {{[](Vec2 q) {
                            // The opposite turn to the sword's: the upright rocket leans 45
                            // degrees clockwise and its nose at (0, 0.92) lands near (0.65, 0.65).
                            const Vec2 p = rotate(q, 45);
                            return unite(polygon(p, {{-0.2f, 0.0f}, {-0.48f, -0.5f}, {-0.2f, -0.38f}}),
                                         polygon(p, {{0.2f, 0.0f}, {0.48f, -0.5f}, {0.2f, -0.38f}}));
                          },
                          kRed},
                         {[](Vec2 q) {
                            const Vec2 p = rotate(q, 45);
                            return polygon(p, {{-0.12f, -0.42f}, {0.12f, -0.42f}, {0, -0.95f}});
                          },
                          kFlame},
                         {[](Vec2 q) {
                            const Vec2 p = rotate(q, 45);
                            return unite(box(p, {0, 0.02f}, {0.2f, 0.44f}, 0.06f),
                                         polygon(p, {{-0.2f, 0.44f}, {0, 0.92f}, {0.2f, 0.44f}}));
                          },
                          kSteel},
                         {[](Vec2 q) {
                            const Vec2 p = rotate(q, 45);
                            return circle(p, {0, 0.2f}, 0.1f);
                          },
                          kSky}});
  // A second extra bullet: three rounds in a fan.
  icon("upgradeFanShot", {{[](Vec2 p) {
                             // Positive angles lean to the left. The base swings inward to about x
                             // = -0.42 + 0.65 * sin 25 = -0.145, under the middle round, which is
                             // why the middle one is painted last.
                             return bullet(p, {-0.42f, -0.05f}, 0.17f, 1.3f, 25);
                           },
                           kBrass},
                          {[](Vec2 p) {
                             return casing(p, {-0.42f, -0.05f}, 0.17f, 1.3f, 25);
                           },
                           kBrassDark},
                          {[](Vec2 p) {
                             return bullet(p, {0.42f, -0.05f}, 0.17f, 1.3f, -25);
                           },
                           kBrass},
                          {[](Vec2 p) {
                             return casing(p, {0.42f, -0.05f}, 0.17f, 1.3f, -25);
                           },
                           kBrassDark},
                          {[](Vec2 p) {
                             return bullet(p, {0, 0.08f}, 0.17f, 1.3f);
                           },
                           kBrass},
                          {[](Vec2 p) {
                             return casing(p, {0, 0.08f}, 0.17f, 1.3f);
                           },
                           kBrassDark}});
  // Block: a bubble shield.
  icon("upgradeBlock", {{[](Vec2 p) {
                           // An alpha of 0.35 keeps the bubble see-through in the finished picture
                           // as well, since nothing opaque lies beneath it.
                           return circle(p, {0, 0}, 0.9f);
                         },
                         {0.35f, 0.7f, 1.0f, 0.35f}},
                        {[](Vec2 p) {
                           return std::abs(circle(p, {0, 0}, 0.85f)) - 0.08f;
                         },
                         kSky},
                        {[](Vec2 p) {
                           return shieldShape(p, {0, 0}, 0.5f);
                         },
                         kSkyLight},
                        {[](Vec2 p) {
                           // A thin ring of which only the part with y above 0.25 and x below -0.1
                           // is kept: a glint at the upper left.
                           return meet(std::abs(circle(p, {0, 0}, 0.68f)) - 0.05f, meet(0.25f - p.y, p.x + 0.1f));
                         },
                         {1, 1, 1, 0.8f}}});
  // Damage with distance: rounds growing along the way to a target.
  icon("upgradeDistance", {{[](Vec2 p) {
                              return crosshair(p, {0.5f, 0.5f}, 0.38f);
                            },
                            kRed},
                           {[](Vec2 p) {
                              // The radii grow from 0.08 to 0.16 along the diagonal that leads to
                              // the crosshair's centre at (0.5, 0.5).
                              return unite(circle(p, {-0.8f, -0.8f}, 0.08f),
                                           unite(circle(p, {-0.5f, -0.5f}, 0.12f), circle(p, {-0.15f, -0.15f}, 0.16f)));
                            },
                            kBrass}});
  // A bomb when running: a round bomb with a lit fuse.
  icon("upgradeBomb", {{[](Vec2 p) {
                          return circle(p, {-0.12f, -0.18f}, 0.65f);
                        },
                        {0.32f, 0.35f, 0.44f, 1}},
                       {[](Vec2 p) {
                          return box(rotate(p - Vec2(0.3f, 0.4f), -40), {0, 0}, {0.16f, 0.13f}, 0.03f);
                        },
                        kSteelDark},
                       {[](Vec2 p) {
                          return circle(p, {-0.35f, 0.05f}, 0.14f);
                        },
                        {1, 1, 1, 0.35f}},
                       {[](Vec2 p) {
                          // The spark is a later layer with a radius of 0.98 / 3.5 = 0.28, so it
                          // covers the fuse's upper end.
                          return segment(p, {0.38f, 0.5f}, {0.55f, 0.72f}, 0.04f);
                        },
                        kBone},
                       {[](Vec2 p) { return star((p - Vec2(0.66f, 0.8f)) * 3.5f, 0.98f, 0.4f) / 3.5f; }, kFlameLight}});
  // Heal after a day: a sun with a plus.
  icon("upgradeDayHeal", {{[](Vec2 p) {
                             float d = circle(p, {0, 0}, 0.45f);
                             for (int k = 0; k < 8; ++k) {
                               // Eight rays, 45 degrees apart. With their caps they span 0.54 to
                               // 1.0, which leaves a gap of 0.09 to the disc and just reaches the
                               // cell's edge.
                               const Vec2 dir = rotate({0, 1}, 45.0f * k);
                               d = unite(d, segment(p, dir * 0.62f, dir * 0.92f, 0.08f));
                             }
                             return d;
                           },
                           kFlameLight},
                          {[](Vec2 p) {
                             return plusSign(p, {0, 0}, 0.28f, 0.09f);
                           },
                           kLeafDark}});
  // Criticals while the special is full: a star with a bolt.
  icon("upgradeFullCrit", {{[](Vec2 p) { return star(p + Vec2(0, 0.06f), 0.98f, 0.45f); }, kViolet},
                           {[](Vec2 p) {
                              return boltShape(p, {0, -0.02f}, 0.42f);
                            },
                            kFlameLight}});
  // Glass cannon: a skull struck by lightning.
  icon("upgradeGlassCannon", {{[](Vec2 p) {
                                 return skullShape(p, {-0.1f, -0.1f}, 0.82f);
                               },
                               kRed},
                              {[](Vec2 p) {
                                 // The bolt comes second so that it crosses in front of the skull.
                                 return boltShape(p, {0.55f, 0.45f}, 0.45f);
                               },
                               kFlameLight}});
}

// Builds the whole list anew at each call. The order decides only where pictures land in the
// texture; names are what callers use.
std::vector<Recipe> recipes() {
  std::vector<Recipe> s;
  // A constant -1 is 4 pixels deep inside at this size, so every pixel gets full coverage and
  // there is no soft edge.
  s.push_back({"white", 8, {}, {{[](Vec2) { return -1.0f; }}}});
  // Stops at 0.96 rather than 1: the remaining 0.04 * 64 = 2.56 pixels give the soft edge room
  // inside the cell.
  s.push_back({"circle", 128, {}, {{[](Vec2 p) { return circle(p, {0, 0}, 0.96f); }}}});
  // The band covers 0.74 to 0.96, so its outer edge matches that of "circle" and the two can be
  // laid over each other.
  s.push_back({"ring", 128, {}, {{[](Vec2 p) { return std::abs(circle(p, {0, 0}, 0.85f)) - 0.11f; }}}});
  // The corner curve ends (0.03 + 0.6) * 32 = 20.16 pixels from the edge, inside the 24-pixel
  // border. A border smaller than the curve would put part of it in the stretched middle.
  s.push_back({"roundedRect", 64, {24, 24, 24, 24}, {{[](Vec2 p) { return box(p, {0, 0}, {0.97f, 0.97f}, 0.6f); }}}});
  s.push_back({"roundedFrame", 64, {24, 24, 24, 24}, {{[](Vec2 p) {
                 return std::abs(box(p, {0, 0}, {0.9f, 0.9f}, 0.55f)) - 0.07f;
               }}}});
  // The focus rim: a thin line with a soft glow either side of it, sliced round any element. The
  // line runs 12.8 pixels in from the picture's edge (UiDrawBuilder places it by that).
  s.push_back({"focusGlow", 64, {28, 28, 28, 28}, {}});
  // Widest and faintest first. Alpha builds up towards the line: 0.1, then 0.15 + 0.1 * 0.85 =
  // 0.235, then about 0.43 and 0.68, and 1 at the centre.
  for (const auto& [width, a] : {std::pair{0.34f, 0.1f}, {0.24f, 0.15f}, {0.16f, 0.25f}, {0.1f, 0.45f}, {0.05f, 1.0f}})
    s.back().layers.push_back({[width = width](Vec2 p) {
                                 return std::abs(box(p, {0, 0}, {0.6f, 0.6f}, 0.4f)) - width;
                               },
                               {1, 1, 1, a}});
  // Rounding equal to the half extent makes this a disc of 31 pixels radius. The borders take 31
  // pixels from each side, leaving 2 in the middle to stretch, so a sliced bar gets round ends.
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
  // The outline comes first as the base colour; the lighter top facet and the darker right one are
  // painted inside it and share its corner coordinates, so they must move together.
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
                   // The same numbers as heartShape() at scale 1, written out again: a change
                   // there does not reach this picture.
                   const float lobes = unite(circle(p, {-0.42f, 0.3f}, 0.5f), circle(p, {0.42f, 0.3f}, 0.5f));
                   return unite(lobes, polygon(p, {{-0.88f, 0.15f}, {0, -0.9f}, {0.88f, 0.15f}, {0, 0.4f}}));
                 },
                 kRed},
                {[](Vec2 p) {
                   return circle(p, {-0.45f, 0.42f}, 0.16f);
                 },
                 kRedLight}}});
  // Matches skullShape() at scale 1, but in plain white for the caller to tint.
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
                 // A ring cut off below y = 0.2; the two small boxes carry its legs down into the
                 // body, whose top is at 0.17.
                 const float shackle = meet(std::abs(circle(p, {0, 0.25f}, 0.42f)) - 0.12f, -(p.y - 0.2f));
                 float d = unite(body, unite(shackle, unite(box(p, {-0.42f, 0.15f}, {0.12f, 0.1f}),
                                                            box(p, {0.42f, 0.15f}, {0.12f, 0.1f}))));
                 // The keyhole is cut last, from the finished union.
                 d = cut(d, unite(circle(p, {0, -0.25f}, 0.13f), box(p, {0, -0.45f}, {0.06f, 0.2f})));
                 return d;
               }}}});
  // Adding to the point moves the star down. Its top is then at 0.9 and its lower points near
  // -0.87, so it looks centred in the cell.
  s.push_back({"star", 128, {}, {{[](Vec2 p) { return star(p + Vec2(0, 0.08f), 0.98f, 0.42f); }}}});
  auto arrow = [](float angle) {
    // The returned function keeps its own copy of the angle, since it runs long after this call
    // has ended.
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
                 // Both strokes share the point (-0.2, -0.55), where their round caps form a
                 // smooth joint.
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
                 // Teeth run from 0.52 to 0.92 and so are rooted in the disc of radius 0.62. The
                 // hole is cut after them.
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
                 // The sample is turned by +15, so the grip itself turns clockwise and its lower
                 // end leans back, away from the muzzle.
                 d = unite(d, box(rotate(p - Vec2(-0.35f, -0.2f), 15), {0, 0}, {0.17f, 0.42f}, 0.06f));
                 d = unite(d, meet(std::abs(circle(p, {0.02f, 0.02f}, 0.18f)) - 0.05f, -(p.y - 0.14f)));
                 return d;
               }}}});
  s.push_back({"gunShotgun", 128, {}, {{[](Vec2 p) {
                 float d = box(p, {0.2f, 0.12f}, {0.75f, 0.07f}, 0.03f);
                 d = unite(d, box(p, {0.35f, -0.02f}, {0.25f, 0.07f}, 0.04f));
                 d = unite(d, box(p, {-0.45f, 0.07f}, {0.2f, 0.12f}, 0.03f));
                 // The stock ends at x = -0.62 and the receiver begins at -0.65; the small overlap
                 // prevents a soft seam between them.
                 d = unite(d, polygon(p, {{-0.98f, -0.3f}, {-0.62f, -0.05f}, {-0.62f, 0.17f}, {-0.98f, -0.08f}}));
                 return d;
               }}}});
  s.push_back({"gunSMG", 128, {}, {{[](Vec2 p) {
                 float d = box(p, {0.0f, 0.15f}, {0.55f, 0.18f}, 0.05f);
                 d = unite(d, box(p, {0.7f, 0.2f}, {0.2f, 0.06f}));
                 // The opposite sign to the grip below: the magazine's lower end leans forward.
                 d = unite(d, box(rotate(p - Vec2(0.15f, -0.35f), -8), {0, 0}, {0.1f, 0.35f}, 0.03f));
                 d = unite(d, box(rotate(p - Vec2(-0.3f, -0.25f), 15), {0, 0}, {0.12f, 0.28f}, 0.04f));
                 return d;
               }}}});
  s.push_back({"gunSniper", 128, {}, {{[](Vec2 p) {
                 float d = box(p, {0.35f, 0.0f}, {0.62f, 0.045f});
                 d = unite(d, box(p, {-0.25f, -0.02f}, {0.35f, 0.1f}, 0.03f));
                 // Rounding equal to the half height gives the scope semicircular ends.
                 d = unite(d, box(p, {-0.1f, 0.2f}, {0.28f, 0.07f}, 0.07f));
                 d = unite(d, polygon(p, {{-0.98f, -0.32f}, {-0.55f, -0.1f}, {-0.55f, 0.08f}, {-0.98f, -0.05f}}));
                 d = unite(d, box(rotate(p - Vec2(-0.35f, -0.22f), 12), {0, 0}, {0.07f, 0.16f}, 0.03f));
                 return d;
               }}}});
  s.push_back({"gunFlamethrower", 128, {}, {{[](Vec2 p) {
                 float d = box(p, {-0.45f, 0.0f}, {0.3f, 0.42f}, 0.25f);
                 d = unite(d, box(p, {0.25f, 0.15f}, {0.45f, 0.1f}, 0.04f));
                 // The nozzle widens from 0.26 to 0.46 towards the muzzle.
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
  addUpgradeIcons(s);
  return s;
}

} // namespace

// Works in two passes: all slots are assigned first, because the texture height must be known
// before pixels can be stored or coordinates computed.
PictureAtlas::PictureAtlas() {
  const std::vector<Recipe> all = recipes();
  width_ = 1024;
  struct Slot {
    int x, y;
  };
  std::vector<Slot> slots;
  // The margin and the one-pixel gaps keep filtered sampling at a picture's edge from picking up
  // its neighbour.
  int x = 1, y = 1, shelf = 0;
  for (const Recipe& s : all) {
    // The first ten pictures fill the first row up to x = 915. The next needs 128 + 1 more, and
    // 1044 exceeds 1024, so it starts a new row at y = 1 + 128 + 1 = 130.
    if (x + s.size + 1 > width_) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    // Filled in recipe order, so slots[i] belongs to all[i] in the painting pass.
    slots.push_back({x, y});
    x += s.size + 1;
    shelf = std::max(shelf, s.size);
  }
  // The smallest power of two that holds the last row and its margin; 1033 rows, for example,
  // become 2048.
  height_ = 1;
  while (height_ < y + shelf + 1) height_ *= 2;
  // Starts as transparent black, which is what the gaps keep.
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);

  for (size_t i = 0; i < all.size(); ++i) {
    const Recipe& s = all[i];
    const Slot slot = slots[i];
    const float pxPerUnit = s.size / 2.0f;
    for (int r = 0; r < s.size; ++r)
      for (int c = 0; c < s.size; ++c) {
        // Samples the middle of the pixel: column 0 of a 128-pixel cell gives 0.5 / 64 - 1 =
        // -0.992. Row 0 is y = -1, so the rows are stored bottom to top.
        const Vec2 p{(c + 0.5f) / pxPerUnit - 1, (r + 0.5f) / pxPerUnit - 1};
        // Paint the layers over each other with one pixel of soft edge.
        float cr = 0, cg = 0, cb = 0, ca = 0;
        for (const Layer& l : s.layers) {
          // Coverage is one half on the outline, 1 from half a pixel inside and 0 from half a
          // pixel outside. A quarter pixel inside gives 0.75.
          const float a = std::clamp(0.5f - l.shape(p) * pxPerUnit, 0.0f, 1.0f) * l.color.a;
          // The running colour is already multiplied by its alpha, which makes this the usual
          // "over" blend and lets the layers add up without dividing at each step.
          cr = l.color.r * a + cr * (1 - a);
          cg = l.color.g * a + cg * (1 - a);
          cb = l.color.b * a + cb * (1 - a);
          ca = a + ca * (1 - a);
        }
        // Stored unpremultiplied so that the tint multiplies the colour directly.
        uint8_t* px = &pixels_[(static_cast<size_t>(slot.y + r) * width_ + slot.x + c) * 4];
        // Undoes that multiplication. Where nothing was painted the factor is 0, which avoids a
        // division by zero and leaves the pixel black and transparent.
        const float inv = ca > 0 ? 1 / ca : 0;
        // The clamp catches quotients that rounding pushes just above 1, which would wrap round in
        // a byte.
        px[0] = static_cast<uint8_t>(std::lround(std::clamp(cr * inv, 0.0f, 1.0f) * 255));
        px[1] = static_cast<uint8_t>(std::lround(std::clamp(cg * inv, 0.0f, 1.0f) * 255));
        px[2] = static_cast<uint8_t>(std::lround(std::clamp(cb * inv, 0.0f, 1.0f) * 255));
        px[3] = static_cast<uint8_t>(std::lround(ca * 255));
      }
    Picture pic;
    // The plain white one samples its centre only, so no edge filtering ever reaches it.
    const float inset = s.name == "white" ? s.size / 2.0f - 0.5f : 0.0f;
    // uv0 is the lower left corner and uv1 the upper right. For "white" the inset is 8 / 2 - 0.5 =
    // 3.5 pixels, so just the one-pixel square in the middle is used.
    pic.uv0 = {(slot.x + inset) / width_, (slot.y + inset) / static_cast<float>(height_)};
    pic.uv1 = {(slot.x + s.size - inset) / static_cast<float>(width_),
               (slot.y + s.size - inset) / static_cast<float>(height_)};
    pic.size = {static_cast<float>(s.size), static_cast<float>(s.size)};
    pic.border = s.border;
    // emplace() keeps the first entry for a name, so a duplicate recipe would take up space but
    // never be found.
    pictures_.emplace(s.name, pic);
  }
}

const PictureAtlas& PictureAtlas::shared() {
  // Painted at the first call, which therefore takes much longer than later ones; the language
  // guarantees a single construction even with several threads.
  static const PictureAtlas atlas;
  return atlas;
}

// Null for an unknown name. The pointer leads into the atlas's own map and must not outlive the
// atlas.
const Picture* PictureAtlas::find(std::string_view name) const {
  auto it = pictures_.find(std::string(name));
  return it == pictures_.end() ? nullptr : &it->second;
}

bool PictureAtlas::isKnown(std::string_view name) {
  // Rebuilds the recipe list for each question but paints nothing. That suits an occasional check
  // of a name, not a call for every element in every frame.
  for (const Recipe& r : recipes())
    if (r.name == name) return true;
  return false;
}

std::vector<std::string> PictureAtlas::names() const {
  std::vector<std::string> out;
  for (const auto& [n, p] : pictures_) out.push_back(n);
  // Sorted so that the result does not depend on the map's own order.
  std::sort(out.begin(), out.end());
  return out;
}

} // namespace dr
