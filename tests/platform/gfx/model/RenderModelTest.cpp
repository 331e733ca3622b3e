// What a frame draws: materials shared or owned, the render queue's gathering (visibility,
// grouping, posed parts, lines, the wipe), the quality levels and the meshes themselves.
#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/AppFocus.hpp"
#include "platform/gfx/model/LineRenderer.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/gfx/model/ProceduralMesh.hpp"
#include "platform/gfx/model/RenderQueue.hpp"
#include "platform/gfx/model/RenderSettings.hpp"
#include "platform/gfx/model/ScreenCapture.hpp"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace dr {
namespace {

// Checks the data a frame is drawn from, without drawing anything. Most tests build a small world,
// call RenderQueue::build and read back the lists it fills: opaque and blended instances by mesh
// name, lines, and the wipe. Placement is read from the last column of an instance's model matrix,
// which is how hierarchy, animated pose and hand goals become visible here. The remaining tests
// cover materials, the per-world settings, capture and focus objects reached through of(world),
// and the geometry of the built-in meshes.
TEST(Material, ownCopyLeavesTheSharedMaterialAndOtherRenderersAlone) {
  World world;
  auto shared = std::make_shared<Material>(Color{0.5f, 0.5f, 0.5f, 1});
  auto& a = world.createObject("A").addComponent<MeshRenderer>("box", shared);
  auto& b = world.createObject("B").addComponent<MeshRenderer>("box", shared);
  a.material().setColor("_Emission", {1, 0, 0, 1});
  a.material().color = {1, 1, 1, 1};
  EXPECT_TRUE(a.hasOwnMaterial());
  // Comparing pointers shows that b still draws the shared object itself, not an equal copy.
  EXPECT_EQ(b.drawMaterial(), shared.get());
  EXPECT_EQ(shared->emission(), (Color{0, 0, 0, 0}));
  EXPECT_EQ(a.drawMaterial()->emission(), (Color{1, 0, 0, 1}));
  // The copy is made once: later calls change the same material.
  Material* first = &a.material();
  EXPECT_EQ(&a.material(), first);
}

TEST(Material, propertiesByNameAndIdAreTheSame) {
  Material m;
  const int step = Material::propertyToId("_Step");
  EXPECT_EQ(step, Material::propertyToId("_Step"));
  EXPECT_NE(step, Material::propertyToId("_Emission"));
  EXPECT_FALSE(m.hasFloat(step));
  // A property that was never set returns the caller's fallback, here -1, so hasFloat is what
  // tells unset from a stored value.
  EXPECT_EQ(m.getFloat(step, -1), -1);
  m.setFloat("_Step", 0.75f);
  EXPECT_EQ(m.getFloat(step), 0.75f);
  m.setFloat(step, 0.25f);
  EXPECT_EQ(m.getFloat("_Step"), 0.25f);
}

// One queue is used for several builds in some tests, so build has to discard what the previous
// call gathered.
struct QueueFixture : ::testing::Test {
  World world;
  RenderQueue q;
  SceneObject& mesh(const char* name, const char* meshName, Color c, SceneObject* parent = nullptr) {
    SceneObject& o = world.createObject(name, parent);
    o.addComponent<MeshRenderer>(meshName, c);
    return o;
  }
};

TEST_F(QueueFixture, groupsByMeshAndSkipsWhatIsNotShown) {
  mesh("A", "box", {1, 0, 0, 1});
  mesh("B", "box", {0, 1, 0, 1});
  mesh("C", "sphere", {0, 0, 1, 1});
  SceneObject& hidden = mesh("Hidden", "box", {1, 1, 1, 1});
  hidden.setActive(false);
  SceneObject& parent = world.createObject("Parent");
  mesh("UnderHidden", "cone", {1, 1, 1, 1}, &parent);
  // The child stays active itself; it must be skipped because an ancestor is not.
  parent.setActive(false);
  SceneObject& off = mesh("Off", "box", {1, 1, 1, 1});
  // Here the object stays active and only its renderer is switched off, a separate reason to skip
  // it.
  off.getComponent<MeshRenderer>()->setEnabled(false);
  // An alpha below 1 is what sends this one to the blended list rather than the opaque one.
  mesh("Glass", "box", {1, 1, 1, 0.5f});
  SceneObject& gone = mesh("Gone", "box", {1, 1, 1, 1});
  world.remove(gone); // marked: not drawn even in the frame it was removed

  q.build(world);
  EXPECT_EQ(q.opaque["box"].size(), 2u);
  EXPECT_EQ(q.opaque["sphere"].size(), 1u);
  // Accepts both a missing group and an empty one. The count check comes first because operator[]
  // would insert the key.
  EXPECT_EQ(q.opaque.count("cone") ? q.opaque["cone"].size() : 0u, 0u);
  EXPECT_EQ(q.blended["box"].size(), 1u);
  // Two opaque boxes, one sphere and the blended box: the total spans both lists.
  EXPECT_EQ(q.instanceCount(), 4);
}

TEST_F(QueueFixture, childrenAreDrawnAtTheirWorldPlacement) {
  SceneObject& root = world.createObject("Root");
  root.transform().localPosition = {10, 0, 0};
  root.transform().localScale = {2, 2, 2};
  SceneObject& child = mesh("Child", "box", {1, 1, 1, 1}, &root);
  child.transform().localPosition = {0, 1, 0};
  q.build(world);
  // The root's scale applies to the child's offset before its position is added: (10, 0, 0) + 2 *
  // (0, 1, 0) = (10, 2, 0). The length of the first column is the scale along x.
  const Mat4& m = q.opaque["box"].at(0).model;
  EXPECT_NEAR(glm::length(Vec3(m[3]) - Vec3(10, 2, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::length(Vec3(m[0])), 2, 1e-5f);
}

TEST_F(QueueFixture, partsFollowTheAnimatorsPose) {
  AnimationClip raise;
  raise.name = "raise";
  raise.length = 1;
  // The curve is tied to the object below by the name armR. Its single key holds the same offset
  // and turn for the whole clip, so the time passed to advance does not affect the result.
  raise.parts = {PartCurve{"armR", {PartKey::at(0, {0, 0.5f, 0}, {0, 0, 90})}}};
  AnimatorController c;
  c.clips = {raise};
  c.layers = {AnimatorLayer("Base", 1, "Raise", {AnimatorState("Raise", "raise")})};
  SceneObject& root = world.createObject("Character");
  SceneObject& arm = world.createObject("armR", &root);
  arm.transform().localPosition = {1, 0, 0};
  SceneObject& armMesh = mesh("mesh", "box", {1, 1, 1, 1}, &arm);
  armMesh.transform().localPosition = {0, -1, 0};
  // A different mesh from the arm's puts the body in its own group, so at(0) is unambiguous for
  // both.
  mesh("body", "bevelBox", {1, 1, 1, 1}, &root);
  Animator& anim = root.addComponent<Animator>(AnimatorController::make(std::move(c)));
  anim.advance(0.1f);

  q.build(world);
  // The arm's joint moved up by 0.5 and turned 90 degrees about z, carrying the mesh below it.
  const Mat4& m = q.opaque["box"].at(0).model;
  // Turning (0, -1, 0) by 90 degrees about z gives (1, 0, 0), so the mesh is expected at (2, 0.5,
  // 0).
  const Vec3 expected = Vec3(1, 0.5f, 0) + eulerToQuat({0, 0, 90}) * Vec3(0, -1, 0);
  EXPECT_NEAR(glm::length(Vec3(m[3]) - expected), 0, 1e-4f);
  // The body has no pose entry and stays at rest.
  EXPECT_NEAR(glm::length(Vec3(q.opaque["bevelBox"].at(0).model[3])), 0, 1e-6f);
}

TEST_F(QueueFixture, anArmReachesForItsHandGoalByTheGoalsWeight) {
  AnimationClip idle;
  idle.name = "idle";
  AnimatorController c;
  c.clips = {idle};
  c.layers = {AnimatorLayer("Base", 1, "Idle", {AnimatorState("Idle", "idle")})};
  SceneObject& root = world.createObject("Character");
  SceneObject& arm = world.createObject("armL", &root);
  arm.transform().localPosition = {1, 0, 0};
  mesh("mesh", "box", {1, 1, 1, 1}, &arm).transform().localPosition = {0, -1, 0};
  Animator& anim = root.addComponent<Animator>(AnimatorController::make(std::move(c)));
  // The goal lies 3 units ahead of the shoulder at (1, 0, 0), further than the mesh hangs below
  // it, so the arm can only point at it and not touch it.
  anim.setIKPosition(IKGoal::LeftHand, {1, 0, 3});

  struct Case {
    float weight;
    Vec3 hand; // where the arm's mesh centre ends up
  };
  // Half weight turns the arm 45 degrees, halfway from hanging down to pointing along +z, so both
  // components are sqrt(0.5). The mesh stays 1 unit from the shoulder: the rotation is blended,
  // not the position.
  const float h = std::sqrt(0.5f);
  for (Case k : {Case{0, {1, -1, 0}}, Case{1, {1, 0, 1}}, Case{0.5f, {1, -h, h}}}) {
    anim.setIKPositionWeight(IKGoal::LeftHand, k.weight);
    // No frame is stepped between the cases, so build must pick up the new weight by itself, and
    // one case's turn must not add to the next.
    q.build(world);
    const Vec3 at(q.opaque["box"].at(0).model[3]);
    EXPECT_NEAR(glm::length(at - k.hand), 0, 1e-4f) << "weight " << k.weight;
  }
  // The right hand's goal does not move the left arm.
  anim.setIKPositionWeight(IKGoal::LeftHand, 0);
  // Same point as before at full weight, so an arm answering to the wrong goal would end at (1, 0,
  // 1) instead of hanging at (1, -1, 0).
  anim.setIKPosition(IKGoal::RightHand, {1, 0, 3});
  anim.setIKPositionWeight(IKGoal::RightHand, 1);
  q.build(world);
  EXPECT_NEAR(glm::length(Vec3(q.opaque["box"].at(0).model[3]) - Vec3(1, -1, 0)), 0, 1e-4f);
}

TEST_F(QueueFixture, linesInLocalSpaceFollowTheirObjectAndZeroWidthDrawsNothing) {
  SceneObject& o = world.createObject("Beam");
  o.transform().localPosition = {0, 1, 0};
  o.transform().setEulerAngles({0, 90, 0});
  LineRenderer& lr = o.addComponent<LineRenderer>();
  lr.useWorldSpace = false;
  lr.setPosition(1, {0, 0, 20});
  lr.widthMultiplier = 2;
  lr.startWidth = 0.5f;
  lr.endWidth = 0.25f;
  q.build(world);
  ASSERT_EQ(q.lines.size(), 1u);
  // The 90 degree yaw turns the local point (0, 0, 20) into (20, 0, 0), and the object's height
  // adds 1 to y.
  EXPECT_NEAR(glm::length(q.lines[0].points[1] - Vec3(20, 1, 0)), 0, 1e-4f);
  // Widths arrive already multiplied: 0.5 * 2 = 1 at the start and 0.25 * 2 = 0.5 at the end.
  EXPECT_FLOAT_EQ(q.lines[0].widths[0], 1.0f);
  EXPECT_FLOAT_EQ(q.lines[0].widths[1], 0.5f);
  lr.widthMultiplier = 0;
  q.build(world);
  EXPECT_TRUE(q.lines.empty());
}

TEST_F(QueueFixture, aWipeMaterialBecomesTheFullScreenWipeWithItsStep) {
  SceneObject& o = world.createObject("Transition");
  auto& mr = o.addComponent<MeshRenderer>("quad", std::make_shared<Material>(Color{0, 0, 0, 1}, ShaderKind::Wipe));
  // The step goes to the renderer's own copy of the material, so the queue has to read the
  // material actually drawn, not the one passed in.
  mr.material().setFloat("_Step", 0.4f);
  q.build(world);
  EXPECT_TRUE(q.wipe);
  EXPECT_FLOAT_EQ(q.wipeStep, 0.4f);
  EXPECT_EQ(q.wipeEdgeColor, (Color{0, 0, 0, 1})) << "the edge takes the wipe's colour unless told";
  // The quad that carries the wipe is taken out of the ordinary instances; otherwise it would also
  // be drawn as an object in the scene.
  EXPECT_EQ(q.instanceCount(), 0);
  mr.material().setColor("_EdgeColor", Color{0.6f, 0.1f, 0, 1});
  q.build(world);
  EXPECT_EQ(q.wipeEdgeColor, (Color{0.6f, 0.1f, 0, 1}));
  o.setActive(false);
  q.build(world);
  // The flag was set by the previous build, so it must be reset even when no wipe is found.
  EXPECT_FALSE(q.wipe);
}

TEST(RenderSettingsTest, qualityLevelsSetScaleSamplesAndShadows) {
  World world;
  RenderSettings& rs = RenderSettings::of(world);
  struct Row {
    int level;
    float scale;
    int samples;
    int shadows;
  };
  // Rows run in ascending order, so level 3 is the state that the rejected level below must leave
  // intact.
  for (Row r : {Row{1, 0.55f, 1, 0}, Row{2, 0.83f, 2, 1024}, Row{3, 1.0f, 4, 2048}}) {
    EXPECT_TRUE(rs.applyQualityLevel(r.level));
    EXPECT_FLOAT_EQ(rs.renderScale(), r.scale) << r.level;
    EXPECT_EQ(rs.msaaSamples(), r.samples) << r.level;
    EXPECT_EQ(rs.shadowResolution(), r.shadows) << r.level;
    EXPECT_EQ(rs.decorationDetail, r.level);
  }
  // An unknown level leaves everything as it was.
  EXPECT_FALSE(rs.applyQualityLevel(0));
  EXPECT_FLOAT_EQ(rs.renderScale(), 1.0f);
  EXPECT_EQ(rs.decorationDetail, 3);
  // The world keeps a single settings object, so a reference taken once stays the one that later
  // callers see.
  EXPECT_EQ(&RenderSettings::of(world), &rs);
}

TEST(RenderSettingsTest, outOfRangeValuesAreBroughtIntoRange) {
  World world;
  RenderSettings& rs = RenderSettings::of(world);
  // Counts between supported values go down, 3 to 2, those above 4 are capped, and zero or
  // negative means a single sample.
  const std::pair<int, int> samples[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {8, 4}, {-5, 1}};
  for (auto [in, out] : samples) {
    rs.setMsaaSamples(in);
    EXPECT_EQ(rs.msaaSamples(), out) << in;
  }
  rs.setRenderScale(0);
  EXPECT_FLOAT_EQ(rs.renderScale(), 0.25f);
  rs.setRenderScale(0.83f);
  // NaN compares false with everything, so a plain range clamp could let it through. It is ignored
  // and the previous scale stays.
  rs.setRenderScale(std::nanf(""));
  EXPECT_FLOAT_EQ(rs.renderScale(), 0.83f);
  rs.setShadowResolution(1000);
  EXPECT_EQ(rs.shadowResolution(), 1024);
}

TEST(ScreenCaptureTest, aRequestNobodyDrawsIsDroppedAfterItsFrame) {
  World world;
  world.step(1.0f / 60);
  ScreenCapture::of(world).captureScreenshot("Screenshots/x.png", 2);
  EXPECT_TRUE(ScreenCapture::of(world).hasPending());
  // The request must outlive this step, because a frame's draw comes after its step; dropping it
  // here would lose every capture.
  world.step(1.0f / 60); // its own frame's end: still there for that frame's draw
  EXPECT_TRUE(ScreenCapture::of(world).hasPending());
  world.step(1.0f / 60); // nobody took it
  EXPECT_FALSE(ScreenCapture::of(world).hasPending());
}

TEST(AppFocusTest, listenersHearChangesOnlyWhileTheirComponentLives) {
  World world;
  auto& a = world.createObject("A").addComponent<MeshRenderer>();
  auto& b = world.createObject("B").addComponent<MeshRenderer>();
  std::vector<std::string> heard;
  AppFocus& focus = AppFocus::of(world);
  focus.listen(a, [&](bool f) { heard.push_back(std::string("a") + (f ? "+" : "-")); });
  focus.listen(b, [&](bool f) { heard.push_back(std::string("b") + (f ? "+" : "-")); });
  // Focus starts as true, so this sets the value it already has.
  focus.set(true); // no change: nobody is called
  focus.set(false);
  world.remove(b.object());
  world.step(1.0f / 60);
  // The step above has completed b's removal, so only a hears the return. The count below shows
  // that b's entry is gone, not merely silent.
  focus.set(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"a-", "b-", "a+"}));
  EXPECT_EQ(focus.listenerCount(), 1u);
}

TEST(ProceduralMeshTest, everyMeshIsClosedOrFlatWithOutwardTriangles) {
  for (const std::string& name : ProceduralMesh::names()) {
    const MeshData m = ProceduralMesh::build(name);
    ASSERT_GT(m.triangleCount(), 0) << name;
    const bool flat = name == "plane" || name == "quad";
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                 c = m.vertices[m.indices[i + 2]].position;
      // With counter-clockwise winding this points out of the front face. Its length does not
      // matter, since only signs are tested.
      const Vec3 n = glm::cross(b - a, c - a);
      // The winding agrees with the stored normals, and (for the solids) faces away from the centre.
      EXPECT_GT(glm::dot(n, m.vertices[m.indices[i]].normal), 0) << name << " triangle " << i / 3;
      if (!flat) {
        // The sum is three times the triangle's centre. The solids surround the origin, so a
        // positive product means the face looks outward. Flat meshes are left out because their
        // triangles have no inside to face away from.
        EXPECT_GT(glm::dot(n, a + b + c), 0) << name << " triangle " << i / 3;
      }
    }
    // Everything fits the unit box the header promises (the plane and capsule are larger).
    float extent = 0;
    // Height is left out because the capsule is taller than the unit box; only x and z are bounded
    // here.
    for (auto& v : m.vertices) extent = std::max({extent, std::abs(v.position.x), std::abs(v.position.z)});
    EXPECT_LE(extent, name == "plane" ? 5.0f : 0.5f + 1e-5f) << name;
  }
}

