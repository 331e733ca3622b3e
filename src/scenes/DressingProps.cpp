/*
 * Draws the map's decoration out of simple meshes. Each prop function places one kind's parts
 * through a Placer, which tints them and appends them to the merged Batches; kPropKinds ties those
 * functions to names, and findKind looks them up. dressObstacle instead adds trim to an existing
 * obstacle, chosen by its colour and mesh. Prop functions share the Placer's state: raising
 * `detail` affects all later parts, and each random draw moves the sequence on, so adding or
 * reordering draws changes the look of whatever follows.
 */
#include "scenes/DressingProps.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace scenes::dressing {

using namespace dr;

namespace {

// ---- colours ----

constexpr Color kWood{0.55f, 0.38f, 0.24f, 1}, kDarkWood{0.36f, 0.25f, 0.16f, 1}, kPaint{0.9f, 0.88f, 0.8f, 1},
    kLeaf{0.3f, 0.5f, 0.22f, 1}, kLeafDark{0.22f, 0.4f, 0.2f, 1}, kBark{0.4f, 0.3f, 0.22f, 1},
    kBrick{0.72f, 0.5f, 0.4f, 1}, kPlaster{0.88f, 0.82f, 0.7f, 1}, kRoof{0.55f, 0.24f, 0.2f, 1},
    kWindow{0.35f, 0.45f, 0.6f, 1}, kStoneGrey{0.56f, 0.56f, 0.58f, 1}, kSlate{0.3f, 0.32f, 0.38f, 1},
    kIron{0.16f, 0.16f, 0.18f, 1}, kDeadBark{0.3f, 0.27f, 0.25f, 1}, kWarmGlow{1.0f, 0.78f, 0.4f, 1},
    kConcrete{0.46f, 0.45f, 0.43f, 1}, kSteel{0.5f, 0.53f, 0.56f, 1}, kYellow{0.88f, 0.7f, 0.12f, 1},
    kBlack{0.12f, 0.12f, 0.12f, 1}, kOrange{0.85f, 0.42f, 0.15f, 1}, kBlue{0.22f, 0.38f, 0.6f, 1},
    kGreenPaint{0.3f, 0.45f, 0.35f, 1}, kCardboard{0.7f, 0.56f, 0.38f, 1};

// ---- prop kinds ----

void fence(Placer& p) {
  // One piece of fence along x, 2 units: a post and a rail, a second rail and a picket between at
  // high detail.
  p.part("boxNoBase", kPaint, {-1, 0.55f, 0}, {0.16f, 1.1f, 0.16f});
  // The rail runs from this piece's post at -1 to +1, where the next piece's post stands when
  // pieces are set 2 units apart.
  p.part("box", kPaint, {0, 0.8f, 0}, {2, 0.12f, 0.06f});
  // Batches::add puts a part into every level from its detail up to 3. Parts so far are in level 1
  // and above; from here on they are in level 3 only. The max keeps a higher detail set by the
  // caller.
  p.detail = std::max(p.detail, 3);
  p.part("box", kPaint, {0, 0.4f, 0}, {2, 0.1f, 0.06f});
  p.part("boxNoBase", kPaint, {0, 0.5f, -0.05f}, {0.18f, 1.0f, 0.04f});
}

// One draw in about three makes a fir, the rest a leafy tree. `h` is the trunk's height for the
// leafy tree, but only stretches the crown of the fir, whose trunk is fixed at 1.
void tree(Placer& p) {
  p.shadow(3.2f);
  const float h = p.rnd.range(1.3f, 2.0f);
  if (p.rnd.chance(0.3f)) { // a fir
    p.part("cyl6", kBark, {0, 0.5f, 0}, {0.35f, 1.0f, 0.35f});
    const Color c = p.vary(kLeafDark, 0.1f);
    // The two cones overlap. With h = 1.5 the lower one covers 0.7 to 2.8, hiding the trunk's top
    // at 1, and the upper one covers 2.125 to 4.075.
    p.part("cone6", c, {0, 1 + h * 0.5f, 0}, {2.6f, h * 1.4f, 2.6f});
    p.part("cone6", p.vary(c, 0.08f), {0, 1.6f + h, 0}, {1.9f, h * 1.3f, 1.9f});
    return;
  }
  p.part("cyl6", kBark, {0, h * 0.5f, 0}, {0.4f, h, 0.4f});
  const Color c = p.vary(kLeaf, 0.12f);
  const float r = p.rnd.range(2.2f, 2.9f);
  // The crown's centre follows both the trunk and its own size, so a wide crown sits higher; the
  // smaller second ball is offset up and to one side to break the outline.
  p.part("ball", c, {0, h + r * 0.35f, 0}, {r, r * 0.9f, r});
  p.part("ball", p.vary(c, 0.1f), {r * 0.25f, h + r * 0.7f, -r * 0.1f}, Vec3(r * 0.7f));
}

void bush(Placer& p) {
  p.shadow(1.8f);
  const Color c = p.vary(kLeafDark, 0.15f);
  p.part("ball", c, {0, 0.45f, 0}, {1.4f, 1.0f, 1.3f});
  p.part("ball", p.vary(c, 0.1f), {0.5f, 0.35f, 0.2f}, {0.9f, 0.7f, 0.9f});
  // The berry is drawn once for all levels, so the chance is decided here and a closer view never
  // disagrees with another build of the same seed.
  p.detail = std::max(p.detail, 3);
  if (p.rnd.chance(0.4f)) p.part("bead", {0.9f, 0.35f, 0.4f, 1}, {0.1f, 0.85f, -0.4f}, Vec3(0.2f));
}

void hedge(Placer& p) {
  p.part("bevelBox", kLeafDark, {0, 0.6f, 0}, {5, 1.2f, 1.2f});
  p.part("ball", p.vary(kLeafDark, 0.1f), {-1.5f, 1.1f, 0}, {1.6f, 0.6f, 1.1f});
  p.part("ball", p.vary(kLeafDark, 0.1f), {1.3f, 1.1f, 0}, {1.8f, 0.6f, 1.1f});
}

void house(Placer& p) {
  // A house's back wall across the yard's top, with its door at x = +2.
  p.part("box", kStoneGrey, {0, 0.3f, 0}, {24.4f, 0.6f, 8.4f});
  // The wall starts at 0.5, inside the stone base that ends at 0.6, so no gap shows between them.
  // Its front face is at z = -4; the details below sit just in front of it.
  p.part("box", kPlaster, {0, 2.8f, 0}, {24, 4.6f, 8});
  p.part("box", kBrick, {0, 3.0f, -4.02f}, {24, 0.5f, 0.1f}); // a band of brick
  for (float s : {-1.0f, 1.0f}) p.part("box", kRoof, {0, 6.1f, s * 2.1f}, {25, 0.35f, 5.2f}, {-s * 32, 0, 0});
  p.part("box", kBrick, {-7, 7.3f, 1}, {1.2f, 2.4f, 1.2f}); // the chimney
  p.part("box", kDarkWood, {2, 1.5f, -4.05f}, {1.5f, 2.6f, 0.12f});
  p.part("box", kPaint, {2, 2.9f, -4.1f}, {1.9f, 0.2f, 0.14f});
  p.part("box", kStoneGrey, {2, 0.15f, -4.5f}, {2.4f, 0.3f, 1});
  // These positions leave the door's stretch of wall, around x = 2, free of windows.
  for (float x : {-9.0f, -5.0f, 6.0f, 9.5f}) {
    p.part("box", kPaint, {x, 3.0f, -4.04f}, {1.9f, 1.7f, 0.1f});
    // The pane's front is at -4.13 and the frame's at -4.09, so the pane wins in the middle and
    // 0.2 of frame shows on every side.
    p.part("box", kWindow, {x, 3.0f, -4.08f}, {1.5f, 1.3f, 0.1f});
    p.part("box", kLeafDark, {x, 1.9f, -4.3f}, {2.0f, 0.35f, 0.5f}); // a flower box
    p.part("bead", {0.9f, 0.3f, 0.35f, 1}, {x - 0.5f, 2.15f, -4.4f}, Vec3(0.28f));
    p.part("bead", {0.95f, 0.8f, 0.3f, 1}, {x + 0.4f, 2.15f, -4.4f}, Vec3(0.28f));
  }
}

void shed(Placer& p) {
  p.part("box", kWood, {0, 1.4f, 0}, {5, 2.8f, 4});
  // The door below reaches -2.10, further out than these battens at -2.05, so it covers the ones
  // at 0 and 1 up to its height.
  for (float x : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f}) p.part("box", kDarkWood, {x, 1.4f, -2.02f}, {0.08f, 2.8f, 0.06f});
  p.part("box", kDarkWood, {0.6f, 1.1f, -2.06f}, {1.4f, 2.2f, 0.08f});
  p.part("box", kSlate, {0, 3.1f, 0.2f}, {5.6f, 0.25f, 5}, {-12, 0, 0});
}

