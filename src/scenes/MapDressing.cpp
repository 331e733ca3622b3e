/*
 * Builds a map's scenery from the dressing tables: ground, rim, dressed obstacles, placed props
 * and scattered ones. Every piece is first collected into one Batches object, and only at the end
 * do the merged meshes become scene objects, grouped by detail level. A Site carries the map's
 * strips, obstacles and occupied footprints through the steps, so fixed props must go down before
 * the scatter that avoids them. Randomness comes from seeds in the tables or from positions, so a
 * map is dressed alike each time. A component on the root then shows the one group that matches
 * the quality setting.
 */
#include "scenes/MapDressing.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/GroundCover.hpp"
#include "platform/gfx/model/MeshMerge.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/gfx/model/ProceduralMesh.hpp"
#include "platform/gfx/model/RenderSettings.hpp"
#include "scenes/DressingBatches.hpp"
#include "scenes/DressingProps.hpp"
#include "scenes/LevelTuning.hpp"

#include <spdlog/fmt/fmt.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

namespace scenes {

using namespace dr;
using namespace dressing;

namespace {

// ---- the map's layout, as the dressing sees it ----

struct Footprint {
  // Centre and half extents on the ground; the box is aligned with the axes.
  float x, z, rx, rz;
  bool overlaps(const Footprint& o, float gap) const {
    // Boxes overlap only if they are closer than the gap on both axes; a gap on one axis is enough
    // to keep them apart.
    return std::abs(x - o.x) < rx + o.rx + gap && std::abs(z - o.z) < rz + o.rz + gap;
  }
};

// The projection onto the line is clamped to the segment, so beyond an end the distance is to that
// end: from (3, 4) to the segment (0, 0)-(0, 2) it is measured to (0, 2). A segment of no length
// counts as the point `a`.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

struct Site {
  int stage;
  float hx, hz; // half the playable rectangle
  std::vector<GroundStrip> strips;
  // `obstacles` stays fixed after setup, while `placed` starts with the table's props and grows
  // with each tall scattered piece.
  std::vector<Footprint> obstacles, placed;

