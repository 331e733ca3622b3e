#include "scenes/LevelSpecial.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "player/Player.hpp"
#include "run/GM.hpp"
#include "scenes/kit/Elements.hpp"
#include "ui/Special.hpp"
#include "ui/SpecialButton.hpp"

#include <array>
#include <string>

namespace scenes {

using namespace dr;

namespace {

struct SpecialLook {
  const char* progress;
  const char* ready;
  const char* ready2;
  const char* icon;
  const char* caption; // what the special does, over the bar while it charges
  Color color;         // the gun's colour: the full bar, the glow and the phone button
};

// One row per gun, in gun-id order.
// clang-format off
const std::array<SpecialLook, 6> kSpecialLooks{{
    {"Progress",             "Ready",             "Ready2",             "gunPistols",      "SPECIAL: 2 PISTOLS",  {1.00f, 0.82f, 0.18f, 1}},
    {"ShotgunProgress",      "ShotgunReady",      "ShotgunReady2",      "gunShotgun",      "SPECIAL: FIRE BURSTS", {1.00f, 0.36f, 0.16f, 1}},
    {"SmgProgress",          "SmgReady",          "SmgReady2",          "gunSMG",          "SPECIAL: 100% CRIT",  {0.22f, 0.82f, 1.00f, 1}},
    {"SniperProgress",       "SniperReady",       "SniperReady2",       "gunSniper",       "SPECIAL: UNSEEN",     {0.72f, 0.46f, 1.00f, 1}},
    {"FlamethrowerProgress", "FlamethrowerReady", "FlamethrowerReady2", "gunFlamethrower", "SPECIAL: HEALING",    {0.36f, 1.00f, 0.45f, 1}},
    {"launcherProgress",     "launcherReady",     "launcherReady2",     "gunLauncher",     "SPECIAL: ROCKETS",    {1.00f, 0.55f, 0.85f, 1}},
}};
// clang-format on

// The gauge's layout, widget units about its centre (the element is 460 x 124).
constexpr Vec2 kSize{460, 124};
constexpr Vec2 kBarAt{50, -20}, kBarSize{320, 34};
constexpr Vec2 kBadgeAt{-166, -6};
constexpr Vec2 kCaptionAt{50, 26}, kCaptionSize{320, 36};
constexpr float kPulse = 0.8f; // seconds per pulse of the ready look
constexpr int kPulses = 20;    // then the look holds lit until the special is triggered

const Color kCaptionInk{0.88f, 0.9f, 0.93f, 1};

// The caption part of gun index `gun` (0 to 5): each gun's progress animation shows its own.
std::string captionPart(int gun) { return "caption" + std::to_string(gun + 1); }

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The bar frozen at a charge: the fill from the gun's colour dulled (empty) to the full colour,
// the badge's icon and the caption of this gun.
WidgetAnimation progress(const SpecialLook& l, int gun) {
  WidgetAnimation a;
  a.name = l.progress;
  a.gaugeFill("fill");
  const Color dull = mix(l.color, {0.5f, 0.52f, 0.56f, 1}, 0.55f);
  a.color("fill", 0, dull).color("fill", WidgetData::kGaugeSpan * 0.98f, mix(l.color, dull, 0.3f));
  a.color("fill", WidgetData::kGaugeSpan, l.color);
  a.attachment("icon", 0, gun);
  a.color(captionPart(gun), 0, kCaptionInk);
  return a;
}

// The ready look: the gauge pops, the glow and the badge's ring light up in the gun's colour,
// the caption gives way to what to press, and the glow pulses for a while before holding.
WidgetAnimation readyLook(const SpecialLook& l, int gun, const char* name, const char* text) {
  WidgetAnimation a;
  a.name = name;
  for (const char* p : {"frame", "fill", "flash", "ring", "badge", "icon"})
    a.scale(p, 0, {1, 1}).scale(p, 0.12f, {1.12f, 1.12f}).scale(p, 0.3f, {1, 1});
  a.color("flash", 0, {1, 1, 1, 0.9f}).color("flash", 0.35f, {1, 1, 1, 0});
  a.color(captionPart(gun), 0, {1, 1, 1, 0});
  a.color("fill", 0, {1, 1, 1, 1}).color("fill", 0.3f, l.color);
  for (int k = 0; k <= kPulses; ++k) {
    const float t = 0.3f + kPulse * static_cast<float>(k), h = t + kPulse * 0.5f;
    a.color("glow", t, withAlpha(l.color, 0.85f));
    a.color("ring", t, {1, 1, 1, 1});
    a.color(text, t, {1, 1, 1, 1});
    a.scale("glow", t, {1.04f, 1.18f});
    if (k == kPulses) break;
    a.color("glow", h, withAlpha(l.color, 0.3f));
    a.color("ring", h, l.color);
    a.color(text, h, l.color);
    a.scale("glow", h, {1, 1});
  }
  a.color("glow", 0, withAlpha(l.color, 0)).color("ring", 0, l.color).color(text, 0, withAlpha(l.color, 0));
  return a;
}

} // namespace

std::shared_ptr<const WidgetData> specialWidget() {
  static const std::shared_ptr<const WidgetData> shared = [] {
    WidgetData d;
    WidgetPart plate{"plate", WidgetPartKind::Picture, "roundedRect", {kSize.x, kSize.y}};
    plate.setup.color = {0.04f, 0.05f, 0.07f, 0.62f};
    WidgetPart glow{"glow", WidgetPartKind::Picture, "bar", {kBarSize.x + 24, kBarSize.y + 24}};
    glow.setup.position = kBarAt;
    glow.setup.color = {1, 1, 1, 0};
    WidgetPart frame{"frame", WidgetPartKind::Picture, "bar", {kBarSize.x + 10, kBarSize.y + 10}};
    frame.setup.position = kBarAt;
    frame.setup.color = {0.1f, 0.1f, 0.12f, 0.95f};
    WidgetPart fill{"fill", WidgetPartKind::Gauge, "bar", kBarSize};
    fill.setup.position = kBarAt;
    fill.setup.fill = 0;
    WidgetPart flash{"flash", WidgetPartKind::Picture, "bar", {kBarSize.x + 10, kBarSize.y + 10}};
    flash.setup.position = kBarAt;
    flash.setup.color = {1, 1, 1, 0};
    WidgetPart ring{"ring", WidgetPartKind::Picture, "ring", {112, 112}};
    ring.setup.position = kBadgeAt;
    ring.setup.color = {0.55f, 0.57f, 0.62f, 1};
    WidgetPart badge{"badge", WidgetPartKind::Picture, "circle", {96, 96}};
    badge.setup.position = kBadgeAt;
    badge.setup.color = {0.1f, 0.11f, 0.14f, 0.95f};
    WidgetPart icon{"icon", WidgetPartKind::Picture, kit::pictureStrip(kSpecialLooks, &SpecialLook::icon), {70, 70}};
    icon.setup.position = kBadgeAt;
    WidgetPart readyText{"readyText", WidgetPartKind::Text, "", kCaptionSize, "READY!  RIGHT CLICK"};
    readyText.setup.position = kCaptionAt;
    readyText.setup.color = {1, 1, 1, 0};
    WidgetPart readyText2{"readyText2", WidgetPartKind::Text, "", kCaptionSize, "READY!  TAP"};
    readyText2.setup.position = kCaptionAt;
    readyText2.setup.color = {1, 1, 1, 0};
    d.parts = {plate, glow, frame, fill, flash, ring, badge, icon, readyText, readyText2};
    for (size_t g = 0; g < kSpecialLooks.size(); ++g) {
      WidgetPart caption{captionPart(static_cast<int>(g)), WidgetPartKind::Text, "", kCaptionSize,
                         kSpecialLooks[g].caption};
      caption.setup.position = kCaptionAt;
      caption.setup.color = {1, 1, 1, 0}; // shown by its gun's progress animation
      d.parts.push_back(caption);
    }

    for (size_t g = 0; g < kSpecialLooks.size(); ++g) {
      const SpecialLook& l = kSpecialLooks[g];
      d.animations.push_back(progress(l, static_cast<int>(g)));
      d.animations.push_back(readyLook(l, static_cast<int>(g), l.ready, "readyText"));
      d.animations.push_back(readyLook(l, static_cast<int>(g), l.ready2, "readyText2"));
    }
    return WidgetData::make(std::move(d));
  }();
  return shared;
}

void buildSpecialHud(World& w, SceneObject& canvas, GM& gm) {
  // The gauge, bottom right, clear of the joystick's half of the screen in phone mode.
  SceneObject& gaugeObj = kit::element(
      w, canvas, "Special", {.pos = {-40, 40}, .size = {kSize.x, kSize.y}, .anchor = {1, 0}, .pivot = {1, 0}});
  auto& gauge = gaugeObj.addComponent<Special>();
  SceneObject& widgetObj = kit::element(w, gaugeObj, "SpecialWidget", kit::fill());
  gauge.sk = &widgetObj.addComponent<Widget>(specialWidget());

  // Phone mode's touch button above the gauge, in the right half, which never steers.
  SceneObject& buttonObj = kit::element(
      w, canvas, "SpecialButton", {.pos = {-150, 330}, .size = {200, 200}, .anchor = {1, 0}, .pivot = kit::kCentre});
  auto& target = buttonObj.addComponent<PointerTarget>();
  Image& face = kit::icon(w, buttonObj, "SpecialFace", {.size = {170, 170}}, "circle", {1, 1, 1, 1});
  face.raycastTarget = true; // the whole face takes the press
  Image& ring = kit::icon(w, buttonObj, "SpecialRing", {.size = {200, 200}}, "ring", {1, 1, 1, 1});
  ring.type = ImageType::Filled;
  ring.fillMethod = FillMethod::Radial360;
  ring.fillOrigin = 2;
  ring.fillAmount = 0;
  Image& icon = kit::icon(w, buttonObj, "SpecialIcon", {.size = {110, 110}}, "gunPistols", {1, 1, 1, 1});
  auto& button = buttonObj.addComponent<SpecialButton>();
  button.gauge = &gauge;
  button.target = &target;
  button.face = &face;
  button.ring = &ring;
  button.icon = &icon;
  for (size_t g = 0; g < kSpecialLooks.size(); ++g) {
    button.gunColors[g] = kSpecialLooks[g].color;
    button.gunIcons[g] = kSpecialLooks[g].icon;
  }
  if (Player* player = gm.player.get()) {
    player->specialSkill = &gauge;
    button.player = player;
    target.bindClick(*player, "ClickSpecial");
  }
}

} // namespace scenes
