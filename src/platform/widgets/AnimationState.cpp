/*
 * Plays widget animations on numbered tracks, each with a current entry, a queue behind it and at
 * most one older entry fading out. Each update moves the entries on, gathers the events and
 * completes they passed in pending_, and calls the listeners only after the last track is done.
 * Posing is separate: apply starts from the setup pose and lays the tracks over it in index order,
 * changing no playback state. Data must be set before anything can be played, and setting it again
 * empties the tracks.
 */
#include "platform/widgets/AnimationState.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Prefetch.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

namespace dr {

namespace {

// Needs at least one key, sorted by time; outside the keys the nearest end value holds. With keys
// of 10 at time 0 and 20 at time 2, time 0.5 gives 12.5, or 10 when stepped.
float valueAt(const WidgetTimeline& t, float time, int channel) {
  const auto& k = t.keys;
  if (time <= k.front().time) return k.front().value[channel];
  if (time >= k.back().time) return k.back().value[channel];
  // The two returns above leave a time strictly between the first and last key, so the key found
  // always has one before it.
  auto it = std::upper_bound(k.begin(), k.end(), time, [](float x, const WidgetKey& key) { return x < key.time; });
  const WidgetKey& b = *it;
  const WidgetKey& a = *(it - 1);
  if (t.interpolation == WidgetInterpolation::Stepped) return a.value[channel];
  const float span = b.time - a.time;
  const float s = span > 0 ? (time - a.time) / span : 1.0f;
  return a.value[channel] + (b.value[channel] - a.value[channel]) * s;
}

WidgetPartState mixStates(const WidgetPartState& a, const WidgetPartState& b, float t) {
  WidgetPartState r;
  r.position = a.position + (b.position - a.position) * t;
  r.scale = a.scale + (b.scale - a.scale) * t;
  r.rotation = a.rotation + (b.rotation - a.rotation) * t;
  r.color = lerp(a.color, b.color, t);
  // An attachment is an index and cannot be blended, so it switches halfway through the fade.
  r.attachment = t < 0.5f ? a.attachment : b.attachment;
  r.fill = a.fill + (b.fill - a.fill) * t;
  return r;
}

} // namespace

AnimationState::AnimationState(std::shared_ptr<const WidgetData> data) { setData(std::move(data)); }

// Reports not yet delivered go with the tracks, while listeners stay subscribed. Null data is
// accepted: update then does nothing and apply gives no parts.
void AnimationState::setData(std::shared_ptr<const WidgetData> data) {
  if (data && !data->built()) {
    log::error("Widget: the widget data was never built (call WidgetData::make); it is ignored");
    data.reset();
  }
  data_ = std::move(data);
  tracks_.clear();
  pending_.clear();
}

// Grows the list on demand, so a reference returned earlier may dangle after a call with a higher
// index. The index must not be negative; callers check that first.
AnimationState::Track& AnimationState::track(int index) {
  if (index >= static_cast<int>(tracks_.size())) tracks_.resize(index + 1);
  return tracks_[index];
}

// A null animation makes an empty entry: it keeps time and can fade, but poses nothing and reports
// nothing.
TrackEntryPtr AnimationState::makeEntry(int track, const WidgetAnimation* animation, bool loop) {
  auto e = std::make_shared<TrackEntry>();
  e->data_ = data_;
  e->animation_ = animation;
  e->track_ = track;
  e->loop = loop;
  e->mixDuration = data_ ? data_->defaultMix : 0.0f;
  return e;
}

// Game code (or a callback) replacing or clearing an entry: what it had still to report is
// dropped. A queued entry taking over from one that completed does not interrupt it.
void AnimationState::interrupt(Track& t) {
  if (t.current) t.current->interrupted_ = true;
  for (auto& q : t.queue) q->interrupted_ = true;
}

// The outgoing entry becomes the source of the new one's fade. Its own source is released first,
// so fades never form a chain of more than two entries.
void AnimationState::setCurrent(int index, TrackEntryPtr entry, bool interrupt) {
  Track& t = track(index);
  if (interrupt && t.current) t.current->interrupted_ = true;
  if (t.current) {
    t.current->mixingFrom_.reset(); // a fade still running under the old entry ends here
    entry->mixingFrom_ = t.current;
  }
  t.current = std::move(entry);
}

TrackEntryPtr AnimationState::setAnimation(int index, std::string_view name, bool loop) {
  const WidgetAnimation* anim = data_ ? data_->findAnimation(name) : nullptr;
  if (!anim || index < 0) {
    log::error("Widget: no animation \"{}\" to play on track {}", name, index);
    return nullptr;
  }
  auto e = makeEntry(index, anim, loop);
  track(index).queue.clear();
  setCurrent(index, e);
  return e;
}

TrackEntryPtr AnimationState::addAnimation(int index, std::string_view name, bool loop, float delay) {
  const WidgetAnimation* anim = data_ ? data_->findAnimation(name) : nullptr;
  if (!anim || index < 0) {
    log::error("Widget: no animation \"{}\" to queue on track {}", name, index);
    return nullptr;
  }
  Track& t = track(index);
  // With nothing to wait for, the entry starts at once and the delay is not used.
  if (!t.current && t.queue.empty()) {
    auto e = makeEntry(index, anim, loop);
    setCurrent(index, e);
    return e;
  }
  const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
  // A delay of zero or less counts from the end of the entry before. If that one loops with
  // duration 2 and stands at 5, its current loop ends at 6, so a delay of -0.5 becomes 5.5. A
  // one-shot already past its end counts from where it stands now.
  if (delay <= 0) {
    const float d = last.duration();
    float end = d;
    if (last.loop && d > 0)
      end = d * (std::floor(std::max(0.0f, last.trackTime) / d) + 1);
    else if (!last.loop)
      end = std::max(d, last.trackTime);
    delay = std::max(0.0f, end + delay);
  }
  auto e = makeEntry(index, anim, loop);
  e->delay = delay;
  t.queue.push_back(e);
  return e;
}

TrackEntryPtr AnimationState::setEmptyAnimation(int index, float mixDuration) {
  if (index < 0) return nullptr;
  auto e = makeEntry(index, nullptr, false);
  e->mixDuration = std::max(0.0f, mixDuration);
  Track& t = track(index);
  interrupt(t);
  t.queue.clear();
  // Without a fade the entry is never put on the track; the caller still gets it, so the return
  // value is null only for a negative index.
  if (e->mixDuration <= 0) {
    t.current.reset(); // emptied at once
    return e;
  }
  setCurrent(index, e);
  return e;
}

// Stops without a fade: the next apply no longer sees this track. The slot itself stays, so the
// other tracks keep their indices.
void AnimationState::clearTrack(int index) {
  if (index < 0 || index >= static_cast<int>(tracks_.size())) return;
  interrupt(tracks_[index]);
  tracks_[index].current.reset();
  tracks_[index].queue.clear();
}

void AnimationState::clearTracks() {
  for (auto& t : tracks_) {
    interrupt(t);
    t.current.reset();
    t.queue.clear();
  }
}

TrackEntryPtr AnimationState::getCurrent(int index) const {
  if (index < 0 || index >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[index].current;
}

int AnimationState::onComplete(CompleteFn fn, Component* owner) {
  // Whether an owner was given is stored apart from the reference, so that deliver can tell a
  // listener whose owner is gone from one that never had an owner.
  listeners_.push_back({nextListenerId_, Ref<Component>(owner), owner != nullptr, std::move(fn), {}});
  return nextListenerId_++;
}

int AnimationState::onEvent(EventFn fn, Component* owner) {
  listeners_.push_back({nextListenerId_, Ref<Component>(owner), owner != nullptr, {}, std::move(fn)});
  return nextListenerId_++;
}

// Only marks the listener, because a callback may unsubscribe while deliver is walking the list;
// the erasing happens there after the walk.
void AnimationState::unsubscribe(int id) {
  for (auto& l : listeners_)
    if (l.id == id) l.removed = true;
}

// ---- Playback --------------------------------------------------------------------------------

// Playback from the previous update's time to the new one. Loop n of a looping entry places an
// event at n x duration + its time, and the end of loop n at (n + 1) x duration, so every loop a
// long update covers fires its events and its complete once, in order. A fresh entry's start is
// inclusive, so an event at time 0 fires.
void AnimationState::noteJump(TrackEntry& e) {
  if (e.trackTime != e.lastTime_) { // written by game code: a jump, not playback
    // After a jump, an event exactly at the new time counts as passed and does not fire.
    e.fresh_ = false;
    // A one-shot of duration 1 set to 1.5 never reports its complete; set back to 0.2, it will
    // report it on reaching 1.
    e.completed_ = !e.loop && e.trackTime >= e.duration();
    e.lastTime_ = e.trackTime;
  }
}

void AnimationState::advanceEntry(const TrackEntryPtr& entry, float delta) {
  TrackEntry& e = *entry;
  noteJump(e);
  const float step = delta * e.timeScale;
  // Returning before fresh_ is cleared lets an entry that is held at first still fire its event at
  // time 0 on its first real step.
  if (!(step > 0)) return;
  const float prev = e.trackTime;
  const float cur = prev + step;
  e.trackTime = e.lastTime_ = cur;
  const bool fresh = std::exchange(e.fresh_, false);
  if (!e.animation_) return;

  const float d = e.duration();
  // Something passed during this step, at track time `when`. A null event stands for the complete.
  struct Hit {
    float when;
    const WidgetEvent* event;
  };
  std::vector<Hit> hits;
  if (e.loop && d > 0) {
    for (const WidgetEvent& ev : e.animation_->events) {
      // Finds the first loop whose event is still to come. With duration 2, an event at 0.5 and a
      // step from 2.5 to 4.6, n is 2 and only 4.5 fires, since 2.5 was reported by the step that
      // reached it. Rounding up for a fresh entry includes the start itself.
      float n = fresh ? std::ceil((prev - ev.time) / d) : std::floor((prev - ev.time) / d) + 1;
      for (n = std::max(n, 0.0f); n * d + ev.time <= cur; n += 1) hits.push_back({n * d + ev.time, &ev});
    }
    // From 1.5 to 4.2 with duration 2, this reports the ends at 2 and 4. A step starting exactly
    // at 2 goes on with 4, so no end is reported twice.
    for (float k = std::floor(prev / d) + 1; k * d <= cur; k += 1) hits.push_back({k * d, nullptr});
  } else {
    for (const WidgetEvent& ev : e.animation_->events)
      if ((fresh ? prev <= ev.time : prev < ev.time) && ev.time <= cur) hits.push_back({ev.time, &ev});
    // Track time runs on past the end of a one-shot, so the flag is what keeps the complete from
    // repeating on each later step.
    if (!e.completed_ && cur >= d) {
      e.completed_ = true;
      hits.push_back({d, nullptr});
    }
  }
  // In time order; at one instant the events come before the complete.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.when != b.when) return a.when < b.when;
    return a.event != nullptr && b.event == nullptr;
  });
  // Queued rather than called here, so no callback runs while update is still going through the
  // tracks.
  for (const Hit& h : hits) pending_.push_back({entry, h.event});
}