  // Measuring to the segment gives the strip rounded ends, the same shape layStrip draws.
  bool onStrip(Vec2 p, float margin) const {
    for (const GroundStrip& s : strips)
      if (segmentDistance(p, s.from, s.to) < s.width * 0.5f + margin) return true;
    return false;
  }
  bool onObstacle(Vec2 p, float margin) const {
    for (const Footprint& f : obstacles)
      if (std::abs(p.x - f.x) < f.rx + margin && std::abs(p.y - f.z) < f.rz + margin) return true;
    return false;
  }
  // A positive margin widens the rectangle and a negative one shrinks it; scatter uses both.
  bool inside(Vec2 p, float margin) const { return std::abs(p.x) < hx + margin && std::abs(p.y) < hz + margin; }
};

Footprint footprintOf(const PropKind& k, Vec2 at, float turn, float scale) {
  // The turn is taken to the nearest quarter, and the extents swap when that is a quarter or three
  // quarters: 90 gives 135, above 90, so they swap; 180 gives 225, which wraps to 45, so they
  // don't.
  const bool across = std::fmod(std::abs(turn) + 45, 180.0f) > 90;
  const float rx = (across ? k.rz : k.rx) * scale, rz = (across ? k.rx : k.rz) * scale;
  return {at.x, at.y, rx, rz};
}

void place(Batches& out, const PropKind& k, Vec2 at, float turn, float scale, int detail, uint64_t seed,
           int index = 0) {
  Placer p{out};
  // Read from the right: the prop is scaled, then turned about its own origin, then moved to its
  // spot. Another order would swing or scale its position as well.
  p.base = glm::scale(glm::rotate(glm::translate(Mat4(1.0f), Vec3(at.x, 0, at.y)), glm::radians(turn), Vec3(0, 1, 0)),
                      Vec3(scale));
  p.detail = detail;
  // Each piece gets its own random stream, so what its build draws can't disturb the pieces after
  // it.
  p.rnd.setSeed(seed);
  p.index = index;
  k.build(p);
}

// ---- the ground ----

void flat(Batches& out, const Color& c, Vec2 centre, Vec2 size, float y, float turnDegrees = 0) {
  Mat4 m = glm::translate(Mat4(1.0f), Vec3(centre.x, y, centre.y));
  if (turnDegrees != 0) m = glm::rotate(m, glm::radians(turnDegrees), Vec3(0, 1, 0));
  // The plane shape is 10 units across, hence the division.
  out.add(shape("plane"), c, glm::scale(m, Vec3(size.x / 10, 1, size.y / 10)), 1, false, false);
}

void disc(Batches& out, const Color& c, Vec2 centre, float radius, float y, int detail = 1) {
  const Mat4 m = glm::translate(Mat4(1.0f), Vec3(centre.x, y, centre.y));
  // The shape is 1 unit across, so it is scaled by the diameter. Discs of a radius above 1.5 use
  // the other shape.
  out.add(shape(radius > 1.5f ? "roundDisc" : "disc"), c, glm::scale(m, Vec3(radius * 2, 0.004f, radius * 2)), detail,
          false, false);
}

// A rounded, uneven patch: a disc with two smaller ones off its edge.
void blob(Batches& out, const Color& c, Vec2 centre, float radius, float y, uint64_t seed, int detail = 1) {
  Random rnd(seed);
  // With a radius of 2 the main disc has radius 1.6, and the side discs sit 0.9 out with radius
  // 0.9 to 1.2. The patch therefore reaches at most 2.1 from its centre, just past the given
  // radius.
  disc(out, c, centre, radius * 0.8f, y, detail);
  for (int i = 0; i < 2; ++i) {
    const float a = rnd.range(0.0f, 6.2831853f) + i * 3.1f;
    disc(out, c, centre + Vec2(std::cos(a), std::sin(a)) * radius * 0.45f, radius * rnd.range(0.45f, 0.6f), y, detail);
  }
}

void layGround(Batches& out, const GroundDressing& g, const Site& s, const Color& grout) {
  // The tile count is rounded to a whole number and the tiles are stretched to fit, so none is cut
  // at the edge: 50 units with tiles of 4 give 13 tiles of about 3.85. A tile larger than the map
  // still gives one.
  const int nx = std::max(1, static_cast<int>(std::lround(2 * s.hx / g.tile)));
  const int nz = std::max(1, static_cast<int>(std::lround(2 * s.hz / g.tile)));
  const float tx = 2 * s.hx / nx, tz = 2 * s.hz / nz;
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < nz; ++j) {
      // A fixed hash of the tile picks its tone: half a, a quarter each b and c.
      uint32_t h = static_cast<uint32_t>(i * 73856093) ^ static_cast<uint32_t>(j * 19349663) ^
                   static_cast<uint32_t>(g.stage * 83492791);
      // The tone is read from the lowest two bits, so the higher bits are folded down into them
      // first.
      h = (h ^ (h >> 13)) * 0x5bd1e995u;
      h ^= h >> 15;
      const Color& c = (h & 3) < 2 ? g.tileA : ((h & 3) == 2 ? g.tileB : g.tileC);
      flat(out, c, {-s.hx + (i + 0.5f) * tx, -s.hz + (j + 0.5f) * tz}, {tx, tz}, kTileY);
    }
  // Grout between the tiles, in the plain ground's colour.
  if (g.grout > 0) {
    // Counting from 1 leaves out the outer edges, so grout lies only between tiles. The small lift
    // keeps it from flickering against the tiles' surface.
    for (int i = 1; i < nx; ++i) flat(out, grout, {-s.hx + i * tx, 0}, {g.grout, 2 * s.hz}, kTileY + 0.003f);
    for (int j = 1; j < nz; ++j) flat(out, grout, {0, -s.hz + j * tz}, {2 * s.hx, g.grout}, kTileY + 0.003f);
  }
  // The ground beyond: a frame of four sheets round the rectangle.
  const float r = g.reach, ox = s.hx + r;
  // The two sheets along x also cover the corners, so the two along z span just the rectangle's
  // depth and nothing overlaps at one height.
  flat(out, g.beyond, {0, s.hz + r * 0.5f}, {2 * ox, r}, kTileY);
  flat(out, g.beyond, {0, -s.hz - r * 0.5f}, {2 * ox, r}, kTileY);
  flat(out, g.beyond, {-s.hx - r * 0.5f, 0}, {r, 2 * s.hz}, kTileY);
  flat(out, g.beyond, {s.hx + r * 0.5f, 0}, {r, 2 * s.hz}, kTileY);
  // A darker band just outside the edge, so the rectangle's border reads from anywhere.
  const Color band{g.beyond.r * 0.8f, g.beyond.g * 0.8f, g.beyond.b * 0.8f, 1};
  // The band is 1.5 wide with its inner side on the edge; the extra 3 in length fills the corners,
  // 1.5 at each end.
  flat(out, band, {0, s.hz + 0.75f}, {2 * s.hx + 3, 1.5f}, kPatchY);
  flat(out, band, {0, -s.hz - 0.75f}, {2 * s.hx + 3, 1.5f}, kPatchY);
  flat(out, band, {-s.hx - 0.75f, 0}, {1.5f, 2 * s.hz}, kPatchY);
  flat(out, band, {s.hx + 0.75f, 0}, {1.5f, 2 * s.hz}, kPatchY);
}

void layStrip(Batches& out, const GroundStrip& st) {
  const Vec2 d = st.to - st.from;
  const float len = glm::length(d);
  const float turn = glm::degrees(std::atan2(d.x, d.y)); // from +z toward +x
  // The sheet's length runs along z before turning, which is why the angle is counted from +z: a
  // strip heading along +x is turned by 90 degrees.
  flat(out, st.color, (st.from + st.to) * 0.5f, {st.width, len}, kStripY, turn);
  // Discs of the strip's width round its ends and hide the joints where strips meet.
  disc(out, st.color, st.from, st.width * 0.5f, kStripY);
  disc(out, st.color, st.to, st.width * 0.5f, kStripY);
}

void layRim(Batches& out, const GroundDressing& g, const Site& s) {
  // Used without a null test; the table check requires the rim's kind to exist.
  const PropKind* k = findKind(g.rim);
  int index = 0;
  // Each side from corner to corner, the pieces laid along it; a piece is left out where a strip
  // crosses the edge, which makes a gate.
  for (int side = 0; side < 4; ++side) {
    // Sides 0 and 1 run along x at the far and near z edges, sides 2 and 3 along z at the right
    // and left edges.
    const bool alongX = side < 2;
    const float half = alongX ? s.hx + g.rimOut : s.hz + g.rimOut;
    const float edge = (side % 2 ? -1.0f : 1.0f) * ((alongX ? s.hz : s.hx) + g.rimOut);
    // As with the tiles, a whole number of pieces fills the side: 40 units at a step of 3 give 13
    // pieces 3.08 apart, each scaled by 1.03 so that they still meet.
    const int n = std::max(1, static_cast<int>(std::lround(2 * half / g.rimStep)));
    const float step = 2 * half / n;
    for (int i = 0; i < n; ++i) {
      const float t = -half + (i + 0.5f) * step;
      const Vec2 at = alongX ? Vec2(t, edge) : Vec2(edge, t);
      // Counted before the gate test, so a strip that opens a gate doesn't renumber the pieces
      // after it.
      ++index;
      // The margin is half a piece, so one whose centre is off the strip but whose end would reach
      // into it is left out too.
      if (s.onStrip(at, step * 0.5f)) continue;
      place(out, *k, at, alongX ? 0.0f : 90.0f, step / g.rimStep, 1, seedAt(s.stage, at), index);
    }
  }
}

void scatter(Batches& out, const ScatterRow& row, const PropKind& k, Site& s) {
  Random rnd(row.seed);
  int placed = 0;
  // In rows: grid points in order, rows 1.3 spacings apart, a few left out.
  const int columns = row.spacing > 0 ? static_cast<int>((row.x2 - row.x1) / row.spacing) + 1 : 0;
  // The 1 added counts the starting line: z from 0 to 10 with a spacing of 4 has rows 5.2 apart,
  // at 0 and 5.2, so 2 rows.
  const int rows = row.spacing > 0 ? static_cast<int>((row.z2 - row.z1) / (row.spacing * 1.3f)) + 1 : 0;
  // A free scatter gets 12 tries per wanted piece. This bounds the loop in a crowded area, where
  // fewer pieces than `count` may result.
  const int attempts = row.spacing > 0 ? columns * rows : row.count * 12;
  for (int attempt = 0; attempt < attempts && placed < row.count; ++attempt) {
    // These values are drawn on every attempt, even when the grid replaces them or the spot is
    // refused. Adding, removing or reordering a draw changes the layout of the whole row.
    Vec2 at(rnd.range(row.x1, row.x2), rnd.range(row.z1, row.z2));
    float turn = rnd.range(0.0f, 360.0f);
    const float scale = rnd.range(0.8f, 1.2f);
    const uint64_t seed = rnd.nextU64();
    if (row.spacing > 0) {
      const float jitter = row.spacing * 0.12f;
      // The attempt number walks the grid along x first: with 3 columns, attempt 7 is column 1 of
      // row 2. The jitter is at most 12% of the spacing, so neighbours stay apart.
      at = {row.x1 + (attempt % columns) * row.spacing + rnd.range(-jitter, jitter),
            row.z1 + (attempt / columns) * row.spacing * 1.3f + rnd.range(-jitter, jitter)};
      turn = rnd.range(-6.0f, 6.0f);
      // The point is given up, not retried, which leaves a gap in the row.
      if (!rnd.chance(0.75f)) continue;
    }
    const Footprint f = footprintOf(k, at, 0, scale * 1.0f);
    if (k.tall) {
      // Tall pieces stay outside the playable rectangle. The larger half extent is added to the
      // clearance, so the distance holds for the piece's longer side as well.
      if (s.inside(at, row.clear + std::max(f.rx, f.rz))) continue;
      if (std::any_of(s.placed.begin(), s.placed.end(), [&](const Footprint& o) { return o.overlaps(f, 0.3f); }))
        continue;
      s.placed.push_back(f);
    } else {
      // Low pieces stay at least 0.5 within the edge and off strips and obstacles. They aren't
      // recorded in `placed`, so they may overlap one another.
      if (!s.inside(at, -0.5f) || s.onStrip(at, 0.3f) || s.onObstacle(at, 0.6f)) continue;
    }
    place(out, k, at, turn, scale, row.detail, seed);
    ++placed;
  }
}

// Shows the decoration's level for the quality level (RenderSettings::decorationDetail), and
// follows it as the options change it.
class DressingDetail : public Component {
public:
  // Indexed directly by level, so slot 0 stays null.
  SceneObject* levels[4] = {}; // 1..3
  // Matches no level, so the first apply always takes effect.
  int shown = -1;

