#include "platform/audio/MusicLoops.hpp"

#include "platform/audio/Dsp.hpp"

#include <array>
#include <cmath>
#include <map>
#include <string>

namespace dr::music {
namespace {

std::string key(const char* instrument, int a, int b = 0) {
  return std::string(instrument) + ':' + std::to_string(a) + ':' + std::to_string(b);
}

using namespace dr::dsp;

struct Chord {
  int root;                 // MIDI note of the chord's root in the fourth octave
  std::array<int, 3> tones; // semitones above the root
};
constexpr std::array<int, 3> minor = {0, 3, 7};
constexpr std::array<int, 3> major = {0, 4, 7};

// A loop under construction: buses a little longer than the loop, so notes can ring past its
// end before the tails are folded back onto the start.
class Loop {
public:
  Loop(int stepsPerLoop, size_t stepLength)
      : step_(stepLength), length_(static_cast<size_t>(stepsPerLoop) * stepLength), total_(length_ + samplesFor(3.0)) {
    for (auto* b : {&drumL_, &drumR_, &toneL_, &toneR_, &send_}) b->assign(total_, 0.0f);
  }

  size_t stepStart(int step) const { return static_cast<size_t>(step) * step_; }
  double stepSeconds() const { return static_cast<double>(step_) / rate; }

  // Adds a note rendered by `voice(t)` (t in seconds from its start) for `seconds`, panned
  // -1 (left) .. 1 (right), with `send` of it going to the reverb. Notes are rendered once per
  // `key` and then reused, as a sampler would: a loop repeats the same few notes many times.
  template <class Voice>
  void add(bool drum, int step, double seconds, float pan, float send, const std::string& key, Voice&& voice) {
    auto [it, fresh] = notes_.try_emplace(key);
    std::vector<float>& note = it->second;
    if (fresh) {
      note.resize(samplesFor(seconds));
      const size_t n = note.size(), fade = std::min(n, samplesFor(0.005)); // every note ends on a 5 ms fade
      for (size_t i = 0; i < n; ++i) {
        note[i] = voice(static_cast<float>(i) / rate);
        if (i + fade >= n) note[i] *= static_cast<float>(n - i) / static_cast<float>(fade);
      }
    }
    const size_t from = stepStart(step), n = std::min(note.size(), total_ - from);
    const float gl = std::sqrt(0.5f * (1 - pan)), gr = std::sqrt(0.5f * (1 + pan));
    float* L = (drum ? drumL_ : toneL_).data() + from;
    float* R = (drum ? drumR_ : toneR_).data() + from;
    float* S = send_.data() + from;
    for (size_t i = 0; i < n; ++i) {
      L[i] += note[i] * gl;
      R[i] += note[i] * gr;
      S[i] += note[i] * send;
    }
  }

  // Ducks the tonal bus after each kick (the pump that keeps a busy mix clear), then folds the
  // tails, adds the reverb and returns the interleaved stereo loop at `peak`.
  std::vector<float> finish(const std::vector<int>& kickSteps, float duckDepth, float roomSize, float wet, float peak) {
    std::vector<float> duck(total_, 1.0f);
    for (int k : kickSteps)
      for (size_t i = stepStart(k), e = std::min(total_, i + samplesFor(0.3)); i < e; ++i)
        duck[i] = std::min(duck[i], 1 - duckDepth * decay(static_cast<float>(i - stepStart(k)) / rate, 0.1f));
    for (size_t i = 0; i < total_; ++i) {
      toneL_[i] *= duck[i];
      toneR_[i] *= duck[i];
    }
    for (auto* b : {&drumL_, &drumR_, &toneL_, &toneR_, &send_}) fold(*b);
    // The reverb first hears the last seconds of the loop, so the tail it carries into the
    // start is the one the end of the loop leaves.
    Reverb rv(roomSize, 0.45f);
    std::vector<float> wetL(length_), wetR(length_);
    float l, r;
    for (size_t i = length_ - std::min(length_, samplesFor(4.0)); i < length_; ++i) rv.process(send_[i], l, r);
    for (size_t i = 0; i < length_; ++i) rv.process(send_[i], wetL[i], wetR[i]);
    std::vector<float> out(2 * length_);
    float p = 0;
    for (size_t i = 0; i < length_; ++i) {
      out[2 * i] = saturate(drumL_[i] + toneL_[i] + wet * wetL[i]);
      out[2 * i + 1] = saturate(drumR_[i] + toneR_[i] + wet * wetR[i]);
      p = std::max({p, std::fabs(out[2 * i]), std::fabs(out[2 * i + 1])});
    }
    if (p > 0)
      for (float& x : out) x *= peak / p;
    return out;
  }

private:
  void fold(std::vector<float>& b) {
    for (size_t i = length_; i < total_; ++i) b[(i - length_) % length_] += b[i];
    b.resize(length_);
  }

