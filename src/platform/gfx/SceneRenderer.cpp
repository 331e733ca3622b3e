#include "platform/gfx/SceneRenderer.hpp"

#include "platform/core/World.hpp"
#include "platform/gfx/ShaderSources.hpp"
#include "platform/gfx/model/Camera.hpp"
#include "platform/gfx/model/DirectionalLight.hpp"
#include "platform/gfx/model/Frustum.hpp"
#include "platform/gfx/model/ProceduralMesh.hpp"
#include "platform/gfx/model/RenderSettings.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace dr {
namespace {

// The off-screen picture's size for a window of windowW x windowH pixels: at drawScale when it is
// set (> 0), else at the settings' render scale.
glm::ivec2 pictureSize(const RenderSettings& rs, float drawScale, int windowW, int windowH) {
  const float scale = drawScale > 0 ? drawScale : rs.renderScale();
  return {std::max(1, static_cast<int>(std::lround(windowW * scale))),
          std::max(1, static_cast<int>(std::lround(windowH * scale)))};
}

constexpr int kShadowUnit = 1;
// Opaque instances with a bounding sphere larger than this are drawn after the rest.
constexpr float kOccluderRadius = 6.0f;
// Triangles with no edge longer than this (world units) take the fog per vertex. The distance
// from the eye bends over a triangle by at most edge^2 / (8 x its distance from the eye): under
// half a unit of a fog ramp tens of units long for a camera ten units away.
constexpr float kVertexFogEdge = 6.0f;
// The mesh programs' variants, by these bits.
constexpr int kVertexFogVariant = 1; // the fog per vertex
constexpr int kFlatFacesVariant = 2; // for meshes whose triangles are each of one normal and colour

void attribMat4(GLuint firstLocation, GLsizei stride, size_t offset) {
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(firstLocation + i);
    glVertexAttribPointer(firstLocation + i, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + i * 4 * sizeof(float)));
    glVertexAttribDivisor(firstLocation + i, 1);
  }
}

} // namespace

SceneRenderer::SceneRenderer() {
  // Each mesh program in four variants (see kMeshVariants).
  const auto mesh = [](GlProgram(&out)[kMeshVariants], const std::string& name, const std::string& defines) {
    for (int v = 0; v < kMeshVariants; ++v) {
      std::string d = defines, n = name;
      if (v & kVertexFogVariant) d += "#define VERTEX_FOG\n", n += ", vertex fog";
      if (v & kFlatFacesVariant) d += "#define FLAT_FACES\n", n += ", flat faces";
      out[v] = GlProgram(n, GlProgram::source(d.c_str(), shaders::kLitVertex).c_str(),
                         GlProgram::source(d.c_str(), shaders::kLitFragment).c_str());
    }
  };
  mesh(litPlain_, "lit", "#define SHADOW_TAPS 0\n");
  mesh(litShadow1_, "lit, shadowed", "#define SHADOW_TAPS 1\n");
  mesh(litShadow4_, "lit, soft shadowed", "#define SHADOW_TAPS 4\n");
  mesh(litShadowVertex_, "lit, shadowed per vertex", "#define SHADOW_TAPS 0\n#define VERTEX_SHADOW\n");
  mesh(unlit_, "unlit", "#define UNLIT\n#define SHADOW_TAPS 0\n");
  depth_ = GlProgram("depth", shaders::kDepthVertex, shaders::kDepthFragment);
  line_ = GlProgram("line", shaders::kLineVertex, shaders::kLineFragment);
  particle_ = GlProgram("particle", shaders::kParticleVertex, shaders::kParticleFragment);
  wipe_ = GlProgram("wipe", shaders::kFullscreenVertex, shaders::kWipeFragment);
  ok_ = depth_.valid() && line_.valid() && particle_.valid() && wipe_.valid();
  for (int v = 0; v < kMeshVariants; ++v)
    ok_ = ok_ && litPlain_[v].valid() && litShadow1_[v].valid() && litShadow4_[v].valid() &&
          litShadowVertex_[v].valid() && unlit_[v].valid();

  glGenVertexArrays(1, &lineVao_);
  glGenBuffers(1, &lineVbo_);
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));

  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleCorners_);
  glGenBuffers(1, &particleInstances_);
  glBindVertexArray(particleVao_);
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<const void*>(4 * sizeof(float)));
  glVertexAttribDivisor(2, 1);

  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &batchVao_);
  glGenBuffers(1, &batchVbo_);
  glGenBuffers(1, &batchIbo_);
  glBindVertexArray(batchVao_);
  glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
  glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
  for (auto& [name, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    GLuint bufs[] = {m.vbo, m.ibo, m.instances};
    glDeleteBuffers(3, bufs);
  }
  glDeleteVertexArrays(1, &lineVao_);
  glDeleteBuffers(1, &lineVbo_);
  glDeleteVertexArrays(1, &particleVao_);
  GLuint bufs[] = {particleCorners_, particleInstances_};
  glDeleteBuffers(2, bufs);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &batchVao_);
  GLuint batch[] = {batchVbo_, batchIbo_};
  glDeleteBuffers(2, batch);
}

