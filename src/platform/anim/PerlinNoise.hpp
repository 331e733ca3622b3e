#pragma once
// Two-dimensional gradient (Perlin) noise. Smooth, repeatable, with values in [0, 1]; it reads
// 0.5 on whole-number grid points. The same input always gives the same output.

namespace dr {

float perlinNoise(float x, float y);

} // namespace dr
