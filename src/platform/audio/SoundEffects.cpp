/*
 * Synthesises each sound effect as a mono buffer at dsp::rate, sample by sample, from noise,
 * oscillators and filters under decaying envelopes. Shared builders cover gunshots, groans, swept
 * noise, chimes and brass; the other effects run their own loop. Reverb is mixed in before
 * finish(), which comes last because it fades the ends and sets the peak; flameLoop() alone does
 * without it, as a loop must not fade. Oscillators and filters carry state from one sample to the
 * next, so samples must be computed in order, and the fixed noise seeds belong to each sound's
 * character.
 */
#include "platform/audio/SoundEffects.hpp"

#include "platform/audio/Dsp.hpp"

#include <cmath>

namespace dr::sfx {
namespace {

using namespace dr::dsp;

float timeOf(size_t i) { return static_cast<float>(i) / rate; }

// Fades the first millisecond and the last 8 ms (no clicks at either end), takes out any DC
// offset and scales the peak to `peak`.
Samples finish(Samples s, float peak) {
  // An empty clip would divide by zero in the mean below.
  if (s.empty()) return s;
  double mean = 0;
  for (float x : s) mean += x;
  mean /= static_cast<double>(s.size());
  // The offset goes before the fades: taken out afterwards, it would lift the silent ends off zero
  // and bring the click back.
  for (float& x : s) x -= static_cast<float>(mean);
  // Each fade takes a quarter of the clip at most, so the two never overlap. Under four samples
  // both lengths are 0 and the loops, with their divisions, do not run.
  const size_t in = std::min(s.size() / 4, samplesFor(0.001));
  const size_t out = std::min(s.size() / 4, samplesFor(0.008));
  for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
  float p = 0;
  for (float x : s) p = std::max(p, std::fabs(x));
  // The peak is measured after the fades, so the result reaches `peak` exactly. A silent clip has
  // no peak to scale by and stays silent.
  if (p > 0) {
    const float g = peak / p;
    for (float& x : s) x *= g;
  }
  return s;
}

// Mixes a room reverb into the clip (its length already holds the tail).
void addRoom(Samples& s, float wet, float size, float damping) {
  // The clip is mono, so the reverb's two outputs are averaged. The dry sample keeps its full
  // level, and a `wet` of 0 leaves the clip as it was.
  Reverb rv(size, damping);
  for (float& x : s) {
    float l, r;
    rv.process(x, l, r);
    x += wet * 0.5f * (l + r);
  }
}

// A short struck-metal tone: inharmonic partials, higher ones dying faster.
float bell(float t, float hz, float tau) {
  // Lets callers schedule a bell by passing t minus its start time, without testing whether it has
  // begun. The tone depends on t alone, so it keeps no state between samples.
  if (t < 0) return 0;
  static constexpr float ratio[4] = {1.0f, 2.0f, 3.01f, 4.17f};
  static constexpr float amp[4] = {1.0f, 0.45f, 0.22f, 0.1f};
  float v = 0;
  // Partial k decays with tau / (k + 1): for a tau of 0.12 s the lowest lasts 0.12 s and the
  // highest 0.03 s.
  for (int k = 0; k < 4; ++k)
    v += amp[k] * fastSin(static_cast<float>(twoPi) * hz * ratio[k] * t) * fastExp(-t * (k + 1) / tau);
  return v * std::min(1.0f, t / 0.002f);
}

// A gunshot: a noise crack, a filtered body that closes quickly, and a pitched thump.
struct ShotRecipe {
  // The shots below fill these fields by position, so a field moved or inserted here changes every
  // gun. Lengths and taus are in seconds. The body's cutoff falls from bodyLow + bodySweep to
  // bodyLow, and the thump's pitch from thumpHigh to thumpLow, both in Hz.
  double length;
  float crackTau, bodyTau, bodyLow, bodySweep, sweepTau;
  float thumpLow, thumpHigh, thumpSweepTau, thumpTau, thumpLevel;
  float drive, room, roomSize;
  uint32_t seed;
};

Samples gunshot(const ShotRecipe& r) {
  Samples s(samplesFor(r.length));
  Noise n(r.seed);
  Svf body;
  OnePole crackHp(1500);
  Osc thump;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    // One noise sample feeds both the crack and the body, so they are two filterings of the same
    // burst.
    const float w = n.next();
    const float crack = crackHp.high(w) * decay(t, r.crackTau);
    const float b = body.low(w, r.bodyLow + r.bodySweep * decay(t, r.sweepTau), 0.8f) * decay(t, r.bodyTau);
    const float th = thump.sine(r.thumpLow + (r.thumpHigh - r.thumpLow) * decay(t, r.thumpSweepTau)) *
                     decay(t, r.thumpTau) * r.thumpLevel;
    // finish() rescales the peak later, so `drive` shapes how hard the mix is pushed into
    // saturate() rather than how loud the shot ends up.
    s[i] = saturate((crack * 0.8f + b * 1.4f + th) * r.drive);
  }
  addRoom(s, r.room, r.roomSize, 0.4f);
  return s;
}

// Groan of a throat: a buzzing source through three vowel formants.
Samples groan(double length, float f0Start, float f0End, uint32_t seed) {
  Samples s(samplesFor(length));
  Noise n(seed);
  Osc src, vib;
  Svf f1, f2, f3;
  OnePole jitter(30);
  Svf squish;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    const float u = t / static_cast<float>(length);
    // The pitch slides in a straight line, 110 Hz halfway for a groan from 150 to 70 Hz, with a
    // 5.5 Hz vibrato of 4% and slow random jitter on top.
    const float f0 = (f0Start + (f0End - f0Start) * u) * (1 + 0.04f * vib.sine(5.5f) + 0.2f * jitter.low(n.next()));
    const float buzz = src.saw(f0) + 0.3f * n.next();
    // As u runs from 0 to 1 the lower two formants sink from 550 to 400 Hz and from 950 to 700 Hz,
    // as if the mouth were closing. The third stays put.
    const float vowel =
        f1.band(buzz, 550 - 150 * u, 5) + 0.7f * f2.band(buzz, 950 - 250 * u, 6) + 0.25f * f3.band(buzz, 2400, 8);
    // The envelope scales with the clip: a 0.85 s groan is held to about 0.3 s and released with a
    // 0.17 s time constant, which leaves room for the reverb tail.
    const float env = gate(t, 0.05f, static_cast<float>(length) * 0.35f, static_cast<float>(length) * 0.2f);
    const float wet = squish.low(n.next(), 700, 1.5f) * decay(t, 0.09f) * 1.5f;
    s[i] = saturate(1.6f * (vowel * env + wet));
  }
  addRoom(s, 0.15f, 0.3f, 0.5f);
  return s;
}