void AnimationState::prefetchTracks() const {
  prefetch(&tracks_);
  prefetch(tracks_.data());
}

// Reads the track array to find the entries, so it gains most when prefetchTracks ran some time
// before.
void AnimationState::prefetchEntries() const {
  for (const Track& t : tracks_) prefetch(t.current.get());
}

void AnimationState::update(float delta) {
  if (!data_) return;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    Track& t = tracks_[i];
    TrackEntry* frozen = t.current.get();
    if (!frozen) continue;
    // A frozen entry (a gauge that game code sets by track time) with no fade and nothing queued
    // only notes a jump: no playback, no callbacks, the track stays as it is.
    if (!frozen->mixingFrom_ && !(delta * frozen->timeScale > 0) && frozen->animation_ && t.queue.empty()) {
      noteJump(*frozen);
      continue;
    }
    // This copy keeps the entry alive when the steps below reset or replace the track's current
    // one.
    TrackEntryPtr e = t.current;
    if (e->mixingFrom_) {
      TrackEntry& from = *e->mixingFrom_;
      // Fade time runs on the plain delta, so an entry's timeScale changes its playback but not
      // the length of its fade.
      if (delta > 0) {
        from.trackTime += delta * from.timeScale; // fades out while still playing, silently
        from.lastTime_ = from.trackTime;
        e->mixTime_ += delta;
      }
      if (e->mixAlpha() >= 1) e->mixingFrom_.reset();
    }
    advanceEntry(e, delta);
    if (e->isEmptyAnimation() && !e->mixingFrom_) {
      if (t.current == e) t.current.reset(); // faded out completely: the track is empty
      continue;
    }
    // The delay is measured in the outgoing entry's track time, so that entry's timeScale also
    // changes how soon the next one starts. At most one queued entry takes over per update.
    if (!t.queue.empty() && e->trackTime >= t.queue.front()->delay) {
      TrackEntryPtr next = t.queue.front();
      t.queue.pop_front();
      setCurrent(static_cast<int>(i), next, false);
    }
  }
  // Callbacks may start animations and so grow tracks_, which would break the references held
  // inside the loop; here none are held.
  deliver();
}

