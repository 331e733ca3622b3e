/*
 * Gathers keys and events into animations, then checks and completes the whole definition for
 * sharing. The property helpers end in key(), which only appends, so part indices, key order and
 * final durations are settled later, in build(). make() runs build() on its own copy and returns
 * it as const, so authoring has to be finished by then.
 */
#include "platform/widgets/WidgetData.hpp"

#include "platform/core/Log.hpp"

#include <algorithm>
#include <cassert>

namespace dr {

// Adds to the timeline of this part and property, or starts one. The interpolation counts only
// when the timeline is new: a Stepped key added to a Linear timeline leaves it Linear.
WidgetAnimation& WidgetAnimation::key(std::string_view part, WidgetProperty property, float time, Vec4 value,
                                      WidgetInterpolation interpolation) {
  auto it = std::find_if(timelines.begin(), timelines.end(),
                         [&](const WidgetTimeline& t) { return t.part == part && t.property == property; });
  if (it == timelines.end()) {
    timelines.push_back({std::string(part), property, interpolation, {}});
    // push_back may have moved the timelines, so the iterator is taken afresh.
    it = timelines.end() - 1;
  }
  it->keys.push_back({time, {value.x, value.y, value.z, value.w}});
  return *this;
}

WidgetAnimation& WidgetAnimation::position(std::string_view part, float time, Vec2 p) {
  return key(part, WidgetProperty::Position, time, {p.x, p.y, 0, 0});
}
WidgetAnimation& WidgetAnimation::scale(std::string_view part, float time, Vec2 s) {
  return key(part, WidgetProperty::Scale, time, {s.x, s.y, 0, 0});
}
WidgetAnimation& WidgetAnimation::rotation(std::string_view part, float time, float degrees) {
  return key(part, WidgetProperty::Rotation, time, {degrees, 0, 0, 0});
}
WidgetAnimation& WidgetAnimation::color(std::string_view part, float time, Color c) {
  return key(part, WidgetProperty::Color, time, {c.r, c.g, c.b, c.a});
}
WidgetAnimation& WidgetAnimation::attachment(std::string_view part, float time, int frame) {
  return key(part, WidgetProperty::Attachment, time, {static_cast<float>(frame), 0, 0, 0},
             WidgetInterpolation::Stepped);
}
WidgetAnimation& WidgetAnimation::fill(std::string_view part, float time, float amount) {
  return key(part, WidgetProperty::Fill, time, {amount, 0, 0, 0});
}
WidgetAnimation& WidgetAnimation::event(float time, std::string name, int i, float f, std::string s) {
  events.push_back({time, std::move(name), i, f, std::move(s)});
  return *this;
}
WidgetAnimation& WidgetAnimation::atlasFrames(std::string_view part, int frames) {
  // Three frames put keys at 0, 1/30 and 2/30, so on their own they give a duration of 2/30, not
  // 3/30.
  for (int f = 0; f < frames; ++f) attachment(part, static_cast<float>(f) / WidgetData::kFrameRate, f);
  return *this;
}
WidgetAnimation& WidgetAnimation::gaugeFill(std::string_view part) {
  return fill(part, 0, 0).fill(part, WidgetData::kGaugeSpan, 1);
}

int WidgetData::partIndex(std::string_view name) const {
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer refers into animations and dangles once that vector reallocates.
const WidgetAnimation* WidgetData::findAnimation(std::string_view name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

// Stops at the first bad entry, leaving built_ false and earlier animations already sorted and
// resolved. It can be run again, but durations only ever grow.
std::string WidgetData::build() {
  built_ = false;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].name.empty()) return "widget part " + std::to_string(i) + " has no name";
    // The lookup returns the first match, so a repeat at index 2 of the name at index 0 yields 0
    // and is caught.
    if (partIndex(parts[i].name) != static_cast<int>(i))
      return "widget part \"" + parts[i].name + "\" is declared twice";
  }
  if (defaultMix < 0) return "the widget's default mix is negative";
  for (size_t a = 0; a < animations.size(); ++a) {
    auto& anim = animations[a];
    if (anim.name.empty()) return "widget animation " + std::to_string(a) + " has no name";
    if (findAnimation(anim.name) != &anim) return "widget animation \"" + anim.name + "\" is declared twice";
    const std::string where = "widget animation \"" + anim.name + "\"";
    if (anim.duration < 0) return where + " has a negative duration";
    for (auto& t : anim.timelines) {
      t.partIndex = partIndex(t.part);
      if (t.partIndex < 0) return where + " keys an unknown part \"" + t.part + "\"";
      if (t.keys.empty()) return where + " has a timeline of \"" + t.part + "\" without keys";
      // key() defaults to Linear, and blending frame numbers would produce values between frames.
      if (t.property == WidgetProperty::Attachment) t.interpolation = WidgetInterpolation::Stepped;
      // Stable, so keys at the same time stay in the order they were added.
      std::stable_sort(t.keys.begin(), t.keys.end(),
                       [](const WidgetKey& x, const WidgetKey& y) { return x.time < y.time; });
      if (t.keys.front().time < 0) return where + " has a key before time 0";
      // A duration of 1 with its last key at 1.5 becomes 1.5; a longer duration is kept.
      anim.duration = std::max(anim.duration, t.keys.back().time);
    }
    std::stable_sort(anim.events.begin(), anim.events.end(),
                     [](const WidgetEvent& x, const WidgetEvent& y) { return x.time < y.time; });
    for (const auto& e : anim.events) {
      if (e.time < 0) return where + " has an event \"" + e.name + "\" before time 0";
      if (e.name.empty()) return where + " has an event without a name";
      anim.duration = std::max(anim.duration, e.time);
    }
  }
  built_ = true;
  return {};
}

std::shared_ptr<const WidgetData> WidgetData::make(WidgetData def) {
  auto d = std::make_shared<WidgetData>(std::move(def));
  const std::string err = d->build();
  if (!err.empty()) log::error("Widget data: {}", err);
  // With NDEBUG defined the assert vanishes, and the data is still returned with built() false.
  assert(err.empty() && "fix the widget definition named in the log");
  return d;
}

} // namespace dr