// Filtered noise whose band centre follows `hz(t)`, shaped by `env(t)`.
template <class Hz, class Env> Samples sweptNoise(double length, float q, uint32_t seed, Hz hz, Env env) {
  Samples s(samplesFor(length));
  Noise n(seed);
  Svf f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    // `hz` and `env` are called once per sample with the time in seconds. The result has no set
    // level, so callers still have to finish() it.
    s[i] = f.band(n.next(), hz(t), q) * env(t);
  }
  return s;
}

// Sums a bright bell at each (time, note) pair.
Samples chimes(double length, std::initializer_list<std::pair<float, float>> notes, float tau, float room) {
  Samples s(samplesFor(length));
  std::vector<std::pair<float, float>> tones; // (start, Hz)
  // Notes are MIDI numbers, converted once here rather than for each sample. Several may share a
  // start time and sound as a chord.
  for (auto [at, note] : notes) tones.emplace_back(at, midiHz(note));
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    float v = 0;
    for (auto [at, hz] : tones) v += bell(t - at, hz, tau);
    s[i] = v;
  }
  addRoom(s, room, 0.5f, 0.3f);
  return s;
}

} // namespace

// ---- Guns --------------------------------------------------------------------------------

Samples shotPistol() {
  // In field order: 0.4 s long, an 8 ms crack, a body closing from 6000 to 500 Hz, and a thump
  // dropping from 210 to 70 Hz.
  return finish(gunshot({0.4, 0.008f, 0.05f, 500, 5500, 0.018f, 70, 210, 0.012f, 0.045f, 0.9f, 1.8f, 0.18f, 0.35f, 11}),
                0.8f);
}

Samples shotShotgun() {
  return finish(gunshot({0.75, 0.012f, 0.12f, 250, 4200, 0.04f, 45, 150, 0.025f, 0.11f, 1.2f, 2.6f, 0.25f, 0.5f, 12}),
                0.9f);
}