SceneRenderer::GpuMesh& SceneRenderer::mesh(const std::string& name, bool depthOnly) {
  const std::string key = depthOnly ? name + "#depth" : name;
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  // Built once on first use, then shared by every renderer of that name.
  const MeshData data = depthOnly ? ProceduralMesh::welded(ProceduralMesh::build(name)) : ProceduralMesh::build(name);
  GpuMesh m;
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  m.radius = 0;
  for (auto& v : data.vertices) m.radius = std::max(m.radius, glm::length(v.position));
  if (depthOnly) {
    // Placed on the CPU each frame (drawDepthBatch), so it needs no buffers of its own.
    m.data = data;
    m.outline = CasterOutline(m.data);
    return meshes_.emplace(key, std::move(m)).first->second;
  }
  m.longestEdge = ProceduralMesh::longestEdge(data);
  m.flatFaces = ProceduralMesh::flatFaces(data);
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glGenBuffers(1, &m.instances);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, m.instances);
  attribMat4(2, sizeof(GpuInstanceData), offsetof(GpuInstanceData, model));
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstanceData),
                        reinterpret_cast<const void*>(offsetof(GpuInstanceData, color)));
  glVertexAttribDivisor(6, 1);
  glEnableVertexAttribArray(7);
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstanceData),
                        reinterpret_cast<const void*>(offsetof(GpuInstanceData, emission)));
  glVertexAttribDivisor(7, 1);
  glBindVertexArray(0);
  return meshes_.emplace(key, m).first->second;
}

