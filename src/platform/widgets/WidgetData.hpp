#pragma once
// The shared definition of a keyframe widget: named parts and named animations. A part is a
// picture (one frame of a picture atlas), a gauge (a fill amount) or a text slot. An animation
// has a duration, events at set times and timelines that key one property of one part, stepped
// or linear. Many Widget components share one WidgetData.
//
// Frame picks. Animations are authored at 30 frames per second: frame f covers the track times
// [f / 30, (f + 1) / 30). atlasFrames() keys the attachment frame f at f / 30, so a frozen track
// at (k - 0.4) / 30 shows frame k - 1 (the picture of item k), 0 the first frame (off), 1.6 / 30
// the second (on) and 2.6 / 30 the third (owned). gaugeFill() keys the fill linearly from 0 at
// time 0 to 1 at 100 / 30, so a fraction f shows at f x 100 / 30.
#include "platform/core/Math.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dr {

enum class WidgetPartKind { Picture, Gauge, Text };

// The properties a widget part is drawn with. Positions are in the widget's local UI units
// (y up), rotation in degrees counter-clockwise.
struct WidgetPartState {
  Vec2 position{0, 0};
  Vec2 scale{1, 1};
  float rotation = 0;
  Color color{1, 1, 1, 1};
  int attachment = 0; // frame of the part's picture atlas; -1 hides the picture
  float fill = 1;     // gauges: fraction shown, [0, 1]
};

struct WidgetPart {
  WidgetPart() = default;
  WidgetPart(std::string name, WidgetPartKind kind = WidgetPartKind::Picture, std::string image = {},
             Vec2 size = {100, 100}, std::string text = {}, WidgetPartState setup = {})
      : name(std::move(name)), kind(kind), image(std::move(image)), size(size), text(std::move(text)), setup(setup) {}
  std::string name;
  WidgetPartKind kind = WidgetPartKind::Picture;
  std::string image;     // atlas or picture name the renderer draws (pictures and gauges)
  Vec2 size{100, 100};   // UI units
  std::string text;      // text slots: the label drawn there
  WidgetPartState setup; // the rest pose, shown where no animation keys a property
};

enum class WidgetProperty { Position, Scale, Rotation, Color, Attachment, Fill };
enum class WidgetInterpolation { Linear, Stepped };

struct WidgetKey {
  float time = 0;
  float value[4]{0, 0, 0, 0}; // x, y / rotation / r, g, b, a / attachment / fill
};

struct WidgetTimeline {
  WidgetTimeline() = default;
  WidgetTimeline(std::string part, WidgetProperty property,
                 WidgetInterpolation interpolation = WidgetInterpolation::Linear, std::vector<WidgetKey> keys = {})
      : part(std::move(part)), property(property), interpolation(interpolation), keys(std::move(keys)) {}
  std::string part;
  WidgetProperty property = WidgetProperty::Position;
  WidgetInterpolation interpolation = WidgetInterpolation::Linear; // attachments are always stepped
  std::vector<WidgetKey> keys;                                     // sorted by time
  int partIndex = -1;                                              // resolved by build()
};

struct WidgetEvent {
  float time = 0; // seconds from the animation's start, in [0, duration]
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct WidgetAnimation {
  WidgetAnimation() = default;
  WidgetAnimation(std::string name, float duration = 0) : name(std::move(name)), duration(duration) {}
  std::string name;
  float duration = 0; // seconds, >= 0; build() raises it to cover every key and event
  std::vector<WidgetTimeline> timelines;
  std::vector<WidgetEvent> events; // kept sorted by time

  // Authoring helpers; each returns *this for chaining.
  WidgetAnimation& key(std::string_view part, WidgetProperty property, float time, Vec4 value,
                       WidgetInterpolation interpolation = WidgetInterpolation::Linear);
  WidgetAnimation& position(std::string_view part, float time, Vec2 p);
  WidgetAnimation& scale(std::string_view part, float time, Vec2 s);
  WidgetAnimation& rotation(std::string_view part, float time, float degrees);
  WidgetAnimation& color(std::string_view part, float time, Color c);
  WidgetAnimation& attachment(std::string_view part, float time, int frame);
  WidgetAnimation& fill(std::string_view part, float time, float amount);
  WidgetAnimation& event(float time, std::string name, int i = 0, float f = 0, std::string s = {});
  // Stepped attachment keys: frame f at f / 30 for f in [0, frames).
  WidgetAnimation& atlasFrames(std::string_view part, int frames);
  // A linear fill from 0 at time 0 to 1 at 100 / 30.
  WidgetAnimation& gaugeFill(std::string_view part);
};

class WidgetData {
public:
  static constexpr float kFrameRate = 30;             // authoring frames per second
  static constexpr float kGaugeSpan = 100.0f / 30.0f; // track time of a full gauge

  std::vector<WidgetPart> parts;
  std::vector<WidgetAnimation> animations;
  float defaultMix = 0; // seconds of cross-fade when an animation replaces another on a track

  // Resolves part names, sorts keys and events, fixes durations and checks the definition.
  // Returns an empty string when sound, else a message naming the first bad entry.
  std::string build();
  bool built() const { return built_; }
  // Builds a copy and shares it; a bad definition is a content error (logged, then asserted).
  static std::shared_ptr<const WidgetData> make(WidgetData def);

  int partIndex(std::string_view name) const;
  const WidgetAnimation* findAnimation(std::string_view name) const;

private:
  bool built_ = false;
};

} // namespace dr