void woodpile(Placer& p) {
  // Rows of 4, 3 and 2 logs, each centred on x = 0, so a row lies over the gaps of the one
  // beneath: the first is at -0.75 to 0.75, the second at -0.5 to 0.5. The turn of 90 degrees
  // about x lays the logs along z.
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 4 - row; ++i)
      p.part("cyl6", p.vary(kWood, 0.15f), {(i - (3 - row) * 0.5f) * 0.5f, 0.25f + row * 0.43f, 0},
             {0.48f, 2.2f, 0.48f}, {90, 0, 0});
}

void bench(Placer& p) {
  p.part("box", kWood, {0, 0.55f, 0}, {2.4f, 0.12f, 0.7f});
  p.part("box", kWood, {0, 1.0f, 0.35f}, {2.4f, 0.5f, 0.1f}, {-10, 0, 0});
  for (float x : {-1.0f, 1.0f}) p.part("box", kIron, {x, 0.27f, 0}, {0.12f, 0.55f, 0.6f});
}

void tuft(Placer& p) {
  const Color c = p.vary({0.36f, 0.52f, 0.24f, 1}, 0.15f);
  // One height drives all three blades, at h, 0.8h and 0.7h. Each centre is at half its blade's
  // height, which keeps the feet near the ground.
  const float h = p.rnd.range(0.3f, 0.5f);
  p.part("cone4", c, {0, h * 0.5f, 0}, {0.18f, h, 0.18f}, {0, 0, 12});
  p.part("cone4", c, {0.12f, h * 0.4f, 0.05f}, {0.16f, h * 0.8f, 0.16f}, {0, 30, -18});
  p.part("cone4", c, {-0.08f, h * 0.35f, -0.1f}, {0.14f, h * 0.7f, 0.14f}, {15, 0, 0});
}

void dryTuft(Placer& p) {
  const Color c = p.vary({0.42f, 0.42f, 0.28f, 1}, 0.15f);
  p.part("cone4", c, {0, 0.2f, 0}, {0.18f, 0.4f, 0.18f}, {0, 0, 14});
  p.part("cone4", c, {0.1f, 0.16f, 0.05f}, {0.15f, 0.32f, 0.15f}, {0, 0, -20});
}

void flowers(Placer& p) {
  static constexpr Color kPetals[] = {
      {0.95f, 0.35f, 0.35f, 1}, {0.98f, 0.85f, 0.3f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.7f, 0.45f, 0.9f, 1}};
  // Drawn before the loop, so both flowers of a clump share a colour. The bound passed to index
  // must equal the length of kPetals.
  const Color c = kPetals[p.rnd.index(4)];
  for (int i = 0; i < 2; ++i) {
    const Vec3 at(p.rnd.range(-0.35f, 0.35f), 0, p.rnd.range(-0.35f, 0.35f));
    p.part("cone4", kLeaf, at + Vec3(0, 0.12f, 0), {0.08f, 0.24f, 0.08f});
    p.part("bead", c, at + Vec3(0, 0.27f, 0), Vec3(0.16f));
  }
}