void SceneRenderer::drawInstances(const std::string& name, const std::vector<MeshInstance>& list, const Frustum& f,
                                  bool shadowPass, int litFilter) {
  const std::string_view coarseName = ProceduralMesh::coarse(name);
  const std::string_view tinyName = ProceduralMesh::tiny(name);
  // The shadow pass draws the welded coarse stand-in, or the welded mesh itself.
  GpuMesh& fine = shadowPass ? mesh(coarseName.empty() ? name : std::string(coarseName), true) : mesh(name);
  // Levels of detail: 0 the mesh, 1 its coarse stand-in, 2 its tiny one (each falls back on the
  // one before when the mesh has none).
  GpuMesh* levels[3] = {&fine, &fine, &fine};
  if (!shadowPass) {
    if (!coarseName.empty()) levels[1] = levels[2] = &mesh(std::string(coarseName));
    if (!tinyName.empty()) levels[2] = &mesh(std::string(tinyName));
  }
  const float lod2 = lodDistance_ * lodDistance_;
  // Lit opaque instances drawn coarse because they are few pixels across take their shadow per
  // vertex: a shadow's edge on them spans a handful of pixels either way, and the fragments,
  // most of the shadow lookups of a crowd, then carry none. Not with the soft shadows of the
  // finest quality, whose edges are there to be seen.
  const bool vertexShadows =
      shadowsOn_ && meshPrograms_ == litShadow1_ && !shadowPass && depthSorted() && litFilter == 0;
  for (auto& l : lodLists_) l.clear();
  for (const MeshInstance& inst : list) {
    if (shadowPass && !inst.castShadows) continue;
    if (litFilter >= 0 && (inst.shader != ShaderKind::Lit) != (litFilter == 1)) continue;
    Vec3 c;
    float r;
    Frustum::boundingSphere(inst.model, fine.radius, c, r);
    if (!f.intersectsSphere(c, r)) continue;
    if (shadowPass) {
      // Casters only within the shadow distance of the focus, not the whole light box.
      const Vec2 d(c.x - shadowFocus_.x, c.z - shadowFocus_.z);
      if (glm::dot(d, d) > (shadowReach_ + r) * (shadowReach_ + r)) continue;
      // And only casters whose shadow can be seen: the sphere that holds the caster and the
      // stretch of light below it down to the ground must meet the camera's view.
      if (!viewFrustum_.mayHoldShadowOf(c, r, lightDir_)) continue;
    }
    GpuInstanceData g;
    std::memcpy(g.model, &inst.model[0][0], sizeof g.model);
    g.color[0] = inst.color.r, g.color[1] = inst.color.g, g.color[2] = inst.color.b, g.color[3] = inst.color.a;
    const bool unlit = inst.shader != ShaderKind::Lit;
    g.emission[0] = inst.emission.r, g.emission[1] = inst.emission.g, g.emission[2] = inst.emission.b;
    g.emission[3] = (inst.receiveShadows && !unlit) ? 1.0f : 0.0f;
    const Vec3 d = c - eye_;
    const float dist2 = glm::dot(d, d);
    // Coarse when far or when the bounding sphere's radius spans fewer than lodPixels pixels;
    // tiny below lodTinyPixels.
    const float pixels2 = r * r * pixelsPerUnit2_;
    int level = 0;
    if (!shadowPass && (dist2 > lod2 || pixels2 < lodPixels2_ * dist2))
      level = pixels2 < lodTinyPixels2_ * dist2 ? 2 : 1;
    GpuMesh* m = levels[level];
    if (!shadowPass && depthSorted()) {
      // The longest edge as placed: the mesh's times the largest of the model's axis scales.
      float scale2 = 0;
      for (int k = 0; k < 3; ++k) scale2 = std::max(scale2, glm::dot(Vec3(inst.model[k]), Vec3(inst.model[k])));
      const float edge = m->longestEdge * std::sqrt(scale2);
      if (r > kOccluderRadius || edge > kVertexFogEdge) {
        occluders_.push_back({m, dist2, g, edge <= kVertexFogEdge});
        continue;
      }
    }
    if (level > 0 && vertexShadows && pixels2 < lodPixels2_ * dist2)
      lodLists_[kVertexShadowed + level - 1].push_back({m, dist2, g});
    else
      lodLists_[level].push_back({m, dist2, g});
  }
  for (int list = 0; list < 5; ++list) {
    std::vector<SortedInstance>& l = lodLists_[list];
    if (l.empty()) continue;
    // Nearest first: what lies behind then fails the depth test before it is shaded.
    if (!shadowPass && depthSorted())
      std::sort(l.begin(), l.end(), [](const SortedInstance& a, const SortedInstance& b) { return a.dist2 < b.dist2; });
    // A level that falls back on another mesh draws with that one.
    if (list >= kVertexShadowed) {
      GlProgram* const programs = meshPrograms_;
      meshPrograms_ = litShadowVertex_;
      submit(*levels[list - kVertexShadowed + 1], l, false);
      stats_.vertexShadowInstances += static_cast<int>(l.size());
      meshPrograms_ = programs;
    } else
      submit(*levels[list], l, shadowPass);
  }
}

void SceneRenderer::drawOccluders() {
  // Big surfaces (the ground, long walls) go after everything else so that the parts hidden
  // behind characters and props are rejected by the depth test instead of shaded first.
  // One draw per mesh and fog, in the order they first came: surfaces that share a plane
  // then overlap the same way every run (an order by address would follow the heap).
  occluderRuns_.clear();
  for (const SortedInstance& o : occluders_) {
    const std::pair<GpuMesh*, bool> key(o.mesh, o.vertexFog);
    if (std::find(occluderRuns_.begin(), occluderRuns_.end(), key) == occluderRuns_.end()) occluderRuns_.push_back(key);
  }
  std::vector<SortedInstance>& run = lodLists_[0];
  for (const auto& [m, perVertex] : occluderRuns_) {
    run.clear();
    for (const SortedInstance& o : occluders_)
      if (o.mesh == m && o.vertexFog == perVertex) run.push_back(o);
    fogVariant_ = perVertex ? kVertexFogVariant : 0;
    submit(*m, run, false);
  }
  occluders_.clear();
}