Samples shotSmg() {
  return finish(
      gunshot({0.22, 0.005f, 0.028f, 900, 6500, 0.01f, 95, 260, 0.008f, 0.025f, 0.7f, 1.7f, 0.12f, 0.25f, 13}), 0.7f);
}

Samples shotSniper() {
  // A supersonic crack and a deep boom, with the slap-back of far walls; one second, so a shot
  // object removed a second after it fires is not cut short.
  Samples s = gunshot({1.0, 0.004f, 0.22f, 180, 3200, 0.03f, 38, 120, 0.03f, 0.2f, 1.3f, 2.2f, 0.0f, 0.6f, 14});
  // The echoes read from the dry shot `s` and are added to this copy; reading from the copy would
  // echo the echoes again. The recipe's room is 0 because the reverb follows below, over shot and
  // echoes together.
  Samples echoed = s;
  OnePole dark(1800);
  const size_t d1 = samplesFor(0.19), d2 = samplesFor(0.41);
  for (size_t i = 0; i < s.size(); ++i) {
    float e = 0;
    if (i >= d1) e += 0.35f * s[i - d1];
    if (i >= d2) e += 0.18f * s[i - d2];
    echoed[i] += dark.low(e);
  }
  addRoom(echoed, 0.3f, 0.8f, 0.5f);
  return finish(std::move(echoed), 0.9f);
}

Samples shotLauncher() {
  // The tube's hollow thump, then the rocket motor hissing away.
  Samples s(samplesFor(0.9));
  Noise n(15);
  Svf hiss, pop;
  Osc thump;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    const float th = thump.sine(55 + 90 * decay(t, 0.04f)) * decay(t, 0.12f);
    const float p = pop.low(n.next(), 300 + 2500 * decay(t, 0.015f), 1.2f) * decay(t, 0.05f);
    // The hiss climbs from 700 towards 3300 Hz as the decay runs out, passing about 2340 Hz at
    // 0.25 s.
    const float h = hiss.band(n.next(), 700 + 2600 * (1 - decay(t, 0.25f)), 1.2f) * attackDecay(t, 0.03f, 0.28f);
    s[i] = saturate(2.0f * (th * 1.1f + p * 1.2f + h * 0.7f));
  }
  addRoom(s, 0.2f, 0.5f, 0.4f);
  return finish(std::move(s), 0.85f);
}

Samples flameLoop() {
  // Roaring, crackling gas. Rendered a little longer than the loop and cross-faded over the
  // seam, and every modulation repeats with the loop, so it cycles without a bump.
  constexpr double loopLength = 2.0, overlap = 0.4;
  Samples s(samplesFor(loopLength + overlap));
  Noise n(16);
  Svf roar, rumble, crackle;
  float crackEnv = 0;
  // Factor for one sample: multiplied in over 4 ms worth of samples, it brings the crackle down to
  // 1/e.
  const float crackStep = fastExp(-1.0f / (0.004f * rate));
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    // 3 Hz and 5.5 Hz make 6 and 11 whole cycles in the 2 s loop, so the wobble at the seam
    // matches its start. A frequency without a whole number of cycles would jump there. The sum
    // stays within 0 to 1, which keeps the roar's cutoff between 500 and 1400 Hz.
    const float wobble = 0.5f + 0.3f * fastSin(static_cast<float>(twoPi) * 3.0f * t) +
                         0.2f * fastSin(static_cast<float>(twoPi) * 5.5f * t + 1.3f);
    const float r = roar.low(n.next(), 500 + 900 * wobble, 0.7f);
    const float lo = rumble.low(n.next(), 120, 0.9f) * 2.5f;
    // A rare high noise value restarts the crackle at a random strength; between such hits it only
    // dies away.
    if (n.next() > 0.9993f) crackEnv = n.uniform(0.4f, 1.0f);
    crackEnv *= crackStep;
    const float c = crackle.band(n.next(), 2600, 2) * crackEnv * 6;
    s[i] = saturate(1.5f * (r * (0.7f + 0.3f * wobble) + lo + c));
  }
  const size_t L = samplesFor(loopLength), X = samplesFor(overlap);
  Samples loop(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(L));
  // At i = 0 the loop takes s[L], the sample that follows its own last one, so the wrap is
  // continuous; by the end of the overlap it is back on s[i]. The square roots keep the power
  // even, since the two stretches of noise are unrelated and their squared weights add up to 1.
  for (size_t i = 0; i < X; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(X); // 0 → 1 over the overlap
    loop[i] = s[i] * std::sqrt(w) + s[L + i] * std::sqrt(1 - w);
  }
  // Peak-normalise without fades: the ends must meet.
  float p = 0;
  for (float x : loop) p = std::max(p, std::fabs(x));
  for (float& x : loop) x *= 0.6f / p;
  return loop;
}