TEST(ProceduralMeshTest, anUnknownNameDrawsABoxAndTheCharacterPartsStayCheap) {
  EXPECT_EQ(ProceduralMesh::build("teapot").triangleCount(), ProceduralMesh::box().triangleCount());
  // A character of a bevelled body and five boxes stays near 100 triangles.
  EXPECT_LE(ProceduralMesh::bevelBox().triangleCount() + 5 * ProceduralMesh::box().triangleCount(), 110);
}

// Flat faces let the renderer skip interpolating the per-vertex lighting: only meshes built of
// flat triangles qualify, and a triangle whose corners differ in colour spoils it.
TEST(ProceduralMeshTest, flatFacesAreTheMeshesOfFlatTrianglesOnly) {
  const std::set<std::string> flat{"box", "bevelBox", "cone", "plane", "quad"};
  // Walking all names checks both directions: a curved mesh reported as flat fails just as a flat
  // one that is missed.
  for (const std::string& name : ProceduralMesh::names())
    EXPECT_EQ(ProceduralMesh::flatFaces(ProceduralMesh::build(name)), flat.count(name) == 1) << name;
  // A box whose triangles each have corners of their own, as merged meshes do.
  const MeshData unshared = [] {
    MeshData m;
    const MeshData box = ProceduralMesh::box();
    // Each index gets a vertex of its own, turning 12 triangles into 36 vertices, so recolouring
    // one vertex affects one triangle only.
    for (uint16_t i : box.indices) {
      m.indices.push_back(static_cast<uint16_t>(m.vertices.size()));
      m.vertices.push_back(box.vertices[i]);
    }
    return m;
  }();
  MeshData byPart = unshared, oneCorner = unshared;
  // Half of 36 is 18 vertices, exactly six triangles, so the colour changes between triangles and
  // never within one.
  for (size_t i = 0; i < byPart.vertices.size() / 2; ++i) byPart.vertices[i].color = {1, 0, 0, 1};
  // Vertex 1 belongs to the first triangle, whose other two corners keep their colour.
  oneCorner.vertices[1].color = {1, 0, 0, 1};
  EXPECT_TRUE(ProceduralMesh::flatFaces(byPart)) << "whole triangles of another colour";
  EXPECT_FALSE(ProceduralMesh::flatFaces(oneCorner)) << "one corner of another colour";
}