void SceneRenderer::submit(GpuMesh& m, const std::vector<SortedInstance>& list, bool shadowPass) {
  const size_t tris = static_cast<size_t>(m.indexCount / 3);
  const size_t perChunk = std::max<size_t>(1, static_cast<size_t>(flushTriangles_) / std::max<size_t>(1, tris));
  for (size_t first = 0; first < list.size(); first += perChunk) {
    const size_t n = std::min(perChunk, list.size() - first);
    const long long drawn = shadowPass ? drawDepthBatch(m, list, first, n) : drawInstanced(m, list, first, n);
    ++stats_.drawCalls;
    stats_.triangles += drawn;
    (shadowPass ? stats_.shadowInstances : stats_.instances) += static_cast<int>(n);
    // Hand what is queued so far to the rasteriser threads, so that they draw it while this
    // thread goes on preparing the rest; a software driver otherwise starts only at the end.
    trianglesSinceFlush_ += drawn;
    if (trianglesSinceFlush_ >= flushTriangles_) {
      glFlush();
      trianglesSinceFlush_ = 0;
    }
  }
}

long long SceneRenderer::drawInstanced(GpuMesh& m, const std::vector<SortedInstance>& list, size_t first, size_t n) {
  upload_.clear();
  for (size_t i = first; i < first + n; ++i) upload_.push_back(list[i].data);
  meshPrograms_[fogVariant_ | (m.flatFaces ? kFlatFacesVariant : 0)].use();
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.instances);
  // Orphan and refill: the driver need not wait for an earlier draw to finish with it.
  const auto bytes = static_cast<GLsizeiptr>(upload_.size() * sizeof(GpuInstanceData));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, upload_.data());
  glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(n));
  return static_cast<long long>(m.indexCount / 3) * static_cast<long long>(n);
}

long long SceneRenderer::drawDepthBatch(const GpuMesh& m, const std::vector<SortedInstance>& list, size_t first,
                                        size_t n) {
  // Depth needs positions only: placing the few corners of each caster here and drawing them
  // all at once costs less than the driver's per-instance work.
  batchVerts_.clear();
  batchIndices_.clear();
  for (size_t k = first; k < first + n; ++k) {
    Mat4 model;
    std::memcpy(&model[0][0], list[k].data.model, sizeof list[k].data.model);
    const auto base = static_cast<uint32_t>(batchVerts_.size());
    for (const MeshVertex& v : m.data.vertices) batchVerts_.push_back(Vec3(model * Vec4(v.position, 1)));
    // The light is orthographic: a triangle faces it when its normal points against the light's
    // direction. Only those can cast, so the rest never reach the driver.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    // A convex caster draws as the fan over its outline: the same texels in fewer triangles
    // (a box's three faces in four instead of six), at depths inside the caster.
    if (m.outline.appendFan(batchVerts_, base, lightDir_, mirrored, base, batchIndices_)) continue;
    const auto& idx = m.data.indices;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      const Vec3& a = batchVerts_[base + idx[t]];
      const Vec3& b = batchVerts_[base + idx[t + 1]];
      const Vec3& c = batchVerts_[base + idx[t + 2]];
      const float facing = glm::dot(glm::cross(b - a, c - a), lightDir_);
      if ((facing >= 0) != mirrored) continue;
      batchIndices_.insert(batchIndices_.end(), {base + idx[t], base + idx[t + 1], base + idx[t + 2]});
    }
  }
  glBindVertexArray(batchVao_);
  glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchVerts_.size() * sizeof(Vec3)), batchVerts_.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchIndices_.size() * sizeof(uint32_t)),
               batchIndices_.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batchIndices_.size()), GL_UNSIGNED_INT, nullptr);
  return static_cast<long long>(batchIndices_.size() / 3);
}

