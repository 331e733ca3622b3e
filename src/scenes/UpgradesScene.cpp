#include "scenes/UpgradesScene.hpp"

#include "menu/Button.hpp"
#include "menu/MenuIcon.hpp"
#include "menu/Upgrades.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "scenes/ChallengesTab.hpp"
#include "scenes/GunsTab.hpp"
#include "scenes/LevelPlayer.hpp"
#include "scenes/MenuLayout.hpp"
#include "scenes/MenuShared.hpp"
#include "scenes/OptionsPanel.hpp"
#include "scenes/PerksTab.hpp"
#include "scenes/PowersTab.hpp"
#include "scenes/ProfileObject.hpp"
#include "scenes/SkinsTab.hpp"
#include "scenes/kit/Elements.hpp"
#include "ui/Options.hpp"
#include "ui/Transition.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace scenes {
namespace {

using namespace dr;
using kit::Look;

// ----- The room -------------------------------------------------------------------------------

constexpr Color kBackground{0.06f, 0.06f, 0.08f, 1};
constexpr Color kAmbient{0.3f, 0.3f, 0.36f, 1};
constexpr Color kFloor{0.36f, 0.26f, 0.18f, 1}, kWall{0.3f, 0.31f, 0.34f, 1}, kTrim{0.2f, 0.2f, 0.23f, 1},
    kRug{0.55f, 0.14f, 0.12f, 1}, kWood{0.52f, 0.35f, 0.2f, 1}, kMetal{0.26f, 0.28f, 0.32f, 1},
    kOlive{0.3f, 0.36f, 0.2f, 1}, kRust{0.55f, 0.3f, 0.18f, 1};
constexpr Color kLamp{1, 0.82f, 0.45f, 1};
constexpr Vec3 kLampAt{0, 7.3f, -0.5f};    // the bulb, above the character
constexpr float kCharacterScale = 1.7f;    // the preview stands a size up, so it reads from the camera
constexpr float kCharacterYaw = 150;       // degrees: facing the camera, turned so the gun shows side-on
constexpr float kFieldOfView = 45;         // degrees
constexpr Vec3 kCameraLooksAt{0, 2.6f, 0}; // from the idle position; the camera keeps that heading

struct Prop {
  const char* mesh;
  Vec3 pos;
  Vec3 size;
  float yaw;
  Color color;
  bool shadow; // the lamp's cord and shade hang in the sun's way and would streak the wall
};

// clang-format off
constexpr Prop kRoom[] = {
  // mesh        position               size                   yaw   colour   shadow
  {"box",       {0, -0.05f, 0},        {60, 0.1f, 40},        0,    kFloor,  false},  // floor
  {"box",       {0, 12, 8},            {60, 24, 0.4f},        0,    kWall,   true},   // back wall
  {"box",       {0, 0.25f, 7.7f},      {60, 0.5f, 0.3f},      0,    kTrim,   true},   // skirting
  {"cylinder",  {0, 0.04f, 0},         {5.5f, 0.06f, 5.5f},   0,    kRug,    false},  // rug under the character
  // a workbench and tool wall on the left
  {"bevelBox",  {-9, 1.6f, 5.5f},      {6, 0.3f, 2.2f},       0,    kWood,   true},
  {"box",       {-11.5f, 0.75f, 5.5f}, {0.3f, 1.5f, 2},       0,    kMetal,  true},
  {"box",       {-6.5f, 0.75f, 5.5f},  {0.3f, 1.5f, 2},       0,    kMetal,  true},
  {"bevelBox",  {-9, 4.6f, 7.6f},      {6.5f, 3.4f, 0.2f},    0,    kTrim,   true},   // the pegboard
  {"bevelBox",  {-10.5f, 4.8f, 7.3f},  {2.4f, 0.35f, 0.35f},  0,    kOlive,  true},   // a rifle on its pegs
  {"bevelBox",  {-7.8f, 4.2f, 7.3f},   {1.6f, 0.3f, 0.3f},    0,    kMetal,  true},
  {"bevelBox",  {-9, 2.1f, 5.3f},      {1.6f, 0.7f, 1},       10,   kOlive,  true},   // an ammo box on the bench
  // crates and barrels on the right
  {"bevelBox",  {8, 1.1f, 5},          {2.2f, 2.2f, 2.2f},    12,   kWood,   true},
  {"bevelBox",  {10.4f, 0.8f, 5.8f},   {1.6f, 1.6f, 1.6f},    -8,   kWood,   true},
  {"bevelBox",  {8.3f, 2.9f, 5.2f},    {1.4f, 1.4f, 1.4f},    30,   kOlive,  true},
  {"cylinder",  {12.5f, 1.2f, 4.5f},   {1.5f, 2.4f, 1.5f},    0,    kRust,   true},
  {"cylinder",  {5.8f, 0.9f, 6.2f},    {1.2f, 1.8f, 1.2f},    0,    kMetal,  true},
  // the lamp's cord and shade
  {"cylinder",  {0, 11, -0.5f},        {0.06f, 7, 0.06f},     0,    kTrim,   false},
  {"cone",      {0, 7.65f, -0.5f},     {1.4f, 0.7f, 1.4f},    0,    kMetal,  false},
};
// clang-format on

// A renderer that gives light rather than takes it: a plain bright colour or an added glow.
MeshRenderer& shining(SceneObject& o, const char* mesh, Color c, ShaderKind kind) {
  auto m = std::make_shared<Material>(c, kind);
  if (kind == ShaderKind::Unlit) m->setColor("_Emission", c);
  auto& r = o.addComponent<MeshRenderer>(mesh, m);
  r.castShadows = false;
  return r;
}

void buildRoom(World& w, Upgrades& screen) {
  setMenuAtmosphere(w, kAmbient, kBackground, 22, 60);
  buildMenuSun(w, {50, -25, 0});
  buildMenuCamera(w, screen.idlePos, kCameraLooksAt, kFieldOfView, kBackground);

  int n = 0;
  for (const Prop& p : kRoom) {
    SceneObject& o = w.createObject("Room" + std::to_string(n++));
    o.transform().localPosition = p.pos;
    o.transform().localScale = p.size;
    o.transform().setEulerAngles({0, p.yaw, 0});
    o.addComponent<MeshRenderer>(p.mesh, p.color).castShadows = p.shadow;
  }

  // The lamp: a dull bulb always there; lit, the bright bulb (the sparks) and the beam of light
  // to the floor (the glow) show over it.
  SceneObject& dull = w.createObject("LampBulbOff");
  dull.transform().localPosition = kLampAt;
  dull.transform().localScale = Vec3(0.42f);
  dull.addComponent<MeshRenderer>("sphere", Color{0.3f, 0.28f, 0.24f, 1}).castShadows = false;
  SceneObject& bulb = w.createObject("LampBulb");
  bulb.transform().localPosition = kLampAt;
  bulb.transform().localScale = Vec3(0.46f);
  screen.goSparks = &shining(bulb, "sphere", kLamp, ShaderKind::Unlit);
  SceneObject& beam = w.createObject("LampBeam");
  beam.transform().localPosition = {kLampAt.x, kLampAt.y * 0.5f, kLampAt.z};
  beam.transform().localScale = {7, kLampAt.y, 7};
  screen.goLight =
      &shining(beam, "cone", {kLamp.r * 0.09f, kLamp.g * 0.075f, kLamp.b * 0.045f, 1}, ShaderKind::Additive);

  // The character, turned to the camera, wearing the profile's head and holding its gun (Upgrades
  // shows them at its first frame).
  SceneObject& hero = w.createObject("Character");
  hero.transform().setEulerAngles({0, kCharacterYaw, 0});
  hero.transform().localScale = Vec3(kCharacterScale);
  CharacterModel model = buildCharacterModel(w, hero, menuCharacterController());
  screen.playerAnimator = &model.body;
  for (SceneObject* h : model.heads) screen.heads.emplace_back(h);
  screen.pistol1 = model.guns[0];
  screen.pistol2 = model.guns[0]->findChild("pistolL");
  screen.shotgun = model.guns[1];
  screen.smg = model.guns[2];
  screen.sniper = model.guns[3];
  screen.flamethrower = model.guns[4];
  screen.launcher = model.guns[5];
}

// ----- The tabs -------------------------------------------------------------------------------

// A tab's panel: its anchor side, size, heading and where the screen keeps it.
struct PanelRow {
  const char* name;
  const char* heading;
  Vec2 anchor; // and pivot x: a panel slides in from its side
  float pivotX;
  Vec2 size;
  Ref<RectTransform> Upgrades::*field;
  Vec3 Upgrades::*off; // the panel starts closed
};

constexpr Vec2 kFromLeft{0, 0.5f}, kFromRight{1, 0.5f};
// Upright windows: where the panels' anchors sit (fraction of the height) and their size.
constexpr float kNarrowLeftY = 0.66f, kNarrowRightY = 0.36f;
constexpr float kNarrowPanelWidth = 1040, kNarrowPanelHeight = 540;

// clang-format off
const PanelRow kPanels[] = {
  // name               heading        side        pivot x  size          field                      closed position
  {"SkinsPanel",       "SKINS",       kFromRight, 1,       {1080, 620},  &Upgrades::skinsTransform, &Upgrades::skinsOff},
  {"GunsPanel",        "GUNS",        kFromLeft,  0,       {770, 620},   &Upgrades::gunsTransform,  &Upgrades::gunsOff},
  {"GunInfoPanel",     "GUN INFO",    kFromRight, 0.5f,    {730, 620},   &Upgrades::gunInfo,        &Upgrades::gunInfooff},
  {"ChallengesPanel",  "CHALLENGES",  kFromLeft,  0,       {750, 620},   &Upgrades::challenges,     &Upgrades::challengesOff},
  {"BonusStatsPanel",  "BONUSES",     kFromRight, 1,       {700, 620},   &Upgrades::bonusStats,     &Upgrades::bonusStatsOff},
  {"PerksPanel",       "PERKS",       kFromLeft,  0,       {740, 620},   &Upgrades::perksT,         &Upgrades::perksOff},
  {"PowersPanel",      "POWERS",      kFromLeft,  0,       {1000, 620},  &Upgrades::powersT,        &Upgrades::powersOff},
};
// clang-format on

// The tabs' icons, in tab order: the picture and the caption under it.
struct IconRow {
  const char* name;
  const char* picture;
  const char* caption;
};
// clang-format off
constexpr std::array<IconRow, 5> kIcons{{
  {"SkinsIcon",      "skull",             "SKINS"},
  {"GunsIcon",       "gunShotgun",        "GUNS"},
  {"ChallengesIcon", "star",              "CHALLENGES"},
  {"PerksIcon",      "bolt",              "PERKS"},
  {"PowersIcon",     "upgradeCritDamage", "POWERS"},
}};
// clang-format on
constexpr Vec2 kIconSize{132, 132};
constexpr float kGearRoom = 130;  // the options' gear in the top-right corner, and a gap
constexpr float kIconPitch = 190; // canvas units between icon centres
constexpr float kIconY = 120;     // icon centres above the bottom edge
constexpr Color kIconGlow{1, 0.78f, 0.25f, 1};
constexpr float kIconGlowTime = 0.15f;

// An icon's widget: a frame that lights up ("Over", "Out") around the picture of its tab ("Type":
// frame f shows the picture of tab f + 1).
std::shared_ptr<const WidgetData> menuIconWidget() {
  static const std::shared_ptr<const WidgetData> shared = [] {
    WidgetData d;
    WidgetPart ring{"ring", WidgetPartKind::Picture, "roundedFrame", kIconSize + Vec2(14, 14)};
    ring.setup.color = withAlpha(kIconGlow, 0);
    WidgetPart picture{"picture", WidgetPartKind::Picture, kit::pictureStrip(kIcons, &IconRow::picture),
                       kIconSize * 0.62f};
    d.parts = {ring, picture};
    WidgetAnimation over{"Over"}, out{"Out"}, type{"Type"};
    over.color("ring", 0, withAlpha(kIconGlow, 0)).color("ring", kIconGlowTime, kIconGlow);
    over.scale("ring", 0, {0.9f, 0.9f}).scale("ring", kIconGlowTime, {1, 1});
    over.scale("picture", 0, {1, 1}).scale("picture", kIconGlowTime, {1.12f, 1.12f});
    out.color("ring", 0, kIconGlow).color("ring", kIconGlowTime, withAlpha(kIconGlow, 0));
    out.scale("picture", 0, {1.12f, 1.12f}).scale("picture", kIconGlowTime, {1, 1});
    type.atlasFrames("picture", static_cast<int>(kIcons.size()));
    d.animations = {over, out, type};
    return WidgetData::make(std::move(d));
  }();
  return shared;
}

void buildTabs(World& w, SceneObject& canvas, Upgrades& screen, MenuLayout& layout) {
  // Behind everything on the canvas: the room itself. A click on it closes the open tab.
  SceneObject& room = kit::element(w, canvas, "Room", kit::fill());
  room.addComponent<Image>().color = {1, 1, 1, 0};
  room.addComponent<PointerTarget>().bindClick(screen, "BackToIdle").focusable = false;

  for (const PanelRow& p : kPanels) {
    const Vec3& closed = screen.*p.off;
    const kit::Place wide{.pos = {closed.x, closed.y}, .size = p.size, .anchor = p.anchor, .pivot = {p.pivotX, 0.5f}};
    Image& face = kit::panel(w, canvas, p.name, wide);
    // Upright, the panels from the left take the upper half and those from the right the lower.
    kit::Place narrow = wide;
    narrow.anchor.y = p.anchor.x < 0.5f ? kNarrowLeftY : kNarrowRightY;
    narrow.size = {std::min(p.size.x, kNarrowPanelWidth), kNarrowPanelHeight};
    layout.add(*face.object().getComponent<RectTransform>(), wide, narrow, true);
    kit::label(w, face.object(), "Heading",
               {.pos = {0, -40}, .size = {p.size.x - 80, 80}, .anchor = kit::kTop, .pivot = kit::kTop}, Look::Heading,
               p.heading);
    kit::panel(w, face.object(), "Rule", {.pos = {0, -130}, .size = {p.size.x - 120, 4}, .anchor = kit::kTop},
               Look::ListRow);
    screen.*p.field = face.object().getComponent<RectTransform>();
  }

  SceneObject& bar =
      kit::element(w, canvas, "TabIcons", {.pos = {0, kIconY}, .size = {kIconPitch * 5, 200}, .anchor = {0.5f, 0}});
  for (size_t i = 0; i < kIcons.size(); ++i) {
    const float x = (static_cast<float>(i) - 2) * kIconPitch;
    kit::Button b = kit::button(w, bar, kIcons[i].name, {.pos = {x, 14}, .size = kIconSize}, Look::Tab, "");
    auto& icon = b.object.addComponent<MenuIcon>();
    icon.type = static_cast<int>(i) + 1;
    SceneObject& art = kit::element(w, b.object, "Art", kit::fill());
    icon.mainSK = &art.addComponent<Widget>(menuIconWidget());
    b.target.bindClick(icon, "Click").bindEnter(icon, "Over").bindLeave(icon, "Out");
    // The caption hangs under the icon, on its button, so it grows with the hover look.
    kit::label(w, b.object, "Caption", {.pos = {0, -kIconSize.y / 2 - 28}, .size = {kIconPitch, 40}}, Look::Caption,
               kIcons[i].caption);
    screen.menuIcons.emplace_back(&icon);
  }
}

// ----- The read-outs --------------------------------------------------------------------------

constexpr float kStripWidth = 8000; // canvas units: wider than any window's canvas

void buildReadouts(World& w, SceneObject& canvas, Upgrades& screen, MenuLayout& layout) {
  // A dark strip along the top keeps the read-outs clear of the room behind them (upright, two rows).
  const kit::Place stripWide{.size = {kStripWidth, 160}, .anchor = kit::kTop, .pivot = kit::kTop};
  kit::Place stripNarrow = stripWide;
  stripNarrow.size.y = 290;
  Image& strip = kit::panel(w, canvas, "TopStrip", stripWide, Look::Backdrop);
  strip.raycastTarget = false;
  layout.add(*strip.object().getComponent<RectTransform>(), stripWide, stripNarrow);
  // The profile level: a star with the level on it and the experience bar beside it.
  const kit::Place wide{.pos = {330, -40}, .size = {520, 110}, .anchor = {0, 1}, .pivot = {0, 1}};
  SceneObject& lvl = kit::element(w, canvas, "Level", wide);
  kit::Place narrow = wide; // upright: a row of its own under the back button
  narrow.pos = {40, -170};
  layout.add(*lvl.getComponent<RectTransform>(), wide, narrow);
  kit::icon(w, lvl, "Star", {.pos = {55, 0}, .size = {110, 110}, .anchor = kit::kLeft}, Look::StarIcon);
  screen.curLvlText =
      &kit::label(w, lvl, "LevelNumber", {.pos = {55, -4}, .size = {110, 70}, .anchor = kit::kLeft}, Look::LevelNumber);
  screen.lvlProgress =
      &kit::bar(w, lvl, "LevelBar", {.pos = {135, 0}, .size = {380, 48}, .anchor = kit::kLeft, .pivot = kit::kLeft})
           .fill;

  // Coins and gems at the top right, left of the options' gear (upright, the gear takes the
  // second row and they keep the corner).
  auto counter = [&](const char* name, const char* picture, float x, float narrowX) -> Text& {
    const kit::Place at{.pos = {x, -40}, .size = {330, 100}, .anchor = {1, 1}, .pivot = {1, 1}};
    kit::Place upright = at;
    upright.pos.x = narrowX;
    SceneObject& c = kit::element(w, canvas, name, at);
    layout.add(*c.getComponent<RectTransform>(), at, upright);
    kit::icon(w, c, "Icon", {.pos = {50, 0}, .size = {80, 80}, .anchor = kit::kLeft}, picture);
    return kit::label(w, c, "Amount", {.pos = {110, 0}, .size = {220, 90}, .anchor = kit::kLeft, .pivot = kit::kLeft},
                      Look::Counter, "0", TextAnchor::MiddleLeft);
  };
  screen.gemsUI = &counter("Gems", "gem", -40 - kGearRoom, -40);
  screen.coinsUI = &counter("Coins", "coin", -390 - kGearRoom, -390);
}

// The options: a gear in the top-right corner opens the panel over the screen (upright, in the
// second row of the read-outs).
void buildOptions(World& w, SceneObject& canvas, Upgrades& screen, MenuLayout& layout) {
  const kit::Place wide{.pos = {-40, -43}, .size = {104, 104}, .anchor = {1, 1}, .pivot = {1, 1}};
  kit::Place narrow = wide;
  narrow.pos.y = -173;
  kit::Button gear = kit::button(w, canvas, "OptionsButton", wide, Look::MenuButton, "", "gear");
  layout.add(*gear.object.getComponent<RectTransform>(), wide, narrow);
  SceneObject& optionsCanvas = kit::canvas(w, "OptionsCanvas", 8);
  Options& options = buildOptionsPanel(w, optionsCanvas, false);
  gear.target.bindClick(options, "OptionsBtnClick");
  options.upgrades = &screen;
  options.hideObjects = {&gear.object};
}

} // namespace

