#pragma once
// Plays a WidgetData's named animations on numbered tracks. Higher tracks are applied over lower
// ones, each overriding the part properties its animation keys; what no track keys shows the
// part's setup. Callbacks run after the update that caused them, in order: complete (a
// non-looping entry reaching its end, or a looping one finishing a loop) and named events.
// Callbacks may play, clear or freeze tracks freely.
#include "platform/core/Handle.hpp"
#include "platform/widgets/TrackEntry.hpp"
#include "platform/widgets/WidgetData.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace dr {

class Component;

class AnimationState {
public:
  using CompleteFn = std::function<void(TrackEntry&)>;
  using EventFn = std::function<void(TrackEntry&, const WidgetEvent&)>;

  explicit AnimationState(std::shared_ptr<const WidgetData> data = {});
  void setData(std::shared_ptr<const WidgetData> data); // clears every track
  const WidgetData* data() const { return data_.get(); }

  // Plays `name` on `track` at once, replacing what plays there (fading over the data's
  // defaultMix, which the returned entry's mixDuration may change). An unknown name logs an
  // error, leaves the track as it was and returns null.
  TrackEntryPtr setAnimation(int track, std::string_view name, bool loop);
  // Queues `name` after the track's last entry: `delay` seconds of that entry's track time, or
  // with delay <= 0, when it completes (its current loop, when looping) plus delay. Plays at once
  // on an empty track.
  TrackEntryPtr addAnimation(int track, std::string_view name, bool loop, float delay = 0);
  // Fades the track's animation out to the setup pose over `mixDuration` seconds (0: at once).
  TrackEntryPtr setEmptyAnimation(int track, float mixDuration);
  void clearTrack(int track); // at once, without callbacks
  void clearTracks();
  TrackEntryPtr getCurrent(int track) const; // null for an empty track
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  // Callbacks. With an owner, the callback is skipped (and dropped) once the owner is gone.
  int onComplete(CompleteFn fn, Component* owner = nullptr);
  int onEvent(EventFn fn, Component* owner = nullptr);
  void unsubscribe(int id);

  // Advances every track by `delta` seconds (already multiplied by the widget's time scale),
  // then delivers the callbacks this caused.
  void update(float delta);
  // Cache hints for walks over many widgets: the track list, then the entries playing on it.
  void prefetchTracks() const;
  void prefetchEntries() const;
  // Writes the posed parts (one per WidgetData part, in its order).
  void apply(std::vector<WidgetPartState>& parts) const;

  // What apply() reads from one track: the animation and its time, and while a fade is under way
  // the one fading out, its time and the fade's share. Times and share are kept as float bits, so
  // equal inputs are equal bit for bit and pose the parts alike.
  struct PoseInput {
    const WidgetAnimation* animation = nullptr;
    const WidgetAnimation* from = nullptr;
    uint32_t time = 0, fromTime = 0, alpha = 0;
    bool mixing = false;
    bool operator==(const PoseInput&) const = default;
  };
  // One per track, in track order.
  void poseInputs(std::vector<PoseInput>& out) const;
  const std::shared_ptr<const WidgetData>& sharedData() const { return data_; }

private:
  struct Track {
    TrackEntryPtr current;
    std::deque<TrackEntryPtr> queue;
  };
  struct Pending {
    TrackEntryPtr entry;
    const WidgetEvent* event; // null: a complete
  };
  struct Listener {
    int id;
    Ref<Component> owner;
    bool owned;
    CompleteFn complete;
    EventFn event;
    bool removed = false;
  };

  TrackEntryPtr makeEntry(int track, const WidgetAnimation* animation, bool loop);
  void setCurrent(int track, TrackEntryPtr entry, bool interrupt = true);
  void interrupt(Track& t);
  Track& track(int index);
  static void noteJump(TrackEntry& e);
  void advanceEntry(const TrackEntryPtr& entry, float delta);
  void applyEntry(const TrackEntry& e, std::vector<WidgetPartState>& parts) const;
  void deliver();

  std::shared_ptr<const WidgetData> data_;
  std::vector<Track> tracks_;
  std::vector<Pending> pending_;
  std::vector<Listener> listeners_;
  mutable std::vector<WidgetPartState> scratchFrom_, scratchTo_;
  int nextListenerId_ = 1;
};

} // namespace dr
