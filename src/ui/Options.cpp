#include "ui/Options.hpp"

#include "menu/Upgrades.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/StateHash.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/AppFocus.hpp"
#include "platform/gfx/model/RenderSettings.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"
#include "run/GM.hpp"
#include "ui/Controls.hpp"
#include "ui/MoreOptions.hpp"
#include "ui/SettingsEffects.hpp"

dr::WorldInstance<Options> Options::instance;

namespace {

// Track 1's animation for each quality level, index level - 1.
constexpr const char* kQualityAnimations[] = {"lowQuality", "normalQuality", "highQuality"};

void show(const dr::Ref<dr::SceneObject>& o, bool on) {
  if (dr::SceneObject* s = o.get()) s->setActive(on);
}

} // namespace

Options::Options() {
  registerOp("OptionsBtnClick", [this] { OptionsBtnClick(); });
  registerOp("CloseBtnClick", [this] { CloseBtnClick(); });
  registerOp("CloseOptions", [this] { CloseOptions(); });
  registerOp("MenuBtnClick", [this] { MenuBtnClick(); });
  registerOp("SoundBtnClick", [this] { SoundBtnClick(); });
  registerOp("MusicBtnClick", [this] { MusicBtnClick(); });
  registerOp("LowBtnClick", [this] { LowBtnClick(); });
  registerOp("NormalBtnClick", [this] { NormalBtnClick(); });
  registerOp("HighBtnClick", [this] { HighBtnClick(); });
}

void Options::awake() { instance = this; }

void Options::onDestroy() {
  // A scene that goes while the panel holds the clock must not leave the next one frozen.
  if (holding_) releaseTime();
  if (instance.get() == this) instance.reset();
}

void Options::start() {
  gm = GM::instance;
  main = Main::instance;
  if (Main* P = main.get()) {
    if (SoundManager* sounds = P->soundManager.get()) {
      // The menus' music, unless a run's music already plays (the run stops the menus' own).
      const bool menuPlays = sounds->menu && sounds->menu->isPlaying();
      const bool runPlays = sounds->gameplay && sounds->gameplay->isPlaying();
      if (!menuPlays && !runPlays) SoundManager::Play(sounds->menu);
    }
    ApplySound();
    ApplyMusic();
    ApplyQuality();
  }
  SettingsEffects::Apply(world());
  if (dr::Widget* w = mainSK.get()) {
    dr::TrackEntryPtr giveUp = w->state().setAnimation(4, "menuBtn", false);
    giveUp->timeScale = 0;
    giveUp->trackTime = type == kLevel ? 0 : kMenuBtnHidden;
    w->object().setActive(false);
  }
  show(menuBtn, type == kLevel);
  show(backGO, false);
  // Looking away from a run pauses it.
  dr::AppFocus::of(world()).listen(*this, [this](bool focused) {
    if (!focused) Pause();
  });
}

void Options::update() {
  // The close completes on a frame after the close button's.
  if (closeFrame_ >= 0 && world().time().frameCount > closeFrame_) CloseOptions();
  const dr::Input& in = world().input();
  // A gamepad pulled out mid-run pauses it, as looking away does.
  if (in.padRemoved()) Pause();
  // The controls panel over this one takes Escape to close itself.
  if (const Controls* c = Controls::instance.get(); c && c->HoldsEscape()) return;
  const bool pauseKey = in.keyDown("Escape") || in.bindings().down(in, dr::Action::Pause) ||
                        in.padButton(dr::PadButton::Start).down || (open_ && in.padButton(dr::PadButton::B).down);
  if (!pauseKey) return;
  if (open_) {
    if (MoreOptions* m = more.get(); m && m->isOpen())
      m->Close(); // back to the options window
    else
      CloseBtnClick();
    escapeFrame_ = world().time().frameCount;
  } else if (type == kLevel) {
    OptionsBtnClick();
    if (open_) escapeFrame_ = world().time().frameCount;
  }
}

bool Options::HoldsEscape() const { return open_ || escapeFrame_ == world().time().frameCount; }

bool Options::CanPause() const {
  const GM* run = gm.get();
  return type == kLevel && run && !run->runOver();
}

void Options::OptionsBtnClick() {
  if (open_) return;
  if (type == kLevel && !CanPause()) return; // a run that is over has nothing left to pause
  Open(true);
}

void Options::Pause() {
  if (!open_ && CanPause()) Open(false);
}