Samples rocketWhoosh() {
  // The band centre rises from 400 to 3200 Hz at 0.45 s and is back at 0.9 s. The min() holds it
  // there: left to run on, the sine would turn negative and take the centre to about -560 Hz by 1
  // s.
  Samples s = sweptNoise(
      1.0, 2.2f, 17, [](float t) { return 400 + 2800 * fastSin(static_cast<float>(pi) * std::min(1.0f, t / 0.9f)); },
      [](float t) { return attackDecay(t, 0.12f, 0.25f); });
  Noise n(18);
  OnePole body(250);
  for (size_t i = 0; i < s.size(); ++i) s[i] = s[i] * 2 + body.low(n.next()) * 3 * attackDecay(timeOf(i), 0.1f, 0.3f);
  addRoom(s, 0.2f, 0.5f, 0.3f);
  return finish(std::move(s), 0.6f);
}

Samples explosion() {
  Samples s(samplesFor(2.2));
  Noise n(19);
  Svf blast, debris;
  OnePole flutter(18), crackHp(2000);
  Osc boom;
  float grit = 0;
  const float gritStep = fastExp(-1.0f / (0.006f * rate));
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    // Noise filtered this low comes out very faint, hence the factor of 8 to make the blast
    // flutter audibly.
    const float mod = 0.65f + 0.35f * flutter.low(n.next()) * 8;
    const float b = blast.low(n.next(), 120 + 3800 * decay(t, 0.09f), 0.7f) * attackDecay(t, 0.004f, 0.45f) * mod;
    const float sub = boom.sine(28 + 75 * decay(t, 0.08f)) * attackDecay(t, 0.003f, 0.35f);
    const float crack = crackHp.high(n.next()) * decay(t, 0.012f);
    // Debris starts after 80 ms. The threshold climbs towards 0.9985 as the decay runs out, so
    // grains come thick at first and then thin out, each also weaker than the early ones.
    if (t > 0.08f && n.next() > 0.9985f - 0.001f * decay(t, 0.5f))
      grit = n.uniform(0.3f, 1.0f) * decay(t - 0.08f, 0.5f);
    grit *= gritStep;
    const float d = debris.band(n.next(), 1800, 1.5f) * grit * 3;
    s[i] = saturate(2.2f * (b * 1.8f + sub * 1.2f + crack * 0.9f + d));
  }
  addRoom(s, 0.35f, 0.75f, 0.5f);
  return finish(std::move(s), 0.95f);
}

Samples energyBlast() {
  Samples s(samplesFor(0.55));
  Noise n(20);
  Osc a, b;
  Svf tone;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    const float f = 180 + 1300 * decay(t, 0.06f);
    // 1.503 is just off a 3:2 ratio, so the two voices drift against each other instead of locking
    // into one tone.
    const float zap = a.square(f, 0.3) + 0.6f * b.saw(f * 1.503f);
    s[i] = saturate(1.4f * (tone.low(zap, 900 + 5000 * decay(t, 0.1f), 1.3f) * decay(t, 0.16f) +
                            0.4f * n.next() * decay(t, 0.015f)));
  }
  addRoom(s, 0.25f, 0.55f, 0.3f);
  return finish(std::move(s), 0.7f);
}

// ---- Hits and deaths ---------------------------------------------------------------------

Samples enemyHit() {
  Samples s(samplesFor(0.22));
  Noise n(21);
  Svf squish, body;
  Osc thud;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    const float th = thud.sine(75 + 170 * decay(t, 0.018f)) * decay(t, 0.05f);
    const float sq = squish.band(n.next(), 700 + 900 * decay(t, 0.03f), 2.5f) * decay(t, 0.035f);
    const float sl = body.low(n.next(), 2500, 0.7f) * decay(t, 0.006f);
    s[i] = saturate(2.0f * (th + sq * 1.6f + sl * 0.6f));
  }
  return finish(std::move(s), 0.7f);
}