void SceneRenderer::shadowPass(World& world, const Camera& cam) {
  RenderSettings& rs = RenderSettings::of(world);
  DirectionalLight* light = DirectionalLight::main(world);
  shadowsOn_ = false;
  if (!light || !light->shadows || rs.shadowResolution() <= 0 || light->shadowStrength <= 0) return;
  // A divisor above 1 (AdaptiveScale) shrinks the map while frames run late, down to 256 texels.
  if (!shadow_.ensure(std::min(rs.shadowResolution(), std::max(256, rs.shadowResolution() / shadowDivisor_)))) return;

  // Fit the light's box to the ground the camera sees: the view's corner rays meet y = 0 (or
  // stop at the fog's end), and the box is the circle around those points.
  const float reach = std::min(rs.fog ? rs.fogEndDistance : 80.0f, rs.shadowDistance * 2);
  const Vec2 px[5] = {{0, 0},
                      {float(cam.pixelWidth()), 0},
                      {0, float(cam.pixelHeight())},
                      {float(cam.pixelWidth()), float(cam.pixelHeight())},
                      {cam.pixelWidth() * 0.5f, cam.pixelHeight() * 0.5f}};
  Vec3 pts[5];
  for (int i = 0; i < 5; ++i) {
    const Ray r = cam.screenPointToRay(px[i]);
    float d = reach;
    if (r.direction.y < -1e-4f) d = std::min(reach, -r.origin.y / r.direction.y);
    pts[i] = r.at(std::max(0.0f, d));
  }
  Vec3 centre(0);
  for (auto& p : pts) centre += p;
  centre /= 5.0f;
  float radius = 4;
  for (auto& p : pts) radius = std::max(radius, glm::length(p - centre) + 2.0f);
  radius = std::min(radius, std::max(4.0f, rs.shadowDistance));

  shadowFocus_ = centre;
  shadowReach_ = radius;
  const Vec3 dir = light->direction();
  lightDir_ = dir;
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  Mat4 lightView = glm::lookAt(centre - dir * 60.0f, centre, up);
  // Snap the box to whole texels so shadow edges do not crawl as the camera moves.
  const float texel = 2 * radius / static_cast<float>(shadow_.size());
  shadowTexelWorld_ = texel;
  Vec4 origin = lightView * Vec4(0, 0, 0, 1);
  Vec2 snapped(std::round(origin.x / texel) * texel, std::round(origin.y / texel) * texel);
  lightView = glm::translate(Mat4(1.0f), Vec3(snapped.x - origin.x, snapped.y - origin.y, 0)) * lightView;
  const Mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 1.0f, 140.0f);
  lightViewProj_ = lightProj * lightView;

  shadow_.beginWriting();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW); // the light's view is not mirrored like the camera's
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  depth_.use();
  depth_.set("uLightViewProj", lightViewProj_);
  const Frustum f(lightViewProj_);
  for (auto& [name, list] : queue_.opaque)
    if (!list.empty()) drawInstances(name, list, f, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
  shadow_.endWriting();
  shadowsOn_ = true;
}

bool SceneRenderer::groundFillsView(const Mat4& viewProj) {
  // The ground's rectangles, each placed to span -1 to 1 in x and z: the opaque planes and the
  // scene's GroundCovers.
  coverScratch_ = queue_.groundCovers;
  if (const auto it = queue_.opaque.find("plane"); it != queue_.opaque.end()) {
    static const float half = [] {
      float h = 1e9f;
      for (const MeshVertex& v : ProceduralMesh::plane().vertices)
        h = std::min(h, std::max(std::abs(v.position.x), std::abs(v.position.z)));
      return h;
    }();
    for (const MeshInstance& inst : it->second)
      coverScratch_.push_back(inst.model * glm::scale(Mat4(1.0f), Vec3(half, 1, half)));
  }
  if (coverScratch_.empty()) return false;
  // A rectangle's picture is convex: holding the view's four corners, it holds every pixel.
  const Mat4 inv = glm::inverse(viewProj);
  Vec3 nearCorner[4], farCorner[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 ndc(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f);
    const Vec4 n = inv * Vec4(ndc, -1, 1), f = inv * Vec4(ndc, 1, 1);
    nearCorner[i] = Vec3(n) / n.w;
    farCorner[i] = Vec3(f) / f.w;
  }
  for (const Mat4& rect : coverScratch_) {
    // Seen from its face's side (+y, not mirrored): from below it is culled.
    if (glm::determinant(glm::mat3(rect)) <= 0) continue;
    const Mat4 toLocal = glm::inverse(rect);
    if ((toLocal * Vec4(eye_, 1)).y <= 0) continue;
    bool holds = true;
    for (int i = 0; i < 4 && holds; ++i) {
      // The corner's line of sight from the near plane to the far one crosses the rectangle.
      const Vec3 a(toLocal * Vec4(nearCorner[i], 1)), b(toLocal * Vec4(farCorner[i], 1));
      if (!(a.y > 0 && b.y < 0)) {
        holds = false;
        break;
      }
      const Vec3 p = a + (b - a) * (a.y / (a.y - b.y));
      holds = std::abs(p.x) < 0.999f && std::abs(p.z) < 0.999f;
    }
    if (holds) return true;
  }
  return false;
}