void Options::Open(bool click) {
  if (click) PlayClick();
  closeFrame_ = -1; // reopened before a pending close completed: it stays open
  for (const auto& o : hideObjects) show(o, false);
  show(backGO, true);
  if (dr::Widget* w = mainSK.get()) {
    w->object().setActive(true);
    w->state().setAnimation(0, "start", false);
  }
  if (Upgrades* screen = upgrades.get()) screen->ShowDefault();
  open_ = true;
  changed_ = false;
  if (type == kLevel) holdTime();
}

void Options::CloseBtnClick() {
  if (!open_) return;
  if (MoreOptions* m = more.get()) m->Close();
  PlayClick();
  if (type == kLevel) releaseTime();
  if (dr::Widget* w = mainSK.get()) w->state().setEmptyAnimation(0, 0);
  open_ = false;
  closeFrame_ = world().time().frameCount;
  // The settings reach storage once per visit to the panel, not once per click: a store that
  // fails (a full disk, a read-only folder) reports one line and the settings stay in use.
  if (changed_) {
    changed_ = false;
    if (Main* P = main.get()) P->SaveGame();
  }
}

void Options::CloseOptions() {
  closeFrame_ = -1;
  if (open_) return; // opened again meanwhile
  if (dr::Widget* w = mainSK.get()) w->object().setActive(false);
  show(backGO, false);
  for (const auto& o : hideObjects) show(o, true);
}

void Options::MenuBtnClick() {
  if (!open_) return;
  CloseBtnClick();
  if (GM* run = gm.get()) run->EndGame();
}

void Options::SoundBtnClick() {
  Main* P = main.get();
  if (!P) return;
  P->isSound = !P->isSound;
  changed_ = true;
  ApplySound();
  PlayClick();
}

void Options::MusicBtnClick() {
  Main* P = main.get();
  if (!P) return;
  P->isMusic = !P->isMusic;
  changed_ = true;
  ApplyMusic();
  PlayClick();
}

void Options::ChooseQuality(int level) {
  Main* P = main.get();
  if (!P) return;
  P->curQuality = level;
  changed_ = true;
  ApplyQuality();
  PlayClick();
}

void Options::ApplySound() {
  const Main* P = main.get();
  if (!P) return;
  const bool on = P->isSound;
  if (const SoundManager* sounds = P->soundManager.get(); sounds && sounds->mixer)
    sounds->mixer->setFloat("SoundVolume", on ? kOnVolume : kOffVolume);
  if (dr::Text* t = soundOn.get()) t->text = on ? "On" : "Off";
  if (dr::Widget* w = mainSK.get()) w->state().setAnimation(3, on ? "soundBtnOn" : "soundBtnOff", false);
}

void Options::ApplyMusic() {
  const Main* P = main.get();
  if (!P) return;
  const bool on = P->isMusic;
  if (const SoundManager* sounds = P->soundManager.get(); sounds && sounds->mixer)
    sounds->mixer->setFloat("MusicVolume", on ? kOnVolume : kOffVolume);
  if (dr::Text* t = musicOn.get()) t->text = on ? "On" : "Off";
  if (dr::Widget* w = mainSK.get()) w->state().setAnimation(2, on ? "musicBtnOn" : "musicBtnOff", false);
}

void Options::ApplyQuality() {
  const Main* P = main.get();
  if (!P) return;
  const int level = P->curQuality;
  if (level < 1 || level > 3) return; // a level outside the table applies nothing
  dr::RenderSettings& settings = P->renderSettings ? *P->renderSettings : dr::RenderSettings::of(world());
  settings.applyQualityLevel(level);
  if (dr::Widget* w = mainSK.get()) w->state().setAnimation(1, kQualityAnimations[level - 1], false);
}

void Options::PlayClick() {
  if (const Main* P = main.get())
    if (const SoundManager* sounds = P->soundManager.get()) SoundManager::Play(sounds->click);
}

void Options::holdTime() {
  if (holding_) return;
  dr::Time& clock = world().time();
  heldScale_ = clock.timeScale;
  clock.timeScale = 0;
  holding_ = true;
}

void Options::releaseTime() {
  if (!holding_) return;
  holding_ = false;
  // Exactly the scale it froze (a slow-motion stop goes on where it was); a panel that opened
  // over time already frozen by someone else still gives the game its time back.
  world().time().timeScale = heldScale_ > 0 ? heldScale_ : 1;
}

void Options::hashState(dr::StateHasher& h) const {
  h.add(open_);
  h.add(holding_);
  h.add(heldScale_);
}