Samples critHit() {
  // Starts from the finished enemy hit, peak 0.7, so a change to that sound changes this one too.
  // It lasts 0.22 s; the rest of the 0.45 s is left to the bells and the reverb.
  Samples hit = enemyHit();
  Samples s(samplesFor(0.45));
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    s[i] =
        (i < hit.size() ? hit[i] : 0.0f) + 0.35f * bell(t - 0.005f, 2093, 0.1f) + 0.2f * bell(t - 0.005f, 3136, 0.07f);
  }
  addRoom(s, 0.2f, 0.4f, 0.3f);
  return finish(std::move(s), 0.75f);
}

Samples playerHit() {
  Samples s(samplesFor(0.5));
  Noise n(22);
  Svf growl, crunch;
  Osc thud, buzz;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    const float th = thud.sine(50 + 110 * decay(t, 0.03f)) * decay(t, 0.12f);
    // The saw sags from 120 towards 70 Hz, about 88 Hz at 0.15 s.
    const float g = growl.low(buzz.saw(120 - 50 * (1 - decay(t, 0.15f))), 900, 1.2f) * attackDecay(t, 0.01f, 0.12f);
    const float c = crunch.band(n.next(), 1300, 1.4f) * decay(t, 0.04f);
    s[i] = saturate(2.4f * (th * 1.2f + g * 0.8f + c));
  }
  addRoom(s, 0.12f, 0.3f, 0.4f);
  return finish(std::move(s), 0.85f);
}

Samples enemyDeath(int variant) {
  // Variant 0 is the higher, shorter groan; every other value gives the lower one.
  return finish(variant == 0 ? groan(0.85, 150, 70, 23) : groan(0.95, 115, 55, 24), 0.8f);
}

Samples swing() {
  // Band centre and loudness peak together at 0.15 s, at 2700 Hz, and both are back down by 0.3 s.
  Samples s = sweptNoise(
      0.32, 1.6f, 25, [](float t) { return 500 + 2200 * fastSin(static_cast<float>(pi) * std::min(1.0f, t / 0.3f)); },
      [](float t) { return std::pow(fastSin(static_cast<float>(pi) * std::min(1.0f, t / 0.3f)), 2.0f); });
  return finish(std::move(s), 0.55f);
}

Samples shieldBreak() {
  // Shattering glass: a sharp burst and a scatter of bright, short-lived shards.
  Samples s(samplesFor(0.8));
  Noise n(26);
  struct Shard {
    float at, hz, tau, amp;
  };
  Shard shards[16];
  // All shards are drawn before the first sample, from the same generator as the burst. A braced
  // list is evaluated left to right, so the fixed seed gives the same glass on every compiler.
  for (auto& sh : shards)
    sh = {n.uniform(0, 0.18f), n.uniform(2200, 7500), n.uniform(0.03f, 0.18f), n.uniform(0.2f, 0.6f)};
  OnePole hp(3000);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    float v = hp.high(n.next()) * decay(t, 0.035f) * 1.2f;
    for (auto& sh : shards)
      if (t >= sh.at) v += sh.amp * fastSin(static_cast<float>(twoPi) * sh.hz * (t - sh.at)) * decay(t - sh.at, sh.tau);
    s[i] = saturate(v);
  }
  addRoom(s, 0.3f, 0.6f, 0.2f);
  return finish(std::move(s), 0.65f);
}

// ---- Pickups and rewards -----------------------------------------------------------------

Samples coin(int variant) {
  // The classic two-note pick-up, on a soft square for bite. The first note hands over to the
  // second in a 4 ms cross-fade, so the jump is a clean step in pitch and not a click.
  const float lowHz = midiHz(variant == 0 ? 83 : 84), highHz = midiHz(variant == 0 ? 88 : 91); // B5→E6, C6→G6
  constexpr float at = 0.065f, cross = 0.004f;
  Samples s(samplesFor(0.38));
  // Each note has its own oscillator because both sound during the cross-fade. At 67 ms, halfway
  // through it, each ramp stands at 0.5.
  Osc sq1, sq2;
  Svf soft;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    float v = 0;
    if (t < at + cross) {
      const float env = t < at ? 1.0f : 1.0f - (t - at) / cross;
      v += env * (0.5f * sq1.square(lowHz, 0.5) + 0.5f * bell(t, lowHz, 0.12f));
    }
    if (t >= at) {
      const float lt = t - at;
      const float env = std::min(1.0f, lt / cross) * decay(lt, 0.11f);
      v += env * (0.5f * sq2.square(highHz, 0.5) + 0.5f * bell(lt, highHz, 0.12f));
    }
    s[i] = soft.low(v, 4500, 0.7f);
  }
  addRoom(s, 0.15f, 0.4f, 0.3f);
  return finish(std::move(s), 0.5f);
}