void stone(Placer& p) {
  p.part("bead", p.vary({0.55f, 0.54f, 0.52f, 1}, 0.12f), {0, 0.06f, 0},
         {p.rnd.range(0.3f, 0.6f), 0.2f, p.rnd.range(0.3f, 0.5f)});
}

void leaves(Placer& p) {
  static constexpr Color kFallen[] = {{0.75f, 0.45f, 0.18f, 1}, {0.6f, 0.32f, 0.15f, 1}, {0.72f, 0.6f, 0.25f, 1}};
  // The leaves lie 0.004 above kStripY, the highest ground layer, so they show on tiles, patches
  // and strips alike.
  for (int i = 0; i < 3; ++i)
    p.part("disc", kFallen[p.rnd.index(3)], {p.rnd.range(-0.5f, 0.5f), kStripY + 0.004f, p.rnd.range(-0.5f, 0.5f)},
           {0.22f, 0.004f, 0.14f}, {0, p.rnd.range(0.0f, 180.0f), 0});
}

void ironFence(Placer& p) {
  // 2.5 units of railing along x with a stone pillar at its start.
  p.part("box", kStoneGrey, {-1.25f, 0.9f, 0}, {0.42f, 1.8f, 0.42f});
  // Rails span -1.25 to 1.25, from this piece's pillar to the place of the next one at a spacing
  // of 2.5.
  p.part("box", kIron, {0, 0.35f, 0}, {2.5f, 0.07f, 0.07f});
  p.part("box", kIron, {0, 1.25f, 0}, {2.5f, 0.07f, 0.07f});
  for (float x : {-0.4f, 0.4f}) p.part("box", kIron, {x, 0.75f, 0}, {0.06f, 1.5f, 0.06f});
}

void grave(Placer& p) {
  const Color c = p.vary(kStoneGrey, 0.14f);
  // Drawn once and used for both the slab and its rounded top, so that they tilt the same way. A
  // positive lean about z carries the top toward -x, hence the negated sine.
  const float lean = p.rnd.range(-8.0f, 8.0f);
  p.part("box", c, {0, 0.5f, 0}, {0.9f, 1.0f, 0.22f}, {0, 0, lean});
  p.part("cyl6", c, {std::sin(glm::radians(-lean)) * 1.0f, 1.0f, 0}, {0.9f, 0.22f, 0.9f}, {90, 0, lean});
  p.detail = std::max(p.detail, 2); // the mound is a detail
  p.part("bead", p.vary({0.36f, 0.4f, 0.3f, 1}, 0.1f), {0, 0.02f, -0.9f}, {0.9f, 0.16f, 1.6f});
}

void cross(Placer& p) {
  const Color c = p.rnd.chance(0.5f) ? p.vary(kStoneGrey, 0.12f) : p.vary(kDarkWood, 0.15f);
  // Leans forward or back, about x, where the gravestone leans sideways. Stem and bar must share
  // the angle.
  const float lean = p.rnd.range(-10.0f, 10.0f);
  p.part("box", c, {0, 0.7f, 0}, {0.16f, 1.4f, 0.16f}, {lean, 0, 0});
  p.part("box", c, {0, 1.0f, 0}, {0.75f, 0.16f, 0.16f}, {lean, 0, 0});
  // The mound is left out of level 1, as for the gravestone.
  p.detail = std::max(p.detail, 2);
  p.part("bead", p.vary({0.36f, 0.4f, 0.3f, 1}, 0.1f), {0, 0.02f, -0.8f}, {0.8f, 0.2f, 1.5f});
}

void tomb(Placer& p) {
  p.part("bevelBox", kStoneGrey, {0, 0.5f, 0}, {2.4f, 1.0f, 1.4f});
  p.part("box", p.vary(kStoneGrey, 0.1f), {0, 1.05f, 0}, {2.6f, 0.15f, 1.6f});
  p.part("box", kStoneGrey, {0, 1.8f, 0}, {0.2f, 1.4f, 0.2f});
  p.part("box", kStoneGrey, {0, 2.05f, 0}, {0.8f, 0.2f, 0.2f});
}

void deadTree(Placer& p) {
  p.shadow(2.2f);
  const float h = p.rnd.range(3.5f, 5.0f);
  p.part("cone6", kDeadBark, {0, h * 0.5f, 0}, {0.8f, h, 0.8f});
  // Gives 3 to 5 branches, starting between 40 and 80 percent of the trunk's height.
  const int branches = 3 + p.rnd.index(3);
  for (int i = 0; i < branches; ++i) {
    const float y = h * p.rnd.range(0.4f, 0.8f), yaw = p.rnd.range(0.0f, 360.0f), len = p.rnd.range(1.2f, 2.2f);
    const float tilt = p.rnd.range(35.0f, 60.0f);
    // A branch from the trunk, leaning out by `tilt` from upright, toward `yaw`.
    const Vec3 dir(std::sin(glm::radians(tilt)) * std::cos(glm::radians(yaw)), std::cos(glm::radians(tilt)),
                   std::sin(glm::radians(tilt)) * std::sin(glm::radians(yaw)));
    // Turns the cone's up axis onto `dir`: the cross product is the axis, and the angle is `tilt`
    // again. With tilt at least 35 degrees the cross product is never zero, so normalising it is
    // well defined.
    const Quat q = glm::angleAxis(std::acos(dir.y), glm::normalize(glm::cross(Vec3(0, 1, 0), dir)));
    // The cone's centre is moved half its length along `dir`, which puts its base on the trunk's
    // axis. With tilt 60 and length 2 the tip ends 1 unit above the base.
    Mat4 m = glm::translate(p.base, Vec3(0, y, 0) + dir * (len * 0.5f)) * glm::mat4_cast(q);
    // Added directly because Placer::part takes only Euler turns. Detail and shadows must
    // therefore be passed by hand.
    p.out.add(shape("cone4"), kDeadBark, glm::scale(m, Vec3(0.22f, len, 0.22f)), p.detail, false, p.shadows);
  }
}