  size_t step_, length_, total_;
  std::vector<float> drumL_, drumR_, toneL_, toneR_, send_;
  std::map<std::string, std::vector<float>> notes_;
};

// ---- Instruments (each returns the note's sample at time t) ------------------------------

// `click` is the beater's tick on top of the boom: bright for a dance beat, next to none for a
// soft one.
auto kick(float level, float click) {
  return [level, click, o = Osc(), n = Noise(101)](float t) mutable {
    return level * (o.sine(48 + 120 * decay(t, 0.035f)) * decay(t, 0.22f) + click * n.next() * decay(t, 0.002f));
  };
}

auto snare(float level, uint32_t seed) {
  return [level, o = Osc(), n = Noise(seed), f = Svf()](float t) mutable {
    const float body = o.sine(190 - 30 * (1 - decay(t, 0.03f))) * decay(t, 0.06f);
    const float wires = f.high(n.next(), 2200, 0.7f) * decay(t, 0.09f);
    return level * (0.7f * body + 0.8f * wires);
  };
}

auto hat(float level, float tau, uint32_t seed) {
  return [level, tau, n = Noise(seed), f = Svf()](float t) mutable {
    return level * f.high(n.next(), 7500, 0.8f) * decay(t, tau);
  };
}

auto bass(float level, int note, float seconds) {
  const float hz = midiHz(note);
  return [=, a = Osc(), sub = Osc(), f = Svf()](float t) mutable {
    const float raw = a.saw(hz) + 0.8f * sub.square(hz * 0.5f);
    return level * f.low(raw, 180 + 1500 * decay(t, 0.07f), 1.1f) * gate(t, 0.004f, seconds, 0.05f);
  };
}

auto pluck(float level, int note, float tau) {
  const float hz = midiHz(note);
  return [=, o = Osc(), o2 = Osc(0.4), f = Svf()](float t) mutable {
    const float raw = o.square(hz, 0.25) + 0.5f * o2.saw(hz * 1.005f);
    return level * f.low(raw, 500 + 4200 * decay(t, 0.09f), 0.9f) * attackDecay(t, 0.003f, tau);
  };
}

// A chord of detuned saw pairs through one slowly breathing filter.
auto padChord(float level, const Chord& c, float seconds, float cutoff) {
  float hz[3];
  for (int k = 0; k < 3; ++k) hz[k] = midiHz(c.root + c.tones[static_cast<size_t>(k)]);
  return [=, o = std::array<Osc, 6>{Osc(0.1), Osc(0.6), Osc(0.3), Osc(0.8), Osc(0.5), Osc(0.0)},
          f = Svf()](float t) mutable {
    float raw = 0;
    for (int k = 0; k < 3; ++k) raw += o[2 * k].saw(hz[k] * 1.004f) + o[2 * k + 1].saw(hz[k] * 0.996f);
    const float lfo = 1 + 0.15f * fastSin(static_cast<float>(twoPi) * 0.25f * t);
    return level * f.low(raw, cutoff * lfo, 0.6f) * gate(t, 0.35f, seconds - 0.35f, 0.5f);
  };
}

auto bellNote(float level, int note, float tau) {
  const float hz = midiHz(note);
  return [=, a = Osc(), b = Osc(), c = Osc()](float t) mutable {
    const float v = a.sine(hz) + 0.35f * b.sine(hz * 2.0f) * decay(t, tau * 0.4f) +
                    0.15f * c.sine(hz * 3.01f) * decay(t, tau * 0.2f);
    return level * v * attackDecay(t, 0.002f, tau);
  };
}

auto lead(float level, int note, float seconds) {
  const float hz = midiHz(note);
  return [=, a = Osc(), b = Osc(0.5), vib = Osc(), f = Svf()](float t) mutable {
    const float v = 1 + 0.006f * vib.sine(5.5f) * std::min(1.0f, t / 0.2f);
    const float raw = a.saw(hz * v) + 0.7f * b.square(hz * v * 0.5f, 0.5);
    return level * f.low(raw, 1400 + 2200 * decay(t, 0.15f), 0.8f) * gate(t, 0.01f, seconds, 0.12f);
  };
}

} // namespace

std::vector<float> gameplayLoop() {
  // 120 beats per minute, sixteenth-note steps, eight bars.
  Loop loop(128, samplesFor(0.125));
  const Chord chords[8] = {{57, minor}, {53, major}, {48, major}, {55, major},
                           {57, minor}, {53, major}, {55, major}, {52, major}};
  const float step = static_cast<float>(loop.stepSeconds());
  std::vector<int> kicks;
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& c = chords[bar];
    const int s0 = bar * 16;
    // Drums: four on the floor, a push into bars 4 and 8, backbeat, sixteenth hats.
    for (int b = 0; b < 4; ++b) kicks.push_back(s0 + 4 * b);
    if (bar % 4 == 3) kicks.push_back(s0 + 14);
    for (int s : {4, 12}) loop.add(true, s0 + s, 0.35, 0.0f, 0.15f, key("snare", s), snare(0.55f, 200 + s));
    for (int s = 0; s < 16; ++s) {
      const bool open = s % 4 == 2;
      loop.add(true, s0 + s, open ? 0.3 : 0.08, 0.25f, 0.0f, key("hat", s % 4, bar % 2),
               hat(open ? 0.2f : (s % 2 ? 0.09f : 0.13f), open ? 0.08f : 0.018f, 300 + 4 * (bar % 2) + s % 4));
    }
    // Bass: driving eighths with octave jumps on the off-beats.
    for (int e = 0; e < 8; ++e) {
      const int note = c.root - 24 + (e % 2 ? 12 : 0);
      loop.add(false, s0 + 2 * e, 0.3, 0.0f, 0.0f, key("bass", note), bass(0.42f, note, step * 1.6f));
    }
    // Arpeggio over the chord, panned side to side.
    static constexpr int arp[16] = {0, 1, 2, 1, 0, 1, 2, 3, 0, 1, 2, 1, 3, 2, 1, 2};
    for (int s = 0; s < 16; ++s) {
      const int k = arp[s];
      const int note = c.root + 12 + (k == 3 ? 12 : c.tones[static_cast<size_t>(k)]);
      loop.add(false, s0 + s, 0.4, s % 2 ? 0.45f : -0.45f, 0.35f, key("pluck", note), pluck(0.13f, note, 0.1f));
    }
    // Pad under it all.
    loop.add(false, s0, 16 * step + 0.2, 0.0f, 0.5f, key("pad", c.root, c.tones[1]),
             padChord(0.05f, c, 16 * step, 1300));
    // Lead hook in the second half.
    if (bar >= 4) {
      const int hook[][3] = {{0, 2, 3}, {3, 1, 3}, {6, 0, 2}, {8, 2, 2}, {10, 1, 2}, {12, 0, 4}};
      for (auto [s, k, len] : hook) {
        const int note = c.root + 12 + c.tones[static_cast<size_t>(k)];
        loop.add(false, s0 + s, len * step + 0.2, 0.1f, 0.3f, key("lead", note, len),
                 lead(0.16f, note, static_cast<float>(len) * step * 0.9f));
      }
    }
  }
  for (int k : kicks) loop.add(true, k, 0.4, 0.0f, 0.05f, "kick", kick(0.9f, 0.3f));
  return loop.finish(kicks, 0.45f, 0.6f, 0.35f, 0.5f); // music sits under the effects
}