Samples gem() {
  Samples s = chimes(0.8, {{0.0f, 88}, {0.045f, 92}, {0.09f, 95}, {0.135f, 100}}, 0.22f, 0.3f);
  Noise n(27);
  OnePole hp(6000);
  // The bells got their reverb inside chimes(), so this shimmer of high noise lies dry on top.
  for (size_t i = 0; i < s.size(); ++i) s[i] += hp.high(n.next()) * 0.25f * attackDecay(timeOf(i), 0.05f, 0.15f);
  return finish(std::move(s), 0.5f);
}

Samples chestLand() {
  // A heavy metal-bound chest hitting the ground: a thud and the ring of its fittings.
  Samples s(samplesFor(0.8));
  Noise n(28);
  Osc thud;
  Svf impact;
  // The ratios are not whole numbers, so the partials clang like metal instead of merging into one
  // note. They span 310 to about 1683 Hz, and the higher ones die sooner.
  static constexpr float ratio[6] = {1.0f, 1.58f, 2.33f, 3.01f, 4.17f, 5.43f};
  static constexpr float amp[6] = {0.6f, 0.5f, 0.45f, 0.3f, 0.2f, 0.15f};
  static constexpr float tau[6] = {0.3f, 0.22f, 0.17f, 0.12f, 0.08f, 0.05f};
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    float ring = 0;
    for (int k = 0; k < 6; ++k)
      ring += amp[k] * fastSin(static_cast<float>(twoPi) * 310 * ratio[k] * t) * decay(t, tau[k]);
    const float th = thud.sine(60 + 90 * decay(t, 0.02f)) * decay(t, 0.08f);
    const float im = impact.low(n.next(), 1800, 0.7f) * decay(t, 0.015f);
    s[i] = saturate(1.5f * (ring * 0.6f + th * 1.2f + im));
  }
  addRoom(s, 0.25f, 0.5f, 0.4f);
  return finish(std::move(s), 0.8f);
}

Samples chestOpen() {
  // The lid creaks, then the treasure sparkles upward.
  Samples s = chimes(1.3, {{0.22f, 84}, {0.28f, 88}, {0.34f, 91}, {0.40f, 96}, {0.46f, 100}}, 0.3f, 0.0f);
  // chimes() was given a room of 0 so that the single reverb below covers bells and creak alike.
  Noise n(29);
  Osc creak;
  Svf wood;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    const float f = 70 + 25 * fastSin(static_cast<float>(twoPi) * 7 * t) + 8 * n.next();
    // The creak closes at 0.15 s with a 40 ms release, so it has mostly faded when the first bell
    // comes at 0.22 s.
    const float c = wood.band(creak.saw(f), 1100, 4) * gate(t, 0.02f, 0.15f, 0.04f);
    s[i] = s[i] * 0.5f + c * 0.9f;
  }
  addRoom(s, 0.35f, 0.7f, 0.3f);
  return finish(std::move(s), 0.7f);
}

Samples levelUp() {
  // A rising arpeggio into a held major chord, on a warm two-saw lead.
  Samples s(samplesFor(1.6));
  const float notes[4] = {midiHz(72), midiHz(76), midiHz(79), midiHz(84)};
  Osc o[8];
  Svf f[4];
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    float v = 0;
    for (int k = 0; k < 4; ++k) {
      const float at = 0.09f * static_cast<float>(k);
      const float hz = notes[k];
      // Later notes are held a little less: the fourth starts at 0.27 s with a hold of 0.315 s,
      // against 0.45 s for the first.
      const float env = gate(t - at, 0.01f, 0.45f - at * 0.5f, 0.35f);
      // Skips a note that is not sounding. Its oscillators and filter stand still meanwhile, so it
      // begins from their initial state.
      if (env <= 1e-4f) continue;
      // Detuned by 0.3% either way, the two saws beat about three times a second on the lowest
      // note, which gives the lead its warmth.
      const float raw = o[2 * k].saw(hz * 1.003f) + o[2 * k + 1].saw(hz * 0.997f);
      v += f[k].low(raw, 1200 + 3500 * decay(t - at, 0.12f), 0.8f) * env * 0.3f + 0.25f * bell(t - at, hz * 2, 0.3f);
    }
    s[i] = v;
  }
  addRoom(s, 0.35f, 0.7f, 0.3f);
  return finish(std::move(s), 0.7f);
}