// The shadow pass draws welded copies: the same triangles corner for corner, each position kept
// once, so a box has its 8 corners instead of 24 face vertices.
TEST(ProceduralMeshTest, weldingKeepsEveryTriangleAndSharesItsCorners) {
  for (const std::string& name : ProceduralMesh::names()) {
    const MeshData m = ProceduralMesh::build(name);
    const MeshData w = ProceduralMesh::welded(m);
    ASSERT_EQ(w.indices.size(), m.indices.size()) << name;
    EXPECT_LE(w.vertices.size(), m.vertices.size()) << name;
    // Corners are compared through the indices, since welding renumbers vertices but must keep the
    // triangles, their order and their winding.
    for (size_t i = 0; i < m.indices.size(); ++i)
      ASSERT_EQ(w.vertices[w.indices[i]].position, m.vertices[m.indices[i]].position) << name << " corner " << i;
    // Tuples give the positions an ordering that a set can use. Equal sizes mean no position
    // occurs twice; 0 and -0 compare equal here, so welding has to merge those as well.
    std::set<std::tuple<float, float, float>> distinct;
    for (auto& v : w.vertices) distinct.insert({v.position.x, v.position.y, v.position.z});
    EXPECT_EQ(distinct.size(), w.vertices.size()) << name;
  }
  EXPECT_EQ(ProceduralMesh::welded(ProceduralMesh::box()).vertices.size(), 8u);
}

} // namespace
} // namespace dr
