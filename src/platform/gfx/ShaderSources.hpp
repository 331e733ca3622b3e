#pragma once
// GLSL 3.30 sources of the 3D renderer's programs.

namespace dr::shaders {

// Per-vertex: position, normal. Per-instance: model matrix (4 columns), colour, emission (w is
// 1 when the instance receives shadows).
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uShadowNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
out vec4 vLight;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPos, 1.0);
  vWorld = world.xyz;
  // Our scales are near uniform per axis group; the upper 3x3 keeps normals close enough.
  vNormal = mat3(model) * aNormal;
  vColor = iColor;
  vEmission = iEmission;
  // Sampling the shadow map a little off the surface, along its normal, keeps slanted faces
  // from shadowing themselves in stripes.
  vLight = uLightViewProj * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
in vec4 vLight;
uniform vec3 uLightDir;     // the way light travels
uniform vec3 uLightColor;   // colour times intensity
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform int uShadows;       // 0: no shadow map this frame
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform int uShadowTaps;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;          // start, end; end <= start turns fog off
uniform int uUnlit;
out vec4 fragColor;

float visibility() {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // One bilinear comparison tap is a 2 x 2 texel filter; the fine level takes four of them for
  // a 4 x 4 texel soft edge.
  if (uShadowTaps < 4) return texture(uShadowMap, p);
  float s = 0.0;
  s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2( 1.5, -0.5) * uShadowTexel, p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(-0.5,  1.5) * uShadowTexel, p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2( 1.5,  1.5) * uShadowTexel, p.z));
  return s * 0.25;
}

void main() {
  vec3 c = vColor.rgb;
  if (uUnlit == 0) {
    vec3 n = normalize(vNormal);
    float ndl = max(dot(n, -uLightDir), 0.0);
    float vis = (uShadows != 0 && vEmission.w > 0.5 && ndl > 0.0) ? visibility() : 1.0;
    float light = ndl * (1.0 - uShadowStrength * (1.0 - vis));
    // A little sky-versus-ground tint in the ambient keeps unlit sides from looking flat.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    c = c * (ambient + uLightColor * light);
  }
  c += vEmission.rgb;
  if (uFog.y > uFog.x) {
    float f = clamp((length(vWorld - uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    c = mix(c, uFogColor, f);
  }
  fragColor = vec4(c, vColor.a);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
  gl_Position = uLightViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Lines: world-space ribbon vertices with a colour each.
inline constexpr const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vColor = aColor;
  vWorld = aPos;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kLineFragment = R"(#version 330 core
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform int uAdditive;
out vec4 fragColor;
void main() {
  vec3 c = vColor.rgb;
  if (uFog.y > uFog.x) {
    float f = clamp((length(vWorld - uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    c = uAdditive != 0 ? c * (1.0 - f) : mix(c, uFogColor, f);
  }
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

// The scene wipe: dots that grow along the diagonal from the bottom-left corner. At a step of 0
// or less nothing is covered; at 1 or more everything is.
inline constexpr const char* kWipeFragment = R"(#version 330 core
in vec2 vUv;
uniform float uStep;
uniform vec4 uColor;
uniform vec2 uResolution;
out vec4 fragColor;
void main() {
  float aspect = uResolution.x / max(uResolution.y, 1.0);
  float d = (vUv.x * aspect + vUv.y) / (aspect + 1.0);
  float local = clamp((uStep * 1.25 - d) * 4.0, 0.0, 1.0);
  float cellSize = max(uResolution.y / 14.0, 4.0);
  vec2 cell = fract(gl_FragCoord.xy / cellSize) - 0.5;
  float r = length(cell) * 1.41421356;
  float edge = 1.5 / cellSize;
  float cover = local >= 1.0 ? 1.0 : 1.0 - smoothstep(local - edge, local + edge, r);
  if (local <= 0.0) cover = 0.0;
  fragColor = vec4(uColor.rgb, uColor.a * cover);
}
)";

} // namespace dr::shaders