Samples purchase() {
  // The last two notes share a start and ring as a chord.
  Samples s = chimes(0.7, {{0.0f, 91}, {0.07f, 98}, {0.07f, 103}}, 0.2f, 0.25f);
  Noise n(30);
  OnePole hp(5000);
  for (size_t i = 0; i < s.size(); ++i) s[i] += hp.high(n.next()) * 0.3f * decay(timeOf(i), 0.03f);
  return finish(std::move(s), 0.55f);
}

// ---- Interface ---------------------------------------------------------------------------

Samples uiClick() {
  Samples s(samplesFor(0.08));
  Noise n(31);
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    // The tone drops from 1900 to 1200 Hz, while the noise, gone within a few milliseconds, gives
    // the click its edge.
    s[i] = o.sine(1200 + 700 * decay(t, 0.01f)) * decay(t, 0.014f) + 0.3f * n.next() * decay(t, 0.0015f);
  }
  return finish(std::move(s), 0.45f);
}

Samples uiHover() {
  Samples s(samplesFor(0.07));
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    s[i] = o.sine(2400 + 300 * decay(t, 0.01f)) * attackDecay(t, 0.002f, 0.012f);
  }
  return finish(std::move(s), 0.3f);
}

Samples uiSelect() {
  // Two rising notes (G5 then D6), the second taking over in a 4 ms cross-fade.
  constexpr float at = 0.06f, cross = 0.004f;
  Samples s(samplesFor(0.35));
  // One pair per note, since both notes sound from 60 to 64 ms. The sine adds the octave above.
  Osc a1, b1, a2, b2;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    float v = 0;
    if (t < at + cross) {
      const float env = decay(t, 0.05f) * (t < at ? 1.0f : 1.0f - (t - at) / cross);
      v += env * (0.7f * a1.triangle(783.99f) + 0.3f * b1.sine(2 * 783.99f));
    }
    if (t >= at) {
      const float lt = t - at;
      const float env = std::min(1.0f, lt / cross) * decay(lt, 0.09f);
      v += env * (0.7f * a2.triangle(1174.66f) + 0.3f * b2.sine(2 * 1174.66f));
    }
    s[i] = v;
  }
  addRoom(s, 0.15f, 0.4f, 0.3f);
  return finish(std::move(s), 0.45f);
}

Samples uiShow() {
  // A soft pop gliding up into a small chime: something appears.
  Samples s(samplesFor(0.55));
  Osc glide;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    // The glide rises one octave evenly in pitch: 500 Hz at the start, about 707 at 60 ms, 1000 at
    // 120 ms, where the min() holds it.
    const float f = 500 * std::pow(2.0f, std::min(t, 0.12f) / 0.12f);
    s[i] = glide.sine(f) * gate(t, 0.005f, 0.08f, 0.05f) * 0.6f + 0.35f * bell(t - 0.11f, 1318.51f, 0.15f);
  }
  addRoom(s, 0.25f, 0.5f, 0.3f);
  return finish(std::move(s), 0.5f);
}

Samples uiWhoosh() {
  // The centre climbs tenfold, from 350 Hz to 3500 Hz at 0.35 s, and stays there.
  Samples s = sweptNoise(
      0.5, 1.3f, 32, [](float t) { return 350 * std::pow(10.0f, std::min(1.0f, t / 0.35f)); },
      [](float t) {
        // The sine of a rounded pi can fall just below zero, and a negative base to the power 1.5
        // is NaN, which the reverb would carry through the rest of the clip. The max() prevents
        // that.
        return std::pow(std::max(0.0f, fastSin(static_cast<float>(pi) * std::min(1.0f, t / 0.45f))), 1.5f);
      });
  addRoom(s, 0.2f, 0.5f, 0.3f);
  return finish(std::move(s), 0.55f);
}

// ---- Stings ------------------------------------------------------------------------------