void chapel(Placer& p) {
  // The nave runs away from the camera; the tower faces it over the graves.
  p.part("box", kStoneGrey, {0, 2.6f, 2}, {9, 5.2f, 11});
  for (float s : {-1.0f, 1.0f}) p.part("box", kSlate, {s * 2.5f, 6.5f, 2}, {5.8f, 0.35f, 11.6f}, {0, 0, s * 38});
  // The tower spans z = -5.9 to -2.5 and the nave begins at -3.5, so they overlap by 1 unit.
  // Upward, the spire's cone starts at 9, where the tower ends, and reaches 13.4; the cross starts
  // at 13.3, inside the tip.
  p.part("box", p.vary(kStoneGrey, 0.05f), {0, 4.5f, -4.2f}, {3.4f, 9, 3.4f});
  p.part("cone6", kSlate, {0, 11.2f, -4.2f}, {3.8f, 4.4f, 3.8f}, {0, 30, 0});
  p.part("box", kIron, {0, 13.9f, -4.2f}, {0.12f, 1.2f, 0.12f});
  p.part("box", kIron, {0, 14.0f, -4.2f}, {0.6f, 0.12f, 0.12f});
  p.part("box", kDarkWood, {0, 1.2f, -5.95f}, {1.5f, 2.4f, 0.12f});
  p.part("cyl6", kDarkWood, {0, 2.4f, -5.95f}, {1.5f, 0.12f, 1.5f}, {90, 0, 0});
  // Glowing parts go to batches of their own, since glow is part of the batch key. The windows
  // stand slightly proud of the walls, here at -5.9 and on the sides at 4.5 either way.
  p.glow("box", kWarmGlow, {0, 6.6f, -5.95f}, {0.7f, 1.2f, 0.08f});
  for (float z : {-0.5f, 2.5f, 5.5f})
    for (float s : {-1.0f, 1.0f}) p.glow("box", kWarmGlow, {s * 4.55f, 2.8f, z}, {0.1f, 1.6f, 0.7f});
}

void gatePost(Placer& p) {
  p.part("box", kStoneGrey, {0, 1.2f, 0}, {0.8f, 2.4f, 0.8f});
  p.part("box", p.vary(kStoneGrey, 0.1f), {0, 2.45f, 0}, {1.0f, 0.2f, 1.0f});
  p.part("ball", kStoneGrey, {0, 2.8f, 0}, Vec3(0.55f));
}

void lantern(Placer& p) {
  // The pieces stack without gaps: pole to 3.4, plate to 3.5, light to 4.0, then the cap to 4.3.
  // Changing one height means moving all above it.
  p.part("box", kIron, {0, 1.7f, 0}, {0.12f, 3.4f, 0.12f});
  p.part("box", kIron, {0, 3.45f, 0}, {0.5f, 0.1f, 0.5f});
  p.glow("box", kWarmGlow, {0, 3.75f, 0}, {0.34f, 0.5f, 0.34f});
  p.part("cone4", kIron, {0, 4.15f, 0}, {0.6f, 0.3f, 0.6f}, {0, 45, 0});
}

void candle(Placer& p) {
  p.part("cyl6", {0.85f, 0.82f, 0.72f, 1}, {0, 0.12f, 0}, {0.12f, 0.24f, 0.12f});
  p.glow("bead", kWarmGlow, {0, 0.3f, 0}, {0.09f, 0.14f, 0.09f});
}

// Depends on `index`, which the caller must advance along the rim: even pieces are yellow, odd
// ones black. With a constant index every piece would have the same colour.
void kerb(Placer& p) {
  // Two units of kerb along x in alternating hazard paint.
  p.part("box", p.index % 2 ? kBlack : kYellow, {0, 0.14f, 0}, {2, 0.28f, 0.5f});
}

void hallWall(Placer& p) {
  // A hall's wall along x, 100 units, with piers, two pipe runs and high windows.
  p.part("box", kConcrete, {0, 5, 0}, {100, 10, 1});
  // Turned 90 degrees about z, the cylinder's height runs along x, so the 100 is the pipe's
  // length. Wall and pipes reach more than half a map square, so Batches files them under the
  // spanning batch, while the piers go to their own squares.
  p.part("cylinder", kSteel, {0, 3.2f, -0.9f}, {0.7f, 100, 0.7f}, {0, 0, 90});
  p.part("cylinder", kOrange, {0, 4.4f, -0.8f}, {0.45f, 100, 0.45f}, {0, 0, 90});
  // Steps of 8 are exact in float, so the pier at 48 is reached: 13 piers in all.
  for (float x = -48; x <= 48; x += 8) {
    p.part("box", p.vary(kConcrete, 0.05f), {x, 5, -0.6f}, {1.2f, 10, 0.6f});
    p.glow("box", {0.75f, 0.72f, 0.62f, 1}, {x + 4, 7.5f, -0.52f}, {4, 1.6f, 0.06f});
  }
}

