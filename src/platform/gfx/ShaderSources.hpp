#pragma once
// GLSL 3.30 sources of the 3D renderer's programs.

namespace dr::shaders {

// The mesh program, built in variants by defines placed after the version line:
//   UNLIT          colour and emission only;
//   SHADOW_TAPS n  0 (no shadow map), 1 (one bilinear comparison) or 4 (a wider soft edge);
//   VERTEX_SHADOW  with SHADOW_TAPS 0: one bilinear comparison per vertex, for instances a few
//                  pixels across, whose faces a shadow edge would cross in a handful of pixels;
//   VERTEX_FOG     the fog ramp per vertex, for meshes whose triangles are small enough that the
//                  distance from the eye is close to linear over each (the fragment then only
//                  clamps it); big surfaces keep it per fragment;
//   FLAT_FACES     for meshes whose triangles each have one normal and one colour: the folded
//                  colours are then the same all over a triangle and need no interpolating (but
//                  for VERTEX_SHADOW, whose corners differ in shadow).
// The software rasteriser runs every branch of a shader under masks, so each variant carries
// only the work it needs. Lighting is per vertex (the procedural meshes are flat or nearly so)
// and folded into two colours, leaving the fragment one shadow lookup and the fog.
//
// Per-vertex: position, normal, colour (white but in merged meshes). Per-instance: model matrix
// (4 columns), colour, emission (w is 1 when the instance receives shadows).
inline constexpr const char* kLitVertex = R"(
#if defined(FLAT_FACES) && !defined(VERTEX_SHADOW)
#define FACE flat
#else
#define FACE
#endif
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
layout(location = 8) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
#ifndef UNLIT
uniform vec3 uLightDir;     // the way light travels
uniform vec3 uLightColor;   // colour times intensity
uniform vec3 uAmbient;
uniform float uShadowStrength;
#endif
#if !defined(UNLIT) && SHADOW_TAPS > 0
uniform mat4 uLightViewProj;
uniform float uShadowNormalOffset;
out vec3 vLight;            // shadow-map coordinates and depth
FACE out vec3 vDirect;      // the part of the colour the shadow takes away
#endif
#if !defined(UNLIT) && defined(VERTEX_SHADOW)
uniform mat4 uLightViewProj;
uniform float uShadowNormalOffset;
uniform sampler2DShadow uShadowMap;
#endif
FACE out vec4 vColor;       // everything else, and alpha
#ifdef VERTEX_FOG
uniform vec2 uFog;
out float vFog;             // the fog ramp, not yet clamped (a clamp does not interpolate)
#else
out vec3 vFromEye;          // fog grows with the distance from the eye
#endif
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPos, 1.0);
  vec3 c = iColor.rgb * aColor.rgb;
#ifndef UNLIT
  // Our scales are near uniform per axis group; the upper 3x3 keeps normals close enough.
  vec3 n = normalize(mat3(model) * aNormal);
  float ndl = max(dot(n, -uLightDir), 0.0);
  // A little sky-versus-ground tint in the ambient keeps unlit sides from looking flat.
  vec3 ambient = c * uAmbient * (0.8 + 0.2 * n.y);
  vec3 direct = c * uLightColor * ndl;
#if SHADOW_TAPS > 0
  // lit = ambient + direct * (1 - strength * (1 - visibility)), split into what the shadow
  // cannot touch and what it scales.
  float receive = iEmission.w > 0.5 ? uShadowStrength : 0.0;
  c = ambient + direct * (1.0 - receive);
  vDirect = direct * receive;
  // Sampling the shadow map a little off the surface, along its normal, keeps slanted faces
  // from shadowing themselves in stripes.
  vec4 l = uLightViewProj * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  vLight = l.xyz / l.w * 0.5 + 0.5;
#elif defined(VERTEX_SHADOW)
  // The same comparison at the corners only: the fragments then carry no lookup at all.
  float receive = iEmission.w > 0.5 ? uShadowStrength : 0.0;
  vec4 l = uLightViewProj * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  float vis = textureLod(uShadowMap, l.xyz / l.w * 0.5 + 0.5, 0.0);
  c = ambient + direct * (1.0 - receive * (1.0 - vis));
#else
  c = ambient + direct;
#endif
#endif
  vColor = vec4(c + iEmission.rgb, iColor.a * aColor.a);
#ifdef VERTEX_FOG
  vFog = length(world.xyz - uEye) * uFog.x + uFog.y;
#else
  vFromEye = world.xyz - uEye;
#endif
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
#if defined(FLAT_FACES) && !defined(VERTEX_SHADOW)
#define FACE flat
#else
#define FACE
#endif
#if !defined(UNLIT) && SHADOW_TAPS > 0
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
in vec3 vLight;
FACE in vec3 vDirect;
#endif
uniform vec3 uFogColor;
FACE in vec4 vColor;
#ifdef VERTEX_FOG
in float vFog;
#else
uniform vec2 uFog;          // scale and offset of the fog ramp over distance (0, 0: no fog)
in vec3 vFromEye;
#endif
out vec4 fragColor;

