#include "scenes/MapScene.hpp"

#include "platform/ui/PointerTarget.hpp"

#include "menu/Button.hpp"
#include "menu/Map.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/MapTable.hpp"
#include "scenes/MenuLayout.hpp"
#include "scenes/MenuShared.hpp"
#include "scenes/ProfileObject.hpp"
#include "scenes/kit/Elements.hpp"
#include "scenes/kit/Layouts.hpp"
#include "ui/Transition.hpp"

#include <string>

namespace scenes {
namespace {

using namespace dr;
using kit::Look;

constexpr Color kSky{0.1f, 0.1f, 0.14f, 1};
constexpr Color kAmbient{0.35f, 0.35f, 0.42f, 1};

// The maps' cards, in map order: the name on each and the emblem on its picture.
struct MapCard {
  const char* name;
  const char* picture;
};
// clang-format off
constexpr MapCard kMaps[] = {
  {"THE YARD",      "upgradeBlock"},
  {"THE CEMETERY",  "skull"},
  {"THE FACTORY",   "gear"},
};
// clang-format on
constexpr Vec2 kCardSize{500, 640};
constexpr Vec2 kCardGap{60, 0};
constexpr Vec2 kPictureSize{420, 250};
constexpr float kNarrowCardScale = 0.8f; // upright windows
constexpr float kNarrowCardPitch = 540;  // canvas units between the cards' centres, upright

// Behind the cards: the three maps' grounds side by side, seen from above, fading into the dark.
void buildBackdrop(World& w) {
  setMenuAtmosphere(w, kAmbient, kSky, 14, 34);
  buildMenuSun(w, {55, -30, 0});
  buildMenuCamera(w, {0, 14, -12}, {0, 0, 2}, 50, kSky);
  for (int i = 0; i < 3; ++i) {
    const MapLook& look = kMapLookTable[static_cast<size_t>(i)];
    SceneObject& g = w.createObject("Ground" + std::to_string(i + 1));
    g.transform().localPosition = {(static_cast<float>(i) - 1) * 10.2f, 0, 2};
    g.transform().localScale = {1, 1, 2.4f};
    g.addComponent<MeshRenderer>("plane", look.groundColor).castShadows = false;
  }
  // A few of each map's obstacles on its ground.
  int n = 0;
  for (const Obstacle& ob : kObstacleTable) {
    const float x = (static_cast<float>(ob.stage) - 2) * 10.2f + ob.center.x * 0.2f;
    const float z = 2 + ob.center.y * 0.4f;
    SceneObject& o = w.createObject("Prop" + std::to_string(n++));
    o.transform().localPosition = {x, ob.size.y * 0.15f, z};
    o.transform().localScale = ob.size * 0.3f;
    o.addComponent<MeshRenderer>(std::string(ob.mesh), ob.color);
  }
}

} // namespace

void buildMapChoice(World& world) {
  World::ConstructionScope scope(world);
  buildProfileObject(world);
  buildBackdrop(world);

  SceneObject& canvas = kit::canvas(world, "MapCanvas", 1);
  Transition& wipe = buildMenuEffects(world, canvas);
  auto& map = world.createObject("Map").addComponent<Map>();
  map.transition = &wipe;
  backControl(world, canvas, map);

  auto& layout = canvas.addComponent<MenuLayout>();
  // The heading sits beside the back button, or upright below it.
  const kit::Place headingWide{.pos = {0, -45}, .size = {1000, 110}, .anchor = kit::kTop, .pivot = kit::kTop};
  Text& heading = kit::label(world, canvas, "Heading", headingWide, Look::Title, "CHOOSE A MAP");
  kit::Place headingNarrow = headingWide;
  headingNarrow.pos.y = -165;
  layout.add(*heading.object().getComponent<RectTransform>(), headingWide, headingNarrow);
  Ref<Text>* infos[] = {&map.map1Info, &map.map2Info, &map.map3Info};
  Ref<SceneObject>* locks[] = {nullptr, &map.map2Lock, &map.map3Lock};
  for (int i = 0; i < 3; ++i) {
    const MapCard& m = kMaps[i];
    const std::string n = std::to_string(i + 1);
    const Vec2 at = kit::gridSlot(i, 3, 3, kCardSize, kCardGap);
    const kit::Place wide{.pos = {at.x, at.y - 40}, .size = kCardSize};
    Image& card = kit::panel(world, canvas, "MapCard" + n, wide, Look::Card);
    // Upright, the cards stand in a column, a size down.
    layout.add(*card.object().getComponent<RectTransform>(), wide,
               {.pos = {0, (1 - static_cast<float>(i)) * kNarrowCardPitch - 110}, .size = kCardSize}, false,
               kNarrowCardScale);
    SceneObject& c = card.object();
    kit::label(world, c, "Name",
               {.pos = {0, -30}, .size = {kCardSize.x - 40, 70}, .anchor = kit::kTop, .pivot = kit::kTop},
               Look::Heading, m.name);
    // The picture: the map's ground colour with its emblem.
    Image& picture = kit::panel(world, c, "Picture", {.pos = {0, 60}, .size = kPictureSize}, Look::ListRow);
    picture.color = kMapLookTable[static_cast<size_t>(i)].groundColor;
    picture.raycastTarget = false;
    kit::icon(world, picture.object(), "Emblem", {.size = {170, 170}}, m.picture);
    if (locks[i]) {
      // Over the picture while the map is locked: a dark veil and the padlock.
      Image& veil = kit::panel(world, picture.object(), "Lock", kit::fill(), Look::Backdrop);
      veil.raycastTarget = false;
      kit::icon(world, veil.object(), "Padlock", {.size = {150, 150}}, "lock");
      *locks[i] = &veil.object();
    }
    *infos[i] = &kit::label(world, c, "BestDay", {.pos = {0, -130}, .size = {kCardSize.x - 40, 60}}, Look::Counter);
    SceneButton play = sceneButton(world, c, "Level" + n + "Button",
                                   {.pos = {0, 40}, .size = {400, 110}, .anchor = {0.5f, 0}, .pivot = {0.5f, 0}},
                                   Look::Button, "PLAY", 2 + i + 1, wipe);
    if (i > 0) play.changer.info = &play.button.label;
    // Keys and pads start on the first map's PLAY, not on BACK in the top-left corner.
    if (i == 0) play.button.target.focusFirst = true;
  }
}

} // namespace scenes