void machine(Placer& p) {
  const Color body = p.rnd.chance(0.5f) ? kGreenPaint : kBlue;
  // All later parts are derived from these three sizes, so the gear stays on the body. With h =
  // 2.5 the box on top is centred at 2.9 and 0.8 high, so it rests exactly on 2.5.
  const float w = p.rnd.range(3, 5), d = p.rnd.range(2.5f, 3.5f), h = p.rnd.range(2, 3.2f);
  p.shadow(w + 1.2f);
  p.part("bevelBox", body, {0, h * 0.5f, 0}, {w, h, d});
  p.part("box", kSteel, {-w * 0.2f, h + 0.4f, 0}, {w * 0.4f, 0.8f, d * 0.6f});
  p.part("cylinder", kSteel, {w * 0.25f, h + 0.6f, 0}, {1, 1.2f, 1});
  p.part("box", kYellow, {0, 0.1f, 0}, {w + 0.3f, 0.2f, d + 0.3f});
  // The lamp's colour is a separate draw from the body's. It sticks out 0.05 from the front face,
  // enough not to share its plane.
  p.glow("box", p.rnd.chance(0.5f) ? Color{0.3f, 1, 0.4f, 1} : Color{1, 0.3f, 0.2f, 1},
         {-w * 0.3f, h * 0.7f, -d * 0.5f - 0.02f}, {0.3f, 0.3f, 0.06f});
}

void tank(Placer& p) {
  p.shadow(6.5f);
  p.part("cylinder", kSteel, {0, 3.5f, 0}, {5, 7, 5});
  // Sits on the cylinder's top at 7 and rises to 8.2.
  p.part("cone6", kSteel, {0, 7.6f, 0}, {5, 1.2f, 5});
  p.part("cyl6", kOrange, {0, 2, 0}, {5.1f, 0.4f, 5.1f});
  p.part("box", kIron, {0, 3.5f, -2.6f}, {0.5f, 7, 0.1f});
}

void chimney(Placer& p) {
  p.part("cylinder", kBrick, {0, 8, 0}, {2.4f, 16, 2.4f});
  p.part("cyl6", kConcrete, {0, 16.1f, 0}, {2.7f, 0.4f, 2.7f});
  p.part("box", kConcrete, {0, 1, 0}, {3.6f, 2, 3.6f});
}

void press(Placer& p) {
  p.part("box", kBlue, {0, 0.6f, 0}, {5, 1.2f, 4});
  // The columns run from 0.6 to 5.4, into both the bed, which ends at 1.2, and the head, which
  // starts at 5.0, so the frame has no gaps.
  for (float x : {-2.0f, 2.0f}) p.part("box", kBlue, {x, 3, 0}, {0.8f, 4.8f, 1.4f});
  p.part("box", kBlue, {0, 5.6f, 0}, {5, 1.2f, 2});
  p.part("box", kSteel, {0, 3.2f, 0}, {3, 0.8f, 2.4f});
  p.part("box", kYellow, {0, 1.25f, -2.05f}, {5, 0.12f, 0.1f});
}

void conveyor(Placer& p) {
  p.part("box", kSteel, {0, 1.0f, 0}, {16, 0.3f, 1.8f});
  p.part("box", kBlack, {0, 1.17f, 0}, {15.6f, 0.06f, 1.5f});
  for (float x = -7; x <= 7; x += 3.5f) p.part("box", kIron, {x, 0.45f, 0}, {0.25f, 0.9f, 1.6f});
  // The belt's top is at 1.2 and the cartons are 0.7 high, so a centre of 1.55 rests them on it. A
  // change to the belt's height has to move them as well.
  for (float x : {-5.0f, 1.0f, 4.5f}) p.part("box", kCardboard, {x, 1.55f, 0}, {1, 0.7f, 0.9f});
}

void crateStack(Placer& p) {
  // Two to four crates.
  const int n = 2 + p.rnd.index(3);
  for (int i = 0; i < n; ++i) {
    const Color c = p.rnd.chance(0.5f) ? p.vary(kWood, 0.1f) : p.vary(kCardboard, 0.1f);
    const float s = p.rnd.range(0.9f, 1.3f);
    // The first two rest on the ground, so their centre is at half their side. Later ones start
    // from 1.1, the middle of the 0.9 to 1.3 range of sizes.
    const float y = i < 2 ? s * 0.5f : 1.1f + s * 0.5f;
    p.part("box", c, {i == 1 ? 1.3f : (i == 3 ? 0.65f : 0.0f), y, i == 2 ? 0.1f : 0.0f}, Vec3(s),
           {0, p.rnd.range(-15.0f, 15.0f), 0});
  }
}

void barrel(Placer& p) {
  static constexpr Color kDrums[] = {kOrange, kBlue, {0.6f, 0.18f, 0.15f, 1}, kGreenPaint};
  const Color c = kDrums[p.rnd.index(4)];
  p.part("cylinder", c, {0, 0.6f, 0}, {0.9f, 1.2f, 0.9f});
  // Both hoops vary the drum's own colour, so they match whichever of the four was drawn.
  p.part("cyl6", p.vary(c, 0.25f), {0, 0.4f, 0}, {0.94f, 0.06f, 0.94f});
  p.part("cyl6", p.vary(c, 0.25f), {0, 0.85f, 0}, {0.94f, 0.06f, 0.94f});
}

void barrels(Placer& p) {
  // barrel draws at the Placer's base, so the base is moved for each drum and must be put back
  // before the one lying on its side is placed. Each call draws its own colour.
  const Mat4 keep = p.base;
  for (Vec2 at : {Vec2(0, 0), Vec2(1, 0.2f), Vec2(0.4f, 0.95f), Vec2(-0.9f, 0.6f)}) {
    p.base = glm::translate(keep, Vec3(at.x, 0, at.y));
    barrel(p);
  }
  p.base = keep;
  // Lying down, a drum 0.9 across rests on the ground at y = 0.45, its radius.
  p.part("cylinder", kOrange, {0.3f, 0.45f, -1.2f}, {0.9f, 1.2f, 0.9f}, {0, 0, 90});
}