void buildUpgrades(World& world) {
  World::ConstructionScope scope(world);
  buildProfileObject(world);

  SceneObject& frame = world.createObject("Upgrades");
  auto& screen = frame.addComponent<Upgrades>();
  buildRoom(world, screen);

  SceneObject& canvas = kit::canvas(world, "UpgradesCanvas", 1);
  Transition& wipe = buildMenuEffects(world, canvas);
  screen.transition = &wipe;
  auto& layout = canvas.addComponent<MenuLayout>();
  buildTabs(world, canvas, screen, layout);
  buildReadouts(world, canvas, screen, layout);
  backControl(world, canvas, screen);
  buildOptions(world, canvas, screen, layout);
  // The map button sits at the bottom right, or upright above the icons in the middle.
  const kit::Place wide{.pos = {-40, 40}, .size = {380, 130}, .anchor = {1, 0}, .pivot = {1, 0}};
  const kit::Place narrow{.pos = {0, 290}, .size = {520, 130}, .anchor = {0.5f, 0}, .pivot = {0.5f, 0}};
  SceneButton map = sceneButton(world, canvas, "MapButton", wide, Look::Button, "PLAY", 2, wipe);
  layout.add(*map.button.object.getComponent<RectTransform>(), wide, narrow);
  layout.add(*map.changer.mainSK->object().getComponent<RectTransform>(), wide, narrow);
  buildGunShop(world, screen);
  buildPerksTab(world, screen);
  buildPowersTab(world, screen);
  buildSkinsTab(world, screen);
  buildChallengesTab(world, screen);
}

} // namespace scenes