std::vector<float> menuLoop() {
  // 90 beats per minute, sixteenth-note steps, eight bars.
  Loop loop(128, samplesFor(60.0 / 90.0 / 4.0));
  const Chord chords[8] = {{57, minor}, {53, major}, {48, major}, {55, major},
                           {57, minor}, {53, major}, {50, minor}, {52, major}};
  const float step = static_cast<float>(loop.stepSeconds());
  std::vector<int> kicks;
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& c = chords[bar];
    const int s0 = bar * 16;
    kicks.push_back(s0);
    kicks.push_back(s0 + 10);
    loop.add(true, s0 + 8, 0.35, 0.0f, 0.15f, "snare", snare(0.14f, 400));
    for (int s = 2; s < 16; s += 4) loop.add(true, s0 + s, 0.1, -0.3f, 0.1f, key("hat", s), hat(0.07f, 0.03f, 500 + s));
    // Long bass notes: root, then the fifth for the last beat.
    loop.add(false, s0, 12 * step + 0.1, 0.0f, 0.0f, key("bass", c.root), bass(0.32f, c.root - 24, 11.5f * step));
    loop.add(false, s0 + 12, 4 * step + 0.1, 0.0f, 0.0f, key("bass5", c.root),
             bass(0.28f, c.root - 24 + c.tones[2], 3.6f * step));
    // Warm, wide pad.
    loop.add(false, s0, 16 * step + 0.6, bar % 2 ? 0.2f : -0.2f, 0.6f, key("pad", c.root, c.tones[1]),
             padChord(0.085f, c, 16 * step, 1700));
    // Bell arpeggio in eighths, rising and falling.
    static constexpr int arp[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int e = 0; e < 8; ++e) {
      const int k = arp[e];
      const int note = c.root + 12 + (k == 3 ? 12 : c.tones[static_cast<size_t>(k)]);
      loop.add(false, s0 + 2 * e, 1.0, e % 2 ? 0.35f : -0.35f, 0.55f, key("bell", note), bellNote(0.12f, note, 0.3f));
    }
  }
  for (int k : kicks) loop.add(true, k, 0.4, 0.0f, 0.05f, "kick", kick(0.55f, 0.03f));
  return loop.finish(kicks, 0.25f, 0.8f, 0.5f, 0.5f);
}

} // namespace dr::music