void SceneRenderer::prepare(World& world) {
  queue_.build(world);
  prepared_ = true;
}

void SceneRenderer::drawShadows(World& world) {
  stats_ = {};
  if (!prepared_) prepare(world);
  Camera* cam = Camera::main(world);
  if (!cam || !ok_) return;
  viewFrustum_ = Frustum(cam->projectionMatrix() * cam->viewMatrix());
  if (phases_) phases_->start();
  shadowPass(world, *cam);
  if (phases_) phases_->mark(DrawPhase::Shadows);
  shadowsDrawn_ = true;
}

void SceneRenderer::render(World& world, int windowW, int windowH) {
  const bool shadowsDrawn = shadowsDrawn_;
  shadowsDrawn_ = false;
  if (!shadowsDrawn) stats_ = {};
  if (!prepared_) queue_.build(world);
  prepared_ = false;
  RenderSettings& rs = RenderSettings::of(world);
  Camera* cam = Camera::main(world);
  hadCamera_ = cam != nullptr;
  if (!cam || !ok_) {
    view_ = projection_ = Mat4(1.0f);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowW, windowH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  view_ = cam->viewMatrix();
  projection_ = cam->projectionMatrix();
  const Mat4 viewProj = projection_ * view_;
  const Vec3 eye = cam->transform().position();
  eye_ = eye;
  lodDistance_ = rs.lodDistance;
  lodPixels2_ = rs.lodPixels * rs.lodPixels;
  lodTinyPixels2_ = rs.lodTinyPixels * rs.lodTinyPixels;

  viewFrustum_ = Frustum(viewProj);
  if (phases_) phases_->start();
  if (!shadowsDrawn) {
    shadowPass(world, *cam);
    if (phases_) phases_->mark(DrawPhase::Shadows);
  }

  const glm::ivec2 size = pictureSize(rs, drawScale_, windowW, windowH);
  const int w = size.x, h = size.y;
  const bool offscreen = target_.ensure(w, h, rs.msaaSamples());
  // Pixels per world unit at one unit from the eye, squared, for choosing the level of detail.
  const float focal = 0.5f * static_cast<float>(offscreen ? h : windowH) /
                      std::tan(glm::radians(std::clamp(cam->fieldOfView, 1.0f, 179.0f)) * 0.5f);
  pixelsPerUnit2_ = focal * focal;
  if (offscreen)
    target_.bind();
  else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowW, windowH);
  }
  const Color bg = cam->backgroundColor;
  // Clearing is a pass over every pixel's colour and depth, which a software driver pays for in
  // memory traffic. When the ground fills the view, every pixel is drawn this frame anyway, and
  // the depth left from the last frame lies in the other half of the range (depthFlip_). The
  // picture must be the one the last frame drew: off-screen and of the same shape.
  const std::array<int, 3> shape{w, h, rs.msaaSamples()};
  const bool keep = offscreen && shape == drawnShape_ && groundFillsView(viewProj);
  drawnShape_ = offscreen ? shape : std::array<int, 3>{0, 0, 0};
  if (!keep) {
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClearDepth(0.5); // the far end of either half
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
  }
  depthFlip_ = !depthFlip_;
  if (depthFlip_)
    glDepthRange(1.0, 0.5), glDepthFunc(GL_GEQUAL);
  else
    glDepthRange(0.0, 0.5), glDepthFunc(GL_LEQUAL);
  stats_.clearSkipped = keep;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW); // the camera's view mirrors z, which turns outward faces clockwise
  glDisable(GL_BLEND);

  DirectionalLight* light = DirectionalLight::main(world);
  const Vec3 ldir = light ? light->direction() : glm::normalize(Vec3(0.3f, -1, 0.4f));
  const Color lc = light ? light->color : Color{0, 0, 0, 1};
  const float li = light ? light->intensity : 0;
  fogColor_ = Vec3(rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
  // Fog as a ramp over the distance from the eye: scale and offset.
  const float fogSpan = rs.fogEndDistance - rs.fogStartDistance;
  fog_ = rs.fog && fogSpan > 0 ? Vec2(1.0f / fogSpan, -rs.fogStartDistance / fogSpan) : Vec2(0, 0);
  GlProgram* lit = !shadowsOn_ ? litPlain_ : (shadow_.size() > 1024 ? litShadow4_ : litShadow1_);
  GlProgram* unlit = unlit_;
  // The per-vertex shadowed variants draw small instances of the lit pass (drawInstances).
  GlProgram* const vertexShadowed = shadowsOn_ ? litShadowVertex_ : nullptr;
  for (int v = 0; v < 3 * kMeshVariants; ++v) {
    GlProgram* const sets[3] = {lit, unlit, vertexShadowed};
    if (!sets[v / kMeshVariants]) continue;
    GlProgram* p = &sets[v / kMeshVariants][v % kMeshVariants];
    p->use();
    p->set("uViewProj", viewProj);
    p->set("uEye", eye);
    p->set("uFog", fog_);
    p->set("uFogColor", fogColor_);
  }
  if (shadowsOn_) shadow_.bindTexture(kShadowUnit);
  for (int v = 0; v < 2 * kMeshVariants; ++v) {
    GlProgram* const sets[2] = {lit, vertexShadowed};
    if (!sets[v / kMeshVariants]) continue;
    GlProgram* p = &sets[v / kMeshVariants][v % kMeshVariants];
    p->use();
    p->set("uLightDir", ldir);
    p->set("uLightColor", Vec3(lc.r, lc.g, lc.b) * li);
    p->set("uAmbient", Vec3(rs.ambientLight.r, rs.ambientLight.g, rs.ambientLight.b));
    if (shadowsOn_) {
      p->set("uShadowMap", kShadowUnit);
      p->set("uShadowStrength", light ? light->shadowStrength : 0.0f);
      p->set("uLightViewProj", lightViewProj_);
      p->set("uShadowTexel", Vec2(1.0f / shadow_.size()));
      p->set("uShadowNormalOffset", 1.5f * shadowTexelWorld_);
    }
  }
  const Frustum f(viewProj);

  // Opaque meshes; unlit ones share the program with lighting switched off. The fog is per vertex
  // where the triangles are small and per fragment on the rest (see kVertexFogEdge). A ground cut
  // into small triangles for it measured no faster: the rasteriser pays for the extra edges.
  opaquePass_ = true;
  for (int pass = 0; pass < 2; ++pass) {
    meshPrograms_ = pass == 0 ? lit : unlit;
    fogVariant_ = kVertexFogVariant;
    for (auto& [name, list] : queue_.opaque)
      if (!list.empty()) drawInstances(name, list, f, false, pass);
    drawOccluders();
  }
  opaquePass_ = false;
  fogVariant_ = 0;

  // Lines, blended meshes and particles: depth-tested, not depth-written.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (int pass = 0; pass < 2; ++pass) {
    meshPrograms_ = pass == 0 ? lit : unlit;
    for (auto& [name, list] : queue_.blended)
      if (!list.empty()) drawInstances(name, list, f, false, pass);
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  meshPrograms_ = unlit;
  for (auto& [name, list] : queue_.additive)
    if (!list.empty()) drawInstances(name, list, f, false);
  glDisable(GL_CULL_FACE);
  drawLines(eye);
  const Mat4 camWorld = glm::inverse(view_);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  particle_.use();
  particle_.set("uViewProj", viewProj);
  drawParticles(queue_.blendedParticles, camWorld);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  drawParticles(queue_.additiveParticles, camWorld);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDepthRange(0.0, 1.0);
  glDepthFunc(GL_LEQUAL);
  glBindVertexArray(0);

  if (phases_) phases_->mark(DrawPhase::Scene);
  if (deferPresent_) return;
  if (offscreen) target_.present(windowW, windowH);
  if (phases_) phases_->mark(DrawPhase::Present);
}

