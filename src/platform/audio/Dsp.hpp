#pragma once
// Small building blocks for synthesising the game's sounds at start-up: noise, band-limited
// oscillators, a state-variable filter, envelopes, saturation and a room reverb. All of it is
// deterministic: the same seed gives the same samples on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace dr::dsp {

constexpr int rate = 44100; // every synthesised clip uses this rate
constexpr double pi = 3.14159265358979323846;
constexpr double twoPi = 2 * pi;

inline size_t samplesFor(double seconds) { return static_cast<size_t>(seconds * rate + 0.5); }
inline float midiHz(double note) { return static_cast<float>(440.0 * std::pow(2.0, (note - 69.0) / 12.0)); }

// sin(2π × turns) from a table with linear interpolation (error below 4e-7): synthesis runs
// millions of sines at start-up and the library's sin dominated it.
struct SineTable {
  static constexpr int size = 4096;
  float v[size + 1];
  SineTable() {
    for (int i = 0; i <= size; ++i) v[i] = static_cast<float>(std::sin(twoPi * i / size));
  }
};
inline const SineTable sineTable;

inline float sinTurns(double turns) {
  const double p = (turns - std::floor(turns)) * SineTable::size;
  const int i = static_cast<int>(p);
  const float f = static_cast<float>(p - i);
  return sineTable.v[i] + (sineTable.v[i + 1] - sineTable.v[i]) * f;
}
inline float fastSin(float radians) { return sinTurns(radians / twoPi); }

// e^x for x <= 0 (envelopes), to about 2e-7 relative: 2^(x·log2 e) split into a whole power,
// set in the exponent bits, and a polynomial for the fraction.
inline float fastExp(float x) {
  if (x < -87.0f) return 0.0f;
  if (x > 0.0f) return std::exp(x);
  const float y = x * 1.44269504f;
  const float whole = std::floor(y);
  const float f = y - whole;
  const float p =
      1.0f + f * (0.693147182f + f * (0.240226507f + f * (0.0555041087f + f * (0.00961812911f + f * 0.00133335581f))));
  const int32_t bits = (static_cast<int32_t>(whole) + 127) << 23;
  float scale;
  std::memcpy(&scale, &bits, sizeof scale);
  return p * scale;
}

// White noise in [-1, 1] from a 32-bit xorshift generator.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) * (2.0f / 4294967295.0f) - 1.0f;
  }
  float uniform(float a, float b) { return a + (b - a) * (next() * 0.5f + 0.5f); }
};

// Correction that takes the aliasing step out of a naive saw or square (polynomial band-limited
// step); t is the phase in [0, 1), dt the phase step per sample.
inline double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// One oscillator; call one wave function per sample with the frequency in Hz.
struct Osc {
  double phase = 0; // [0, 1)
  explicit Osc(double startPhase = 0) : phase(startPhase) {}
  void advance(double hz) {
    phase += hz / rate;
    phase -= std::floor(phase);
  }
  float sine(double hz) {
    const float v = sinTurns(phase);
    advance(hz);
    return v;
  }
  float saw(double hz) {
    const double dt = std::min(0.5, std::fabs(hz) / rate);
    const float v = static_cast<float>(2.0 * phase - 1.0 - polyBlep(phase, dt));
    advance(hz);
    return v;
  }
  float square(double hz, double width = 0.5) {
    const double dt = std::min(0.5, std::fabs(hz) / rate);
    double v = phase < width ? 1.0 : -1.0;
    v += polyBlep(phase, dt);
    double t2 = phase + 1.0 - width;
    t2 -= std::floor(t2);
    v -= polyBlep(t2, dt);
    advance(hz);
    return static_cast<float>(v);
  }
  float triangle(double hz) {
    const float v = static_cast<float>(4.0 * std::fabs(phase - 0.5) - 1.0);
    advance(hz);
    return v;
  }
};

// tan(x) for 0 <= x < 1.42 (cutoffs up to 0.45 × rate) by a rational fit: within 1e-6 up to
// x = 1 and 3% at the top, a fraction of the cost of std::tan, which filter sweeps call per
// sample.
inline float tanApprox(float x) {
  const float x2 = x * x;
  return x * (945.0f - 105.0f * x2 + x2 * x2) / (945.0f - 420.0f * x2 + 15.0f * x2 * x2);
}