void forklift(Placer& p) {
  p.part("bevelBox", kOrange, {0, 0.9f, 0.3f}, {1.6f, 1.1f, 2.4f});
  p.part("box", kBlack, {0, 2.0f, 0.6f}, {1.5f, 0.08f, 1.6f});
  for (float x : {-0.7f, 0.7f}) p.part("box", kBlack, {x, 1.5f, 0.6f}, {0.08f, 1.1f, 0.08f});
  for (float x : {-0.5f, 0.5f}) p.part("box", kIron, {x, 1.4f, -1.05f}, {0.12f, 2.8f, 0.12f});
  for (float x : {-0.35f, 0.35f}) p.part("box", kSteel, {x, 0.1f, -1.6f}, {0.15f, 0.08f, 1.1f});
  // Wheels are cylinders turned to have their axles along x; their centre at 0.35 is half their
  // 0.7 diameter.
  for (float x : {-0.8f, 0.8f})
    for (float z : {-0.5f, 1.1f}) p.part("cyl6", kBlack, {x, 0.35f, z}, {0.7f, 0.3f, 0.7f}, {0, 0, 90});
}

void lamp(Placer& p) {
  p.part("cyl6", kIron, {0, 2.5f, 0}, {0.2f, 5, 0.2f});
  p.part("box", kIron, {0, 5.0f, -0.5f}, {0.5f, 0.2f, 1.4f});
  // The light is 0.05 lower than the underside of the arm, so it shows beneath it.
  p.glow("box", {1, 0.85f, 0.55f, 1}, {0, 4.88f, -0.9f}, {0.4f, 0.06f, 0.6f});
}

void pipeStand(Placer& p) {
  for (float x : {-0.5f, 0.5f}) p.part("cylinder", kSteel, {x, 2, 0}, {0.5f, 4, 0.5f});
  p.part("cylinder", kOrange, {0, 3.6f, 0}, {0.45f, 2.2f, 0.45f}, {0, 0, 90});
  p.part("cyl6", {0.7f, 0.15f, 0.12f, 1}, {0, 1.5f, -0.4f}, {0.6f, 0.08f, 0.6f}, {90, 0, 0});
}

void turf(Placer& p) {
  // One colour for both discs: they lie at the same height, so a difference would show where they
  // overlap. The disc mesh is flat, so its 0.004 in y adds no thickness.
  const Color c = p.vary({0.34f, 0.47f, 0.25f, 1}, 0.12f);
  for (int i = 0; i < 2; ++i)
    p.part("disc", c, {p.rnd.range(-1.0f, 1.0f), kPatchY, p.rnd.range(-1.0f, 1.0f)},
           {p.rnd.range(1.2f, 2.4f), 0.004f, p.rnd.range(1.2f, 2.4f)});
}

void moss(Placer& p) {
  const Color c = p.vary({0.24f, 0.3f, 0.25f, 1}, 0.12f);
  for (int i = 0; i < 3; ++i)
    p.part("disc", c, {p.rnd.range(-1.0f, 1.0f), kPatchY, p.rnd.range(-1.0f, 1.0f)},
           {p.rnd.range(1.2f, 2.4f), 0.004f, p.rnd.range(1.2f, 2.4f)});
}

void slab(Placer& p) {
  p.part("plane", p.vary({0.38f, 0.37f, 0.35f, 1}, 0.1f), {0, kPatchY, 0},
         {p.rnd.range(0.25f, 0.45f), 1, p.rnd.range(0.25f, 0.45f)});
}

void stain(Placer& p) {
  const Color c = p.vary({0.34f, 0.33f, 0.31f, 1}, 0.08f);
  p.part("disc", c, {0, kPatchY, 0}, {p.rnd.range(0.8f, 1.8f), 0.004f, p.rnd.range(0.6f, 1.4f)});
  p.part("disc", c, {0.5f, kPatchY, 0.3f}, {0.7f, 0.004f, 0.6f});
}

void puddle(Placer& p) {
  // Raised 0.002 above the other patches, so a puddle over a stain or a slab does not share its
  // plane.
  p.part("disc", {0.3f, 0.33f, 0.38f, 1}, {0, kPatchY + 0.002f, 0},
         {p.rnd.range(1.0f, 2.0f), 0.004f, p.rnd.range(0.8f, 1.4f)});
}

void drain(Placer& p) {
  p.part("box", kIron, {0, 0.02f, 0}, {1.2f, 0.03f, 1.2f});
  // The bars' tops are at 0.045 and the plate's at 0.035, so they stand out by 0.01.
  for (float x : {-0.3f, 0.0f, 0.3f}) p.part("box", kSteel, {x, 0.035f, 0}, {0.08f, 0.02f, 1.1f});
}

void bolts(Placer& p) {
  p.part("box", p.vary({0.45f, 0.47f, 0.5f, 1}, 0.08f), {0, 0.015f, 0}, {1.4f, 0.03f, 1.0f});
  for (float x : {-0.55f, 0.55f})
    for (float z : {-0.35f, 0.35f}) p.part("bead", kSteel, {x, 0.04f, z}, Vec3(0.1f));
}