  void update() override { apply(); }
  void apply() {
    // Settings outside 1 to 3 show the nearest level.
    const int detail = std::clamp(RenderSettings::of(world()).decorationDetail, 1, 3);
    if (detail == shown) return;
    shown = detail;
    // One group shows at a time; they don't add up. A piece meant for several levels has to be in
    // each of those groups.
    for (int level = 1; level <= 3; ++level)
      if (levels[level]) levels[level]->setActive(level == detail);
  }
};

} // namespace

bool knownPropKind(std::string_view kind) { return findKind(kind) != nullptr; }

// An unknown kind counts as not tall.
bool tallPropKind(std::string_view kind) {
  const PropKind* k = findKind(kind);
  return k && k->tall;
}

// Returns the first problem found, or an empty string. The comparisons are negated so that a NaN
// fails them.
std::string checkDressingTables(const DressingTables& t) {
  const auto stageOk = [](int stage) { return stage >= 1 && stage <= 3; };
  if (t.grounds.size() != 3) return "ground table: one row per map";
  for (size_t i = 0; i < t.grounds.size(); ++i) {
    const GroundDressing& g = t.grounds[i];
    const std::string row = fmt::format("ground row {} (map {})", i, g.stage);
    if (g.stage != static_cast<int>(i) + 1) return row + ": rows go by map, 1, 2, 3";
    if (!(g.tile > 0 && g.grout >= 0 && g.grout < g.tile)) return row + ": tiles need a size above their grout";
    if (!(g.reach > 0)) return row + ": the ground beyond needs a reach";
    if (!knownPropKind(g.rim)) return row + fmt::format(": no prop kind \"{}\"", g.rim);
    if (!(g.rimStep > 0 && g.rimOut >= 0)) return row + ": the rim needs a step above 0 and an offset >= 0";
  }
  for (size_t i = 0; i < t.strips.size(); ++i) {
    const GroundStrip& s = t.strips[i];
    const std::string row = fmt::format("strip row {} (map {})", i, s.stage);
    if (!stageOk(s.stage)) return row + ": no such map";
    // A strip with equal ends has no direction to lay its sheet along.
    if (!(s.width > 0) || s.from == s.to) return row + ": a strip needs a width and two ends";
  }
  for (size_t i = 0; i < t.patches.size(); ++i) {
    const GroundPatch& p = t.patches[i];
    if (!stageOk(p.stage) || !(p.radius > 0))
      return fmt::format("patch row {} (map {}): needs a map and a radius above 0", i, p.stage);
  }
  for (size_t i = 0; i < t.props.size(); ++i) {
    const PropRow& p = t.props[i];
    const std::string row = fmt::format("prop row {} (map {}, \"{}\")", i, p.stage, p.kind);
    if (!stageOk(p.stage)) return row + ": no such map";
    if (!knownPropKind(p.kind)) return row + ": no such prop kind";
    if (!(p.scale > 0)) return row + ": the scale must be above 0";
    if (!tallPropKind(p.kind)) continue;
    // A tall prop stands off the playable rectangle, or on an obstacle.
    const MapTuning& map = kMapTable[static_cast<size_t>(p.stage - 1)];
    // Only the prop's centre is tested, and a centre exactly on the edge counts as outside.
    const bool inside = std::abs(p.at.x) < map.groundSize.x * 0.5f && std::abs(p.at.y) < map.groundSize.y * 0.5f;
    const bool onObstacle = std::any_of(kObstacleTable.begin(), kObstacleTable.end(), [&](const Obstacle& o) {
      return o.stage == p.stage && std::abs(p.at.x - o.center.x) <= o.size.x * 0.5f &&
             std::abs(p.at.y - o.center.y) <= o.size.z * 0.5f;
    });
    if (inside && !onObstacle) return row + ": a tall prop stands off the playable ground or on an obstacle";
  }
  for (size_t i = 0; i < t.scatters.size(); ++i) {
    const ScatterRow& s = t.scatters[i];
    const std::string row = fmt::format("scatter row {} (map {}, \"{}\")", i, s.stage, s.kind);
    if (!stageOk(s.stage)) return row + ": no such map";
    if (!knownPropKind(s.kind)) return row + ": no such prop kind";
    if (!(s.x1 < s.x2 && s.z1 < s.z2)) return row + ": the area goes x1 < x2, z1 < z2";
    if (s.count < 0 || s.detail < 1 || s.detail > 3) return row + ": count >= 0, detail 1..3";
    // scatter keeps tall pieces off the playable ground by this distance.
    if (tallPropKind(s.kind) && !(s.clear > 0)) return row + ": a tall kind keeps a clearance above 0";
  }
  return {};
}