bool SceneRenderer::renderOffscreen(World& world, int windowW, int windowH) {
  if (!ok_ || !Camera::main(world)) return false;
  const RenderSettings& rs = RenderSettings::of(world);
  const glm::ivec2 size = pictureSize(rs, drawScale_, windowW, windowH);
  if (!target_.ensure(size.x, size.y, rs.msaaSamples())) return false;
  deferPresent_ = true;
  render(world, windowW, windowH);
  deferPresent_ = false;
  return true;
}

void SceneRenderer::presentScene(int windowW, int windowH) {
  if (phases_) phases_->start();
  target_.present(windowW, windowH);
  if (phases_) phases_->mark(DrawPhase::Present);
}

void SceneRenderer::drawLines(const Vec3& eye) {
  if (queue_.lines.empty()) return;
  line_.use();
  line_.set("uViewProj", projection_ * view_);
  line_.set("uEye", eye);
  line_.set("uFog", fog_);
  line_.set("uFogColor", fogColor_);
  for (int additive = 0; additive < 2; ++additive) {
    lineScratch_.clear();
    for (const LineStrip& s : queue_.lines) {
      if (s.additive != (additive == 1)) continue;
      const size_t n = s.points.size();
      auto sideAt = [&](size_t i) {
        const Vec3 a = s.points[i > 0 ? i - 1 : i], b = s.points[i + 1 < n ? i + 1 : i];
        Vec3 side = glm::cross(b - a, eye - s.points[i]);
        const float len = glm::length(side);
        return len > 1e-6f ? side / len * (s.widths[i] * 0.5f) : Vec3(0);
      };
      auto push = [&](const Vec3& p, const Color& c) {
        const float v[7] = {p.x, p.y, p.z, c.r, c.g, c.b, c.a};
        lineScratch_.insert(lineScratch_.end(), v, v + 7);
      };
      for (size_t i = 0; i + 1 < n; ++i) {
        const Vec3 s0 = sideAt(i), s1 = sideAt(i + 1);
        const Vec3 a0 = s.points[i] - s0, a1 = s.points[i] + s0, b0 = s.points[i + 1] - s1, b1 = s.points[i + 1] + s1;
        push(a0, s.colors[i]), push(a1, s.colors[i]), push(b1, s.colors[i + 1]);
        push(a0, s.colors[i]), push(b1, s.colors[i + 1]), push(b0, s.colors[i + 1]);
      }
    }
    if (lineScratch_.empty()) continue;
    line_.set("uAdditive", additive);
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineScratch_.size() * sizeof(float)), lineScratch_.data(),
                 GL_STREAM_DRAW);
    const GLsizei verts = static_cast<GLsizei>(lineScratch_.size() / 7);
    glDrawArrays(GL_TRIANGLES, 0, verts);
    ++stats_.drawCalls;
    stats_.triangles += verts / 3;
  }
}

void SceneRenderer::drawParticles(const std::vector<ParticleSprite>& list, const Mat4& camWorld) {
  if (list.empty()) return;
  particle_.set("uCamRight", Vec3(camWorld[0]));
  particle_.set("uCamUp", Vec3(camWorld[1]));
  std::vector<float>& data = lineScratch_;
  data.clear();
  for (const ParticleSprite& p : list) {
    const float v[8] = {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g, p.color.b, p.color.a};
    data.insert(data.end(), v, v + 8);
  }
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list.size()));
  ++stats_.drawCalls;
  stats_.triangles += 2 * static_cast<long long>(list.size());
}

void SceneRenderer::drawWipe(int windowW, int windowH) {
  if (!queue_.wipe || !ok_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowW, windowH);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  wipe_.use();
  wipe_.set("uStep", queue_.wipeStep);
  const Color c = queue_.wipeColor;
  wipe_.set("uColor", Vec4(c.r, c.g, c.b, c.a));
  const Color e = queue_.wipeEdgeColor;
  wipe_.set("uEdge", Vec4(e.r, e.g, e.b, e.a));
  wipe_.set("uResolution", Vec2(windowW, windowH));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  ++stats_.drawCalls;
}

} // namespace dr