void main() {
  vec3 c = vColor.rgb;
#if !defined(UNLIT) && SHADOW_TAPS > 0
  // Outside the map the border reads as lit. One bilinear comparison tap is a 2 x 2 texel
  // filter; four of them make a 4 x 4 texel soft edge.
#if SHADOW_TAPS >= 4
  float vis = 0.25 * (texture(uShadowMap, vec3(vLight.xy + vec2(-0.5, -0.5) * uShadowTexel, vLight.z)) +
                      texture(uShadowMap, vec3(vLight.xy + vec2( 1.5, -0.5) * uShadowTexel, vLight.z)) +
                      texture(uShadowMap, vec3(vLight.xy + vec2(-0.5,  1.5) * uShadowTexel, vLight.z)) +
                      texture(uShadowMap, vec3(vLight.xy + vec2( 1.5,  1.5) * uShadowTexel, vLight.z)));
#else
  float vis = texture(uShadowMap, vLight);
#endif
  c += vDirect * vis;
#endif
#ifdef VERTEX_FOG
  float fog = clamp(vFog, 0.0, 1.0);
#else
  float fog = clamp(length(vFromEye) * uFog.x + uFog.y, 0.0, 1.0);
#endif
  fragColor = vec4(mix(c, uFogColor, fog), vColor.a);
}
)";

// Depth of vertices already placed in the world.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * vec4(aPos, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Lines: world-space ribbon vertices with a colour each, fogged like the meshes.
inline constexpr const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
out vec4 vColor;
out vec3 vFromEye;
void main() {
  vColor = aColor;
  vFromEye = aPos - uEye;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kLineFragment = R"(#version 330 core
in vec4 vColor;
in vec3 vFromEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform int uAdditive;
out vec4 fragColor;
void main() {
  float f = clamp(length(vFromEye) * uFog.x + uFog.y, 0.0, 1.0);
  vec3 c = uAdditive != 0 ? vColor.rgb * (1.0 - f) : mix(vColor.rgb, uFogColor, f);
  fragColor = vec4(c, vColor.a);
}
)";

// Particles: one camera-facing quad per instance (centre, size, colour).
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec3 p = iCentreSize.xyz + (uCamRight * aCorner.x + uCamUp * aCorner.y) * iCentreSize.w;
  vUv = aCorner * 2.0;
  vColor = iColor;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d = length(vUv);
  float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, d));
  if (a <= 0.003) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

// Full-screen passes: one triangle covering the viewport.
inline constexpr const char* kFullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Two triangles making the viewport's rectangle (six vertices, no buffers).
inline constexpr const char* kWindowQuadVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  const vec2 corners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
  vec2 p = corners[gl_VertexID];
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The off-screen picture stretched over the window; with SWAP_RED_BLUE for a driver whose
// copying path swaps them (see OffscreenTarget).
inline constexpr const char* kPresentFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
#ifdef SWAP_RED_BLUE
  fragColor = vec4(texture(uPicture, vUv).bgr, 1.0);
#else
  fragColor = vec4(texture(uPicture, vUv).rgb, 1.0);
#endif
}
)";

// The scene wipe: a ragged diagonal front that sweeps from the bottom-left corner to the top-right
// one, its edge broken up by value noise and lit by a thin band of the edge colour running ahead
// of it. "_Step" 0 or less covers nothing; 0.75 or more covers everything in the plain colour
// (a cover is complete before it loads the next scene, and a reveal starts from a full cover).
inline constexpr const char* kWipeFragment = R"(#version 330 core
in vec2 vUv;
uniform float uStep;
uniform vec4 uColor;
uniform vec4 uEdge;
uniform vec2 uResolution;
out vec4 fragColor;
float hash(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
void main() {
  const float full = 0.75;   // step at which everything is covered
  const float ragged = 0.22; // how far the noise pushes the front, in diagonal lengths
  const float soft = 0.012;  // the front's fade
  const float rim = 0.035;   // the lit band ahead of the front
  float p = clamp(uStep / full, 0.0, 1.0);
  float aspect = uResolution.x / max(uResolution.y, 1.0);
  float d = (vUv.x * aspect + vUv.y) / (aspect + 1.0);
  vec2 q = gl_FragCoord.xy / max(uResolution.y, 1.0) * 7.0;
  float n = noise(q) * 0.6 + noise(q * 2.9 + 17.0) * 0.3 + noise(q * 8.3 + 5.0) * 0.1;
  float field = d + (n - 0.5) * ragged;
  float front = mix(-0.5 * ragged - soft - rim, 1.0 + 0.5 * ragged + soft, p);
  float cover = smoothstep(field - soft, field + soft, front);
  // The band is brightest where it meets the front, like an edge that smoulders.
  float heat = smoothstep(field - soft - rim, field - soft, front);
  float glow = heat * heat * (1.0 - cover);
  vec3 edge = mix(uEdge.rgb, min(uEdge.rgb * 1.8 + vec3(0.12, 0.06, 0.0), vec3(1.0)), heat * heat);
  vec3 rgb = mix(edge, uColor.rgb, cover);
  float a = max(cover * uColor.a, glow * uEdge.a);
  fragColor = vec4(rgb, a);
}
)";

} // namespace dr::shaders