void buildMapDressing(World& w, int stage, MeshRenderer& plainGround) {
  static std::once_flag checked;
  // The tables are the same for every map, so one check per run of the program is enough.
  std::call_once(checked, [] {
    const std::string err = checkDressingTables();
    if (!err.empty()) log::error("dressing tables: {}", err);
    assert(err.empty());
  });
  const MapLayout layout = layoutFor(stage);
  // layoutFor answers an unknown stage with map 1, so the stage is taken from its result; the
  // table lookups and filters below then agree with the layout.
  stage = layout.map.stage;
  const GroundDressing& g = kGroundDressingTable[static_cast<size_t>(stage - 1)];
  Site site{stage, layout.map.groundSize.x * 0.5f, layout.map.groundSize.y * 0.5f, {}, {}, {}};
  for (const GroundStrip& s : kGroundStripTable)
    if (s.stage == stage) site.strips.push_back(s);
  for (const Obstacle& o : layout.obstacles)
    site.obstacles.push_back({o.center.x, o.center.y, o.size.x * 0.5f, o.size.z * 0.5f});

  Batches out;
  // The shade is the outer ground's colour at 70%.
  out.shade = {g.beyond.r * 0.7f, g.beyond.g * 0.7f, g.beyond.b * 0.7f, 1};
  layGround(out, g, site, layout.look.groundColor);
  // Patches are seeded by map and position, so moving one changes its outline but leaves the
  // others alone.
  for (const GroundPatch& p : kGroundPatchTable)
    if (p.stage == stage) blob(out, p.color, p.at, p.radius, kPatchY, seedAt(stage, p.at));
  for (const GroundStrip& s : site.strips) layStrip(out, s);
  layRim(out, g, site);
  for (const Obstacle& o : layout.obstacles) dressObstacle(out, stage, o);
  for (const PropRow& r : kPropTable) {
    if (r.stage != stage) continue;
    const PropKind& k = *findKind(r.kind);
    // Low props are recorded as well as tall ones, so tall scattered pieces keep clear of both.
    site.placed.push_back(footprintOf(k, r.at, r.turn, r.scale));
    place(out, k, r.at, r.turn, r.scale, 1, seedAt(stage, r.at));
  }
  // Scatter rows run in table order, and tall pieces of an earlier row block spots for later ones.
  for (const ScatterRow& r : kScatterTable)
    if (r.stage == stage) scatter(out, r, *findKind(r.kind), site);

  // The tiles and the ground beyond cover the plain ground, which would only be drawn under them.
  plainGround.setEnabled(false);

  // One object per merged mesh, under a group per detail level.
  SceneObject& root = w.createObject("Dressing");
  // The tiles and the frame round them cover the ground out to the reach in every frame.
  SceneObject& cover = w.createObject("GroundCover", &root);
  cover.transform().localPosition = {0, kTileY, 0};
  // Half the playable ground plus the reach, the same outer edge as layGround's frame.
  cover.addComponent<GroundCover>().halfSize = {site.hx + g.reach, site.hz + g.reach};
  auto& gate = root.addComponent<DressingDetail>();
  for (int level = 1; level <= 3; ++level)
    gate.levels[level] = &w.createObject("Detail" + std::to_string(level), &root);
  // Two materials serve all the meshes; a batch's glow flag picks between them.
  const auto lit = std::make_shared<Material>(Color{1, 1, 1, 1});
  const auto glow = std::make_shared<Material>(Color{1, 1, 1, 1}, ShaderKind::Unlit);
  int n = 0;
  int triangles[4] = {0, 0, 0, 0};
  for (auto& [key, batch] : out.batches) {
    // Counted before the loop below moves the meshes out.
    for (const MeshData& m : batch.meshes) triangles[key.level] += m.triangleCount();
    SceneObject* group = gate.levels[key.level];
    const auto& mat = key.glow ? glow : lit;
    for (MeshData& m : batch.meshes) {
      if (m.indices.empty()) continue;
      SceneObject& o = w.createObject("Decor" + std::to_string(n++), group);
      // A batch's vertices are relative to the origin of its cell, so the object has to stand
      // there.
      o.transform().localPosition = Batches::origin(key.cx, key.cz);
      // The mesh data is moved, not copied, so `m` must not be read after this.
      auto& r = o.addComponent<MeshRenderer>(defineMesh(fmt::format("dressing{}", stage), std::move(m)), mat);
      r.castShadows = key.shadows;
    }
  }
  gate.apply(); // the current quality from the first frame
  log::debug("dressing of map {}: {} meshes, {}, {} and {} triangles at detail levels 1, 2 and 3", stage, n,
             triangles[1], triangles[2], triangles[3]);
}

} // namespace scenes