void AnimationState::deliver() {
  if (pending_.empty()) return;
  std::vector<Pending> batch;
  // Reports that callbacks cause go into the emptied pending_, not into the batch being walked.
  batch.swap(pending_);
  for (const Pending& p : batch) {
    // Checked for each report, so once a callback replaces an animation, the rest of that entry's
    // reports in this batch are dropped.
    if (p.entry->interrupted_) continue;
    const size_t count = listeners_.size(); // listeners added by a callback wait for the next one
    for (size_t i = 0; i < count; ++i) {
      // Copy what we call: a callback may subscribe and grow the list.
      Listener& l = listeners_[i];
      if (l.removed) continue;
      if (l.owned && !l.owner) {
        l.removed = true;
        continue;
      }
      if (p.event && l.event) {
        auto fn = l.event;
        fn(*p.entry, *p.event);
      } else if (!p.event && l.complete) {
        auto fn = l.complete;
        fn(*p.entry);
      }
    }
  }
  std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
  batch.clear();
  if (pending_.empty()) pending_.swap(batch); // keep the capacity
}

// ---- Posing ----------------------------------------------------------------------------------

void AnimationState::applyEntry(const TrackEntry& e, std::vector<WidgetPartState>& parts) const {
  // Leaving the parts untouched is what makes a fade to an empty entry end at the pose of the
  // tracks below.
  if (!e.animation_) return;
  const float time = e.animationTime();
  // Values replace what the part had rather than adding to it; properties without a timeline keep
  // what the setup or a lower track gave them.
  for (const WidgetTimeline& t : e.animation_->timelines) {
    WidgetPartState& p = parts[t.partIndex];
    switch (t.property) {
    case WidgetProperty::Position:
      p.position = {valueAt(t, time, 0), valueAt(t, time, 1)};
      break;
    case WidgetProperty::Scale:
      p.scale = {valueAt(t, time, 0), valueAt(t, time, 1)};
      break;
    case WidgetProperty::Rotation:
      p.rotation = valueAt(t, time, 0);
      break;
    case WidgetProperty::Color:
      p.color = {valueAt(t, time, 0), valueAt(t, time, 1), valueAt(t, time, 2), valueAt(t, time, 3)};
      break;
    case WidgetProperty::Attachment:
      p.attachment = static_cast<int>(std::lround(valueAt(t, time, 0)));
      break;
    case WidgetProperty::Fill:
      p.fill = std::clamp(valueAt(t, time, 0), 0.0f, 1.0f);
      break;
    }
  }
}

