#pragma once
// SceneRenderer: draws a world's 3D scene with OpenGL 3.3 core. Each frame it gathers the
// RenderQueue, draws the directional light's shadow map (when the quality allows shadows), then
// the lit opaque meshes, lines, blended meshes and particles into the off-screen target at the
// render scale, and stretches that over the window. Meshes are drawn instanced, a call per
// procedural mesh and level of detail (split every few thousand triangles, with a flush so a
// software driver starts drawing early), after culling each instance against the pass's
// frustum; shadow casters are welded, placed on the CPU and drawn in plain calls.
//
// The scene wipe is a separate call (drawWipe) so that it covers the UI as well.
// Needs a current GL context for its whole life.
#include "platform/core/Math.hpp"
#include "platform/gfx/GlProgram.hpp"
#include "platform/gfx/OffscreenTarget.hpp"
#include "platform/gfx/PhaseTimer.hpp"
#include "platform/gfx/ShadowMap.hpp"
#include "platform/gfx/model/CasterOutline.hpp"
#include "platform/gfx/model/Frustum.hpp"
#include "platform/gfx/model/ProceduralMesh.hpp"
#include "platform/gfx/model/RenderQueue.hpp"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace dr {

class World;
class Camera;

// One instance as the vertex shader reads it.
struct GpuInstanceData {
  float model[16];
  float color[4];
  float emission[4]; // w: 1 when the instance receives shadows
};

struct RenderStats {
  int drawCalls = 0;
  long long triangles = 0; // in all passes
  int shadowInstances = 0;
  int instances = 0;             // drawn in the main pass after culling
  int vertexShadowInstances = 0; // of those, the ones whose shadow was looked up per vertex
  bool clearSkipped = false;     // the ground filled the view, so the picture was not cleared first
};

class SceneRenderer {
public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // False when a program failed to build (the message is logged).
  bool ok() const { return ok_; }

  // Gathers what the next render draws (CPU work only, no GL calls); render does it itself when
  // this was not called since the last render.
  void prepare(World& world);
  // Draws the shadow map of what prepare gathered (after it; prepare runs when it was not
  // called), ahead of render: a front end calls it before it shows the last picture, so that
  // the driver takes the casters while its threads still finish that picture.
  void drawShadows(World& world);
  // Draws the scene over the default framebuffer of windowW x windowH pixels, with the shadow
  // map of drawShadows when it was called since the last render.
  void render(World& world, int windowW, int windowH);
  // Draws the scene as render does but into the off-screen target only, leaving the window's
  // framebuffer alone until presentScene stretches the picture over it: a front end may then
  // draw the scene before it shows the last frame's picture. False, with nothing drawn, when
  // the scene would go straight to the window (no main camera, no off-screen target); render
  // then draws it.
  bool renderOffscreen(World& world, int windowW, int windowH);
  // Stretches the picture of the last renderOffscreen over the window.
  void presentScene(int windowW, int windowH);
  // The wipe gathered by the last render, over the whole window.
  void drawWipe(int windowW, int windowH);