// One entry per prop function. The two numbers follow the half-widths of what is drawn along x and
// z: the conveyor, 16 long, has 8, and the hall wall, 100 long, has 50. Changing a prop's size
// means changing them here too.
constexpr PropKind kPropKinds[] = {
    {"fence", true, 1, 0.2f, fence},
    {"tree", true, 1.6f, 1.6f, tree},
    {"bush", true, 0.8f, 0.8f, bush},
    {"hedge", true, 2.6f, 0.7f, hedge},
    {"house", true, 12.5f, 4.5f, house},
    {"shed", true, 2.8f, 2.5f, shed},
    {"woodpile", true, 1.2f, 1.2f, woodpile},
    {"bench", true, 1.3f, 0.5f, bench},
    {"tuft", false, 0.2f, 0.2f, tuft},
    {"dryTuft", false, 0.2f, 0.2f, dryTuft},
    {"flowers", false, 0.4f, 0.4f, flowers},
    {"stone", false, 0.3f, 0.3f, stone},
    {"leaves", false, 0.5f, 0.5f, leaves},
    {"ironFence", true, 1.25f, 0.3f, ironFence},
    {"grave", true, 0.6f, 1.0f, grave},
    {"cross", true, 0.5f, 0.9f, cross},
    {"tomb", true, 1.4f, 0.9f, tomb},
    {"deadTree", true, 1.5f, 1.5f, deadTree},
    {"chapel", true, 5, 7.5f, chapel},
    {"gatePost", true, 0.5f, 0.5f, gatePost},
    {"lantern", true, 0.3f, 0.3f, lantern},
    {"candle", false, 0.1f, 0.1f, candle},
    {"kerb", false, 1, 0.25f, kerb},
    {"hallWall", true, 50, 1, hallWall},
    {"machine", true, 2.6f, 1.9f, machine},
    {"tank", true, 2.6f, 2.6f, tank},
    {"chimney", true, 1.8f, 1.8f, chimney},
    {"press", true, 2.6f, 2.1f, press},
    {"conveyor", true, 8, 1, conveyor},
    {"crateStack", true, 1.6f, 1, crateStack},
    {"barrel", true, 0.5f, 0.5f, barrel},
    {"barrels", true, 1.5f, 1.5f, barrels},
    {"forklift", true, 1, 1.7f, forklift},
    {"lamp", true, 0.4f, 0.9f, lamp},
    {"pipeStand", true, 1.2f, 0.5f, pipeStand},
    {"turf", true, 1.5f, 1.5f, turf},
    {"moss", true, 1.5f, 1.5f, moss},
    {"slab", true, 2, 2, slab},
    {"stain", false, 1, 0.8f, stain},
    {"puddle", false, 1, 0.7f, puddle},
    {"drain", false, 0.6f, 0.6f, drain},
    {"bolts", false, 0.7f, 0.5f, bolts},
};

// Packs a colour into 32 bits, red highest and alpha lowest, clamping each channel to 0..1 first.
// {1, 0.5, 0, 1} becomes 0xFF8000FF, as 127.5 rounds to 128.
uint32_t pack(const Color& c) {
  const auto b = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

} // namespace

// Returns a pointer into the static table, valid for the program's life, or null for an unknown
// name. Names are compared exactly, including case.
const PropKind* findKind(std::string_view name) {
  for (const PropKind& k : kPropKinds)
    if (k.name == name) return &k;
  return nullptr;
}