// Gives, for each track, the playback values that apply would read. Floats are kept as bit
// patterns, so comparing two results is exact. An empty track keeps a default entry, so positions
// in `out` match track indices.
void AnimationState::poseInputs(std::vector<PoseInput>& out) const {
  out.resize(tracks_.size());
  for (size_t i = 0; i < tracks_.size(); ++i) {
    PoseInput in;
    if (const TrackEntry* e = tracks_[i].current.get()) {
      in.animation = e->animation_;
      in.time = std::bit_cast<uint32_t>(e->animationTime());
      const float alpha = e->mixAlpha();
      if (e->mixingFrom_ && alpha < 1) {
        in.mixing = true;
        in.from = e->mixingFrom_->animation_;
        in.fromTime = std::bit_cast<uint32_t>(e->mixingFrom_->animationTime());
        in.alpha = std::bit_cast<uint32_t>(alpha);
      }
    }
    out[i] = in;
  }
}

void AnimationState::apply(std::vector<WidgetPartState>& parts) const {
  if (!data_) {
    parts.clear();
    return;
  }
  parts.resize(data_->parts.size());
  // Starting over from the setup each time keeps a value from an earlier call from lingering once
  // its animation has ended.
  for (size_t i = 0; i < parts.size(); ++i) parts[i] = data_->parts[i].setup;
  for (const Track& t : tracks_) {
    const TrackEntry* e = t.current.get();
    if (!e) continue;
    const float alpha = e->mixAlpha();
    if (e->mixingFrom_ && alpha < 1) { // cross-fade from the old entry's pose to the new one's
      // Both sides start from the pose of the lower tracks, so a property that only one of them
      // animates fades to or from that pose. If the lower pose has rotation 10 and only the old
      // entry sets it, to 30, then at alpha 0.25 the result is 25.
      scratchFrom_ = parts;
      scratchTo_ = parts;
      applyEntry(*e->mixingFrom_, scratchFrom_);
      applyEntry(*e, scratchTo_);
      for (size_t i = 0; i < parts.size(); ++i) parts[i] = mixStates(scratchFrom_[i], scratchTo_[i], alpha);
    } else {
      applyEntry(*e, parts);
    }
  }
}

} // namespace dr