// State-variable filter (trapezoidal, stable under fast cutoff sweeps). q ~0.5 soft, 0.707
// flat, higher rings.
struct Svf {
  float ic1 = 0, ic2 = 0;
  float g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;
  float lp = 0, bp = 0, hp = 0;
  void set(float hz, float q) {
    hz = std::clamp(hz, 10.0f, 0.45f * rate);
    g = tanApprox(static_cast<float>(pi) * hz / rate);
    k = 1.0f / std::max(0.05f, q);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  void run(float x) {
    const float v3 = x - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    lp = v2;
    bp = v1;
    hp = x - k * v1 - v2;
  }
  // Filter one sample at a cutoff that may move. The coefficients follow the cutoff every 8
  // samples (0.2 ms), which no ear can tell from per-sample updates and costs an eighth.
  float low(float x, float hz, float q) { return track(hz, q), run(x), lp; }
  float band(float x, float hz, float q) { return track(hz, q), run(x), bp; }
  float high(float x, float hz, float q) { return track(hz, q), run(x), hp; }

private:
  int countdown_ = 0;
  void track(float hz, float q) {
    if (countdown_-- > 0) return;
    set(hz, q);
    countdown_ = 7;
  }
};

// One-pole smoother / low-pass with a fixed coefficient.
struct OnePole {
  float z = 0, a = 0;
  explicit OnePole(float hz = 1000) { setHz(hz); }
  void setHz(float hz) { a = static_cast<float>(std::exp(-twoPi * hz / rate)); }
  float low(float x) { return z = x + a * (z - x); }
  float high(float x) { return x - low(x); }
};

// Envelopes over time t in seconds.
inline float decay(float t, float tau) { return t < 0 ? 0.0f : fastExp(-t / tau); }
inline float attackDecay(float t, float attack, float tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return fastExp(-(t - attack) / tau);
}
// Attack, hold at full, then release; 0 outside.
inline float gate(float t, float attack, float hold, float release) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  if (t < attack + hold) return 1;
  return fastExp(-(t - attack - hold) / release);
}

// Smooth saturation: about x for small x, approaching ±1.
inline float saturate(float x) {
  if (x > 3) return 1;
  if (x < -3) return -1;
  const float x2 = x * x;
  return x * (27 + x2) / (27 + 9 * x2);
}

// A small room / hall reverb (parallel damped combs into series all-passes), stereo out.
class Reverb {
public:
  // size 0..1 (longer tail), damping 0..1 (darker tail)
  Reverb(float size, float damping) {
    static constexpr int combs[4] = {1116, 1188, 1277, 1356};
    static constexpr int passes[2] = {556, 441};
    const float feedback = 0.7f + 0.28f * size;
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < 4; ++i) comb_[c][i] = Comb(combs[i] + 23 * c, feedback, damping);
      for (int i = 0; i < 2; ++i) pass_[c][i] = Line(passes[i] + 23 * c);
    }
  }
  void process(float in, float& left, float& right) {
    float out[2];
    for (int c = 0; c < 2; ++c) {
      float s = 0;
      for (auto& comb : comb_[c]) s += comb.run(in);
      for (auto& p : pass_[c]) {
        const float b = p.buf[p.pos];
        p.buf[p.pos] = s + b * 0.5f;
        if (++p.pos == p.buf.size()) p.pos = 0;
        s = b - s;
      }
      out[c] = s * 0.25f;
    }
    left = out[0];
    right = out[1];
  }

private:
  struct Line {
    std::vector<float> buf;
    size_t pos = 0;
    Line() = default;
    explicit Line(int n) : buf(static_cast<size_t>(n), 0.0f) {}
  };
  struct Comb : Line {
    float feedback = 0, damp = 0, store = 0;
    Comb() = default;
    Comb(int n, float fb, float d) : Line(n), feedback(fb), damp(d) {}
    float run(float in) {
      const float out = buf[pos];
      store = out * (1 - damp) + store * damp;
      buf[pos] = in + store * feedback;
      if (++pos == buf.size()) pos = 0;
      return out;
    }
  };
  Comb comb_[2][4];
  Line pass_[2][2];
};

} // namespace dr::dsp