  const RenderStats& stats() const { return stats_; }
  // Times the shadow, scene and present phases of each render (null: none; the timer outlives
  // the renderer's use of it).
  void setPhaseTimer(PhaseTimer* timer) { phases_ = timer; }
  // The render scale to draw at instead of the settings' own (AdaptiveScale); 0 or less: theirs.
  void setDrawScale(float scale) { drawScale_ = scale; }
  // What to divide the settings' shadow map resolution by (AdaptiveScale); 1: theirs.
  void setShadowDivisor(int divisor) { shadowDivisor_ = divisor; }
  // The shadow map's size in texels as last drawn (0 before the first).
  int shadowMapSize() const { return shadow_.size(); }
  // The off-screen target of the last render: the render scale's size and the sample count.
  int targetWidth() const { return target_.width(); }
  int targetHeight() const { return target_.height(); }
  int targetSamples() const { return target_.samples(); }
  const RenderQueue& queue() const { return queue_; }
  // The main camera's matrices of the last render (identity when there was none).
  bool hadCamera() const { return hadCamera_; }
  const Mat4& view() const { return view_; }
  const Mat4& projection() const { return projection_; }

private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0, instances = 0;
    GLsizei indexCount = 0;
    float radius = 1;
    float longestEdge = 0;  // of its triangles, in the mesh's own units (main-pass meshes)
    bool flatFaces = false; // each triangle has one normal and one colour (main-pass meshes)
    MeshData data;          // depth-only meshes: the welded triangles, placed on the CPU
    CasterOutline outline;  // depth-only meshes: the fan drawn instead when the mesh is convex
  };

  // depthOnly: the welded copy for the shadow pass.
  GpuMesh& mesh(const std::string& name, bool depthOnly = false);
  // Draws one mesh's instances that pass the frustum. litFilter: -1 draws every instance, 0 only
  // lit ones, 1 only unlit ones. Instances beyond the LOD distance (all of them in the shadow
  // pass) use the mesh's coarse stand-in when it has one.
  void drawInstances(const std::string& name, const std::vector<MeshInstance>& list, const class Frustum& f,
                     bool shadowPass, int litFilter = -1);
  // One culled instance with its mesh (fine or coarse) and squared distance from the eye.
  struct SortedInstance {
    GpuMesh* mesh;
    float dist2;
    GpuInstanceData data;
    bool vertexFog = true; // its triangles are small enough for the fog per vertex
  };
  // Only the opaque main pass draws front to back; the shadow pass and blended meshes keep order.
  bool depthSorted() const { return opaquePass_; }
  // Draws the big surfaces gathered by the opaque pass's drawInstances, each with the program
  // for its fog.
  void drawOccluders();
  // Draws the list in chunks, flushing every flushTriangles_ triangles.
  void submit(GpuMesh& m, const std::vector<SortedInstance>& list, bool shadowPass);
  // Both return the triangles handed to the driver.
  long long drawInstanced(GpuMesh& m, const std::vector<SortedInstance>& list, size_t first, size_t n);
  // The shadow pass: positions placed on the CPU and only the faces toward the light kept, in one
  // plain draw.
  long long drawDepthBatch(const GpuMesh& m, const std::vector<SortedInstance>& list, size_t first, size_t n);
  void shadowPass(World& world, const Camera& cam);
  // Whether one opaque ground plane or GroundCover, seen from above, fills the whole view between
  // the near and far planes, so that the frame writes every pixel's colour and depth.
  bool groundFillsView(const Mat4& viewProj);
  void drawLines(const Vec3& eye);
  void drawParticles(const std::vector<ParticleSprite>& list, const Mat4& camWorld);

  bool ok_ = false;
  PhaseTimer* phases_ = nullptr;
  float drawScale_ = 0;
  int shadowDivisor_ = 1;
  // The mesh programs in variants: bit 0 the fog per vertex, bit 1 flat faces.
  static constexpr int kMeshVariants = 4;
  GlProgram litPlain_[kMeshVariants], litShadow1_[kMeshVariants], litShadow4_[kMeshVariants],
      litShadowVertex_[kMeshVariants], unlit_[kMeshVariants];
  // drawInstanced's program: a variant of these, with fogVariant_'s bit and the mesh's faces'.
  GlProgram* meshPrograms_ = nullptr;
  int fogVariant_ = 0;
  GlProgram depth_, line_, particle_, wipe_;
  std::map<std::string, GpuMesh> meshes_;
  OffscreenTarget target_;
  ShadowMap shadow_;
  RenderQueue queue_;
  RenderStats stats_;
  // By level of detail, then levels 1 and 2 again for the instances shadowed per vertex.
  static constexpr int kVertexShadowed = 3;
  std::vector<SortedInstance> lodLists_[5], occluders_;
  std::vector<std::pair<GpuMesh*, bool>> occluderRuns_; // drawOccluders' meshes and fog, in first-seen order
  std::vector<GpuInstanceData> upload_;
  bool opaquePass_ = false;
  bool prepared_ = false;
  bool shadowsDrawn_ = false; // by drawShadows, for the next render
  bool deferPresent_ = false; // render leaves the stretch to presentScene
  Vec3 eye_{0, 0, 0};
  float lodDistance_ = 26;
  float lodPixels2_ = 0;
  float lodTinyPixels2_ = 0;
  float pixelsPerUnit2_ = 0;
  Frustum viewFrustum_; // the main camera's, for culling casters whose shadow is out of view
  Vec3 shadowFocus_{0, 0, 0};
  Vec3 lightDir_{0, -1, 0};
  float shadowReach_ = 0;
  float shadowTexelWorld_ = 0.05f; // world units per shadow-map texel
  std::vector<float> lineScratch_;
  GLuint lineVao_ = 0, lineVbo_ = 0;
  GLuint particleVao_ = 0, particleCorners_ = 0, particleInstances_ = 0;
  GLuint emptyVao_ = 0;
  GLuint batchVao_ = 0, batchVbo_ = 0, batchIbo_ = 0;
  std::vector<Vec3> batchVerts_;
  int flushTriangles_ = 4000;
  long long trianglesSinceFlush_ = 0;
  std::vector<uint32_t> batchIndices_;
  Mat4 lightViewProj_{1.0f};
  bool shadowsOn_ = false;
  // The scene's depth takes the near half of its range and the far half by turns, frame by frame,
  // nearer being smaller in one and larger in the other; what is left from the frame before then
  // always lies behind. A frame that writes every pixel (groundFillsView) needs no clear.
  bool depthFlip_ = false;
  std::vector<Mat4> coverScratch_;         // groundFillsView's rectangles
  std::array<int, 3> drawnShape_{0, 0, 0}; // the off-screen target's width, height and samples asked last frame
  bool hadCamera_ = false;
  Mat4 view_{1.0f}, projection_{1.0f};
  Vec2 fog_{0, 0}; // scale and offset of the fog ramp over the distance from the eye
  Vec3 fogColor_{0, 0, 0};
};

} // namespace dr
