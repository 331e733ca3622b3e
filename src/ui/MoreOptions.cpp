/*
 * Turns button operations, registered by name, into edits of the shared settings values. Each
 * value button changes its field in place in the store, then Changed applies the settings, redraws
 * the window and plays the click; the store is saved only when Close runs. Refresh rebuilds every
 * gauge and switch from the settings, so the widgets are never the source of a value. The open
 * flag guards opening and closing against repeats, and the current page survives a close, so the
 * next opening returns to it.
 */
#include "ui/MoreOptions.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/TabGroup.hpp"
#include "platform/ui/Text.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"
#include "ui/SettingsEffects.hpp"

#include <algorithm>

namespace {

void show(const dr::Ref<dr::SceneObject>& o, bool on) {
  if (dr::SceneObject* s = o.get()) s->setActive(on);
}

// Where v lies between lo and hi, as a bar fill: 30 in 0 to 120 gives 0.25. An empty range gives 0
// instead of dividing by zero.
float fraction(int32_t v, int32_t lo, int32_t hi) {
  return hi > lo ? std::clamp(static_cast<float>(v - lo) / static_cast<float>(hi - lo), 0.0f, 1.0f) : 0.0f;
}

void showGauge(const MoreOptions::Gauge& g, const std::string& text, float f) {
  if (dr::Text* t = g.value.get()) t->text = text;
  if (dr::Image* i = g.fill.get()) i->fillAmount = f;
}

void showSwitch(const MoreOptions::Switch& s, bool on) {
  if (dr::Selectable* l = s.look.get()) l->selected = on;
  if (dr::Text* t = s.state.get()) t->text = on ? "ON" : "OFF";
}

} // namespace

MoreOptions::MoreOptions() {
  registerOp("MoreBtnClick", [this] { MoreBtnClick(); });
  registerOp("MoreCloseBtnClick", [this] { MoreCloseBtnClick(); });
  registerOp("GameTabClick", [this] { ShowPage(Game); });
  registerOp("VideoTabClick", [this] { ShowPage(Video); });
  registerOp("AudioTabClick", [this] { ShowPage(Audio); });
  registerOp("KeysTabClick", [this] { ShowPage(Keys); });
  using S = dr::Settings;
  // Each operation keeps a copy of this lambda, which looks the store up at the click; the
  // constructor itself touches neither the world nor the store.
  auto values = [this]() -> S& { return SettingsEffects::Store(world()).values(); };
  registerOp("ShakeDownClick", [=, this] { Step(values().screenShake, -kShakeStep, S::kShakeMin, S::kShakeMax); });
  registerOp("ShakeUpClick", [=, this] { Step(values().screenShake, kShakeStep, S::kShakeMin, S::kShakeMax); });
  registerOp("UiScaleDownClick", [=, this] { Step(values().uiScale, -kUiScaleStep, S::kUiScaleMin, S::kUiScaleMax); });
  registerOp("UiScaleUpClick", [=, this] { Step(values().uiScale, kUiScaleStep, S::kUiScaleMin, S::kUiScaleMax); });
  registerOp("MasterVolumeDownClick",
             [=, this] { Step(values().masterVolume, -kVolumeStep, S::kVolumeMin, S::kVolumeMax); });
  registerOp("MasterVolumeUpClick",
             [=, this] { Step(values().masterVolume, kVolumeStep, S::kVolumeMin, S::kVolumeMax); });
  registerOp("FrameCapDownClick", [=, this] {
    values().frameCap = StepFrameCap(values().frameCap, -1);
    Changed();
  });
  registerOp("FrameCapUpClick", [=, this] {
    values().frameCap = StepFrameCap(values().frameCap, 1);
    Changed();
  });
  registerOp("DamageNumbersClick", [=, this] { Toggle(values().damageNumbers); });
  registerOp("ColourSafeClick", [=, this] { Toggle(values().colourSafe); });
  registerOp("AnalyticsClick", [=, this] { Toggle(values().analytics); });
  registerOp("FullscreenClick", [=, this] { Toggle(values().fullscreen); });
  registerOp("VsyncClick", [=, this] { Toggle(values().vsync); });
}