namespace {
// A brass-like voice: detuned saws whose filter opens with each note's attack.
struct BrassNote {
  // `at` and `length` are in seconds, `note` is a MIDI number and `level` a plain gain.
  float at, length, note, level;
};

Samples brass(double total, std::initializer_list<BrassNote> notes, float room) {
  Samples s(samplesFor(total));
  struct Voice {
    BrassNote n;
    float hz;
    Osc a, b, c;
    Svf f;
  };
  std::vector<Voice> voices;
  for (const auto& n : notes) voices.push_back({n, midiHz(n.note), Osc(0.0), Osc(0.33), Osc(0.71), Svf{}});
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = timeOf(i);
    float v = 0;
    for (auto& vo : voices) {
      const float lt = t - vo.n.at;
      if (lt < 0 || lt > vo.n.length + 1.5f) continue; // by then the release is below -70 dB
      // The vibrato grows over the first second of a note, so the long chord gets it in full while
      // a note of 0.1 s has only a tenth of its depth.
      const float hz = vo.hz * (1 + 0.003f * fastSin(static_cast<float>(twoPi) * 5 * lt) * std::min(1.0f, lt));
      const float env = gate(lt, 0.03f, vo.n.length, 0.18f);
      const float raw = vo.a.saw(hz) + vo.b.saw(hz * 1.004f) + 0.5f * vo.c.saw(hz * 0.5f);
      // After the attack the cutoff settles near 1000 Hz while the note is held, then falls
      // towards 400 Hz with the release.
      v += vo.f.low(raw, 400 + 2800 * attackDecay(lt, 0.04f, 0.3f) + 600 * env, 0.9f) * env * vo.n.level;
    }
    s[i] = v;
  }
  addRoom(s, room, 0.85f, 0.4f);
  return s;
}

void addTimpani(Samples& s, float at, float hz, float level, uint32_t seed) {
  Noise n(seed);
  Osc o;
  OnePole thump(400);
  // Mixes into the existing clip from the stroke onwards; a stroke past the end adds nothing. The
  // pitch starts 30% sharp and drops, 85 to 65.4 Hz for the victory stroke.
  for (size_t i = samplesFor(at); i < s.size(); ++i) {
    const float t = timeOf(i) - at;
    if (t > 3.0f) break; // below -65 dB by then
    s[i] +=
        level * (o.sine(hz * (1 + 0.3f * decay(t, 0.02f))) * decay(t, 0.4f) + thump.low(n.next()) * decay(t, 0.05f));
  }
}
} // namespace

Samples victorySting() {
  // Fanfare: a pick-up triplet into a held C major chord, timpani under it.
  Samples s = brass(2.8,
                    {{0.00f, 0.10f, 67, 0.22f},
                     {0.12f, 0.10f, 72, 0.22f},
                     {0.24f, 0.10f, 76, 0.22f},
                     {0.36f, 1.2f, 79, 0.25f},
                     {0.36f, 1.2f, 72, 0.18f},
                     {0.36f, 1.2f, 76, 0.16f},
                     {0.36f, 1.2f, 60, 0.2f}},
                    0.4f);
  // The strong stroke, a low C, lands with the chord at 0.36 s; the softer G opens the fanfare.
  // Both are added after the brass has its reverb, so they stay dry.
  addTimpani(s, 0.36f, 65.4f, 0.6f, 33);
  addTimpani(s, 0.0f, 49.0f, 0.3f, 34);
  return finish(std::move(s), 0.85f);
}

Samples deathSting() {
  // A heavy hit and a dark chord sinking a semitone at a time onto a low drone.
  Samples s = brass(3.2,
                    {{0.05f, 0.45f, 57, 0.2f},
                     {0.05f, 0.45f, 60, 0.18f},
                     {0.05f, 0.45f, 64, 0.16f},
                     {0.55f, 0.45f, 56, 0.2f},
                     {0.55f, 0.45f, 59, 0.18f},
                     {0.55f, 0.45f, 62, 0.16f},
                     {1.05f, 1.3f, 45, 0.3f},
                     {1.05f, 1.3f, 52, 0.18f},
                     {1.05f, 1.3f, 57, 0.14f}},
                    0.5f);
  addTimpani(s, 0.05f, 41.2f, 0.9f, 35);
  OnePole dark(900);
  // Runs over the whole mix, so the low-pass dulls the timpani and the reverb tail as well as the
  // chords.
  for (float& x : s) x = dark.low(x) * 1.5f;
  return finish(std::move(s), 0.85f);
}

} // namespace dr::sfx