// Looks for the obstacles that keep to their footprints: straps on crates, a cap on stone walls,
// a roofed well, a cross on each tomb, coping on the cemetery's walls, gear on the machines,
// bands on the pillars, ribs on the containers.
void dressObstacle(Batches& out, int stage, const Obstacle& o) {
  // The frame's origin is the obstacle's centre on the ground, so heights below are counted from 0
  // and sz.y is its top.
  const Vec3 c(o.center.x, 0, o.center.y), sz = o.size;
  Placer p{out};
  p.base = glm::translate(Mat4(1.0f), c);
  p.rnd.setSeed(seedAt(stage, o.center));
  // An obstacle's kind is recognised by its colour, compared at 8 bits per channel so that tiny
  // float differences do not matter. One whose colour matches no constant below gets no trim.
  const auto same = [](const Color& a, const Color& b) { return pack(a) == pack(b); };
  // The mesh separates kinds that share a colour: stone is a wall as a box and a well otherwise,
  // rust a container as a box and a pillar otherwise. The order of the branches relies on this.
  const bool box = o.mesh == "bevelBox";
  if (same(o.color, kCrate) && box) {
    // Straps stand out 0.02 on each side, or they would share the crate's faces. On a crate 2 high
    // they are at 0.44 and 1.56.
    for (float y : {0.22f, 0.78f}) p.part("box", kDarkWood, {0, sz.y * y, 0}, {sz.x + 0.04f, 0.14f, sz.z + 0.04f});
    p.part("box", kDarkWood, {0, sz.y + 0.01f, 0}, {sz.x * 0.9f, 0.02f, 0.14f});
    p.part("box", kDarkWood, {0, sz.y + 0.01f, 0}, {0.14f, 0.02f, sz.z * 0.9f});
  } else if (same(o.color, kStone) && box) {
    // The cap begins 0.01 inside the wall's top and overhangs it by 0.06 all round.
    p.part("box", {0.64f, 0.63f, 0.62f, 1}, {0, sz.y + 0.06f, 0}, {sz.x + 0.12f, 0.14f, sz.z + 0.12f});
    p.part("ball", {0.32f, 0.48f, 0.25f, 1}, {sz.x * 0.25f, sz.y + 0.1f, 0}, {sz.x * 0.3f, 0.25f, sz.z * 0.6f});
  } else if (same(o.color, kStone)) {
    // Half the smaller side, so the factors near 2 below are diameters: for a well 2 across, r is
    // 1, the rim 2.04 and the water 1.5. The water's top lies just above the rim's, which would
    // otherwise hide it.
    const float r = std::min(sz.x, sz.z) * 0.5f;
    p.part("cylinder", {0.42f, 0.42f, 0.45f, 1}, {0, sz.y + 0.1f, 0}, {r * 2.04f, 0.25f, r * 2.04f});
    p.part("cylinder", {0.12f, 0.18f, 0.25f, 1}, {0, sz.y + 0.23f, 0}, {r * 1.5f, 0.02f, r * 1.5f});
    for (float s : {-1.0f, 1.0f}) p.part("box", kDarkWood, {s * r * 0.8f, sz.y + 0.8f, 0}, {0.16f, 1.6f, 0.16f});
    p.part("cone6", kRoof, {0, sz.y + 2.0f, 0}, {r * 2.2f, 0.9f, r * 2.2f}, {0, 30, 0});
  } else if (same(o.color, kGrave)) {
    p.part("box", {0.4f, 0.4f, 0.44f, 1}, {0, 0.1f, 0}, {sz.x + 0.1f, 0.2f, sz.z + 0.1f});
    p.part("box", {0.34f, 0.34f, 0.38f, 1}, {0, sz.y * 0.55f, -sz.z * 0.5f - 0.01f}, {sz.x * 0.6f, 0.4f, 0.04f});
    p.part("box", o.color, {0, sz.y + 0.5f, 0}, {0.2f, 1.0f, 0.2f});
    p.part("box", o.color, {0, sz.y + 0.65f, 0}, {0.8f, 0.2f, 0.2f});
  } else if (same(o.color, kGraveyardWall)) {
    p.part("box", {0.48f, 0.44f, 0.42f, 1}, {0, sz.y + 0.08f, 0}, {sz.x + 0.2f, 0.16f, sz.z + 0.2f});
    // A wall may run along either axis; a square one counts as running along x. Lengths and
    // thicknesses below swap on this flag.
    const bool alongX = sz.x >= sz.z;
    const float len = alongX ? sz.x : sz.z;
    // Piers are spread evenly with one at each end, about 3.5 apart: a wall of 10 rounds to 3 bays
    // of 3.33 and gets 4 piers. The max keeps a short wall at one bay instead of dividing by zero,
    // and the 0.01 keeps rounding errors from dropping the last pier.
    for (float t = -len * 0.5f; t <= len * 0.5f + 0.01f; t += len / std::max(1.0f, std::round(len / 3.5f))) {
      const Vec3 at = alongX ? Vec3(t, sz.y * 0.5f, 0) : Vec3(0, sz.y * 0.5f, t);
      p.part("box", {0.3f, 0.27f, 0.26f, 1}, at,
             {alongX ? 0.5f : sz.x + 0.1f, sz.y + 0.3f, alongX ? sz.z + 0.1f : 0.5f});
    }
    p.part("ball", {0.25f, 0.35f, 0.22f, 1},
           {alongX ? sz.x * 0.2f : 0.0f, sz.y * 0.3f, alongX ? -sz.z * 0.5f : sz.z * 0.2f}, {1.4f, 0.9f, 0.6f});
  } else if (same(o.color, kMachine)) {
    p.part("box", kSteel, {-sz.x * 0.2f, sz.y + 0.35f, 0}, {sz.x * 0.45f, 0.7f, sz.z * 0.6f});
    p.part("cylinder", kOrange, {sz.x * 0.25f, sz.y + 0.5f, sz.z * 0.1f}, {0.9f, 1.0f, 0.9f});
    // Starts 0.9 above the machine's top, inside the drum that ends at 1.0, so the pipe joins it.
    p.part("cyl6", kIron, {sz.x * 0.25f, sz.y + 1.4f, sz.z * 0.1f}, {0.4f, 1.0f, 0.4f});
    // Eight stripes fill the width exactly, front and back. On a machine 8 wide each is 1 wide,
    // centred from -3.5 to 3.5.
    for (int i = 0; i < 8; ++i) {
      const float t = -0.5f + (i + 0.5f) / 8;
      p.part("box", i % 2 ? kBlack : kYellow, {t * sz.x, 0.12f, -sz.z * 0.5f - 0.02f}, {sz.x / 8, 0.24f, 0.04f});
      p.part("box", i % 2 ? kBlack : kYellow, {t * sz.x, 0.12f, sz.z * 0.5f + 0.02f}, {sz.x / 8, 0.24f, 0.04f});
    }
    p.glow("box", {0.3f, 1, 0.4f, 1}, {-sz.x * 0.3f, sz.y * 0.65f, -sz.z * 0.5f - 0.03f}, {0.35f, 0.25f, 0.04f});
    p.glow("box", {1, 0.35f, 0.2f, 1}, {-sz.x * 0.15f, sz.y * 0.65f, -sz.z * 0.5f - 0.03f}, {0.35f, 0.25f, 0.04f});
  } else if (same(o.color, kRust) && !box) {
    // Here r is the whole smaller side, the pillar's diameter, not half of it as for the well.
    const float r = std::min(sz.x, sz.z);
    p.part("cyl6", kConcrete, {0, 0.25f, 0}, {r * 1.2f, 0.5f, r * 1.2f});
    // Two pairs of bands, each yellow with black directly on top: both are 0.25 high and 0.25
    // apart. On a pillar 4 high the lower pair is centred at 1.4 and 1.65.
    for (float y : {0.35f, 0.7f})
      for (int i = 0; i < 2; ++i)
        p.part("cylinder", i ? kBlack : kYellow, {0, sz.y * y + i * 0.25f, 0}, {r * 1.07f, 0.25f, r * 1.07f});
  } else if (same(o.color, kRust)) {
    const bool alongX = sz.x >= sz.z;
    const float len = alongX ? sz.x : sz.z;
    // One rib per unit, starting half a unit in from the end: a container 6 long gets six, from
    // -2.5 to 2.5. They stand out 0.03 from the sides and stop 0.05 short of the top.
    for (float t = -len * 0.5f + 0.5f; t < len * 0.5f; t += 1.0f) {
      const Vec3 at = alongX ? Vec3(t, sz.y * 0.5f, 0) : Vec3(0, sz.y * 0.5f, t);
      p.part("box", {0.46f, 0.26f, 0.17f, 1}, at,
             {alongX ? 0.14f : sz.x + 0.06f, sz.y - 0.1f, alongX ? sz.z + 0.06f : 0.14f});
    }
  }
}

} // namespace scenes::dressing