void MoreOptions::start() { Refresh(); }

void MoreOptions::update() {
  if (open_) Refresh();
}

void MoreOptions::MoreBtnClick() {
  if (open_) return;
  PlayClick();
  open_ = true;
  show(optionsWindow, false);
  show(window, true);
  ShowPage(page_);
}

// Options calls this whenever its panel closes, open or not, so the guard keeps a closed window
// from clicking, saving or showing the options window again.
void MoreOptions::Close() {
  if (!open_) return;
  open_ = false;
  show(window, false);
  show(optionsWindow, true);
  PlayClick();
  // Once per visit, like the options panel's own save: a store that fails reports one line and
  // the settings stay in use.
  dr::SettingsStore& store = SettingsEffects::Store(world());
  if (store.changed()) store.save();
}

// The range check comes first because page indexes the pages array; a bad number leaves the
// current page as it was.
void MoreOptions::ShowPage(int page) {
  if (page < 0 || page >= PageCount) return;
  page_ = page;
  for (int i = 0; i < PageCount; ++i) show(pages[static_cast<size_t>(i)], i == page);
  if (dr::TabGroup* t = tabs.get()) t->select(page);
  Refresh();
}

// `field` refers to the stored value itself. A step past a limit lands on it: with hi at 100, 95 +
// 10 becomes 100.
void MoreOptions::Step(int32_t& field, int32_t by, int32_t lo, int32_t hi) {
  field = std::clamp(field + by, lo, hi);
  Changed();
}

void MoreOptions::Toggle(bool& field) {
  field = !field;
  Changed();
}

void MoreOptions::Changed() {
  SettingsEffects::Apply(world());
  Refresh();
  PlayClick();
}

// Strict comparisons let a cap that is not in the table join it at its neighbour: 100 steps up to
// 120 and down to 90. The ends hold: 240 stays 240 going up, 0 stays 0 going down.
int32_t MoreOptions::StepFrameCap(int32_t cap, int direction) {
  if (direction > 0) {
    for (int32_t c : kFrameCaps)
      if (c > cap) return c;
    return kFrameCaps.back();
  }
  for (auto it = kFrameCaps.rbegin(); it != kFrameCaps.rend(); ++it)
    if (*it < cap) return *it;
  return kFrameCaps.front();
}

std::string MoreOptions::Percent(int32_t v) { return std::to_string(v) + " %"; }

std::string MoreOptions::FrameCapText(int32_t cap) { return cap > 0 ? std::to_string(cap) + " FPS" : "AUTO"; }

void MoreOptions::Refresh() {
  using S = dr::Settings;
  const S& s = SettingsEffects::Of(world());
  showGauge(shake, Percent(s.screenShake), fraction(s.screenShake, S::kShakeMin, S::kShakeMax));
  showGauge(uiScale, Percent(s.uiScale), fraction(s.uiScale, S::kUiScaleMin, S::kUiScaleMax));
  showGauge(masterVolume, Percent(s.masterVolume), fraction(s.masterVolume, S::kVolumeMin, S::kVolumeMax));
  // AUTO is no point on the scale, so a cap of 0 shows an empty bar.
  showGauge(frameCap, FrameCapText(s.frameCap),
            s.frameCap > 0 ? fraction(s.frameCap, S::kFrameCapMin, S::kFrameCapMax) : 0.0f);
  showSwitch(damageNumbers, s.damageNumbers);
  showSwitch(colourSafe, s.colourSafe);
  showSwitch(analytics, s.analytics);
  showSwitch(fullscreen, s.fullscreen);
  showSwitch(vsync, s.vsync);
}

void MoreOptions::PlayClick() {
  if (const Main* P = Main::instance.get())
    if (const SoundManager* sounds = P->soundManager.get()) SoundManager::Play(sounds->click);
}
