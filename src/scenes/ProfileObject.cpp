#include "scenes/ProfileObject.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/gfx/model/RenderSettings.hpp"
#include "platform/storage/AppStorage.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "profile/Challenges.hpp"
#include "profile/Main.hpp"
#include "profile/ShowChallenge.hpp"
#include "profile/SoundManager.hpp"
#include "scenes/kit/Elements.hpp"
#include "ui/FocusKeys.hpp"

#include <memory>

namespace scenes {
namespace {

// The pop-up's look: a panel that pops in, holds and fades out, and a 100-frame gauge.
std::shared_ptr<const dr::WidgetData> challengePopupData() {
  static std::shared_ptr<const dr::WidgetData> data = [] {
    const kit::StyleRow& look = kit::style(kit::Look::Popup);
    const dr::Color shown = look.fill, hidden{look.fill.r, look.fill.g, look.fill.b, 0};
    dr::WidgetData d;
    dr::WidgetPart panel;
    panel.name = "panel";
    panel.kind = dr::WidgetPartKind::Picture;
    panel.image = look.sprite;
    panel.size = {760, 220};
    panel.setup.color = shown;
    dr::WidgetPart bar;
    bar.name = "bar";
    bar.kind = dr::WidgetPartKind::Gauge;
    bar.image = "bar";
    bar.size = {640, 18};
    bar.setup.position = {0, -80};
    bar.setup.color = look.ink;
    d.parts = {panel, bar};

    dr::WidgetAnimation show;
    show.name = "show";
    // seconds: pop in over 0.25, settle, hold until 2.7, fade out by 3.0
    show.scale("panel", 0, {0.2f, 0.2f})
        .scale("panel", 0.18f, {1.08f, 1.08f})
        .scale("panel", 0.25f, {1, 1})
        .scale("bar", 0, {0.2f, 0.2f})
        .scale("bar", 0.18f, {1.08f, 1.08f})
        .scale("bar", 0.25f, {1, 1})
        .color("panel", 0, hidden)
        .color("panel", 0.12f, shown)
        .color("panel", 2.7f, shown)
        .color("panel", 3.0f, hidden);
    show.duration = 3.0f;
    dr::WidgetAnimation gauge;
    gauge.name = "bar";
    gauge.gaugeFill("bar");
    d.animations = {show, gauge};
    return dr::WidgetData::make(std::move(d));
  }();
  return data;
}

// The shared sources and the sound each plays. Without a sound card (headless runs and tests)
// the sources get no clips, so the sound bank is not synthesised for nothing; the front end opens
// the audio device before the first scene loads.
void buildSounds(dr::World& world, dr::SceneObject& root, SoundManager& sounds) {
  auto& audio = world.systemOrAdd<dr::AudioSystem>();
  sounds.mixer = &audio.mixer();
  const bool audible = audio.hasOutput();
  auto& folder = world.createObject("Sounds", &root);
  auto source = [&](dr::Ref<dr::AudioSource>& slot, const char* name, const char* clip, bool music = false) {
    auto& o = world.createObject(name, &folder);
    auto& s = o.addComponent<dr::AudioSource>();
    s.output = music ? dr::AudioGroup::Music : dr::AudioGroup::Sound;
    s.loop = music;
    if (audible) s.clip = dr::SoundBank::get(clip);
    slot = &s;
  };
  source(sounds.gameplay, "gameplay", "music_gameplay", true);
  source(sounds.menu, "menu", "music_menu", true);
  source(sounds.show, "show", "ui_show");
  source(sounds.whoosh, "whoosh", "ui_whoosh");
  source(sounds.metal, "metal", "chest_land");
  source(sounds.open, "open", "chest_open");
  source(sounds.over, "over", "ui_hover");
  source(sounds.select, "select", "ui_select");
  source(sounds.showUI, "showUI", "ui_show");
  source(sounds.swing, "swing", "swing");
  source(sounds.hit, "hit", "player_hit");
  source(sounds.crit, "crit", "crit_hit");
  source(sounds.rocketWhoosh, "rocketWhoosh", "rocket_whoosh");
  source(sounds.explosion, "explosion", "explosion");
  source(sounds.coin, "coin", "coin");
  source(sounds.coin2, "coin2", "coin_2");
  source(sounds.click, "click", "ui_click");
  source(sounds.text, "text", "purchase");
}

ShowChallenge& buildPopup(dr::World& world, dr::SceneObject& root) {
  dr::SceneObject& canvas = kit::canvas(world, "ChallengeCanvas", 50, &root); // above the HUD and the menus
  // 60 below the top edge. The widget draws its parts about the element's pivot, so the pivot
  // stays in the middle, where the texts are laid out from too.
  dr::SceneObject& popupObject =
      kit::element(world, canvas, "ShowChallenge", {.pos = {0, -60 - 110}, .size = {760, 220}, .anchor = kit::kTop});
  auto& popup = popupObject.addComponent<ShowChallenge>();
  popup.mainSK = &popupObject.addComponent<dr::Widget>(challengePopupData());
  popup.lv = &kit::label(world, popupObject, "Level", {.pos = {-300, 20}, .size = {120, 120}}, kit::Look::PopupLevel);
  dr::Text& info = kit::label(world, popupObject, "Info", {.pos = {70, 20}, .size = {560, 140}}, kit::Look::PopupInfo);
  info.horizontalOverflow = dr::HorizontalOverflow::Wrap; // a sentence with its target
  popup.info = &info;
  return popup;
}

} // namespace

void applyPreset(Main& main, const ProfilePreset& preset) {
  main.isMusic = preset.isMusic;
  main.isSound = preset.isSound;
  main.curGun = preset.curGun;
  main.curSkin = preset.curSkin;
  main.weapons.assign(preset.weapons.begin(), preset.weapons.end());
  for (const ChallengeInfo& c : Challenges::All())
    main.*(c.target) = preset.firstTargets[static_cast<size_t>(c.id - 1)];
}

Main& buildProfileObject(dr::World& world, const ProfilePreset& preset) {
  dr::World::ConstructionScope scope(world);
  auto& root = world.createObject("Main");
  auto& main = root.addComponent<Main>();
  applyPreset(main, preset);
  main.isMobile = world.systemOrAdd<dr::AppStorage>().mobile;
  main.renderSettings = &dr::RenderSettings::of(world);
  auto& sounds = root.addComponent<SoundManager>();
  main.soundManager = &sounds;
  buildSounds(world, root, sounds);
  main.showChallenge = &buildPopup(world, root);
  root.addComponent<FocusKeys>(); // the menu keys, in every scene from the first
  return main;
}

} // namespace scenes
