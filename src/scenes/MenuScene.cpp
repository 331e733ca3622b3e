#include "scenes/MenuScene.hpp"

#include "enemies/MenuZombie.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "profile/Main.hpp"
#include "scenes/LevelEnemies.hpp"
#include "scenes/LevelPlayer.hpp"
#include "scenes/MenuLayout.hpp"
#include "scenes/MenuShared.hpp"
#include "scenes/OptionsPanel.hpp"
#include "scenes/ProfileObject.hpp"
#include "scenes/kit/Elements.hpp"
#include "ui/Options.hpp"
#include "ui/Transition.hpp"

#include <memory>
#include <string>
#include <vector>

namespace scenes {
namespace {

using namespace dr;
using kit::Look;

// The graveyard's colours: a cold dusk over dark grass.
constexpr Color kSky{0.2f, 0.16f, 0.26f, 1};
constexpr Color kGround{0.2f, 0.27f, 0.17f, 1};
constexpr Color kAmbient{0.34f, 0.3f, 0.42f, 1};
constexpr Color kStone{0.46f, 0.46f, 0.52f, 1}, kMoss{0.3f, 0.36f, 0.3f, 1}, kBark{0.24f, 0.17f, 0.12f, 1},
    kIron{0.12f, 0.12f, 0.14f, 1}, kDirt{0.24f, 0.18f, 0.12f, 1}, kWood{0.5f, 0.34f, 0.2f, 1};
constexpr Color kLampGlow{1, 0.75f, 0.35f, 1};
constexpr Color kMoon{0.95f, 0.93f, 0.8f, 1};

// Shows the head of the profile's skin at the first frame (the IKHandler shows its gun).
class WornSkin : public Component {
public:
  std::vector<Ref<SceneObject>> heads; // preset: one per skin, entry skin - 1

protected:
  void start() override {
    const Main* P = Main::instance.get();
    const int skin = P ? P->curSkin : 1;
    for (size_t i = 0; i < heads.size(); ++i)
      if (SceneObject* h = heads[i].get()) h->setActive(static_cast<int>(i) == skin - 1);
  }
};

// One prop of the backdrop: a mesh at a place, size and turn (degrees about y).
struct Prop {
  const char* mesh;
  Vec3 pos;
  Vec3 size;
  float yaw;
  Color color;
};

// clang-format off
constexpr Prop kProps[] = {
  // mesh        position              size                   yaw   colour
  // gravestones in two uneven rows behind the character
  {"bevelBox",  {-5.5f, 0.6f, 6},     {1.1f, 1.2f, 0.3f},    8,    kStone},
  {"bevelBox",  {-3, 0.5f, 7.5f},     {0.9f, 1.0f, 0.3f},    -6,   kMoss},
  {"bevelBox",  {3.2f, 0.55f, 6.5f},  {1.0f, 1.1f, 0.3f},    -12,  kStone},
  {"bevelBox",  {6, 0.7f, 8},         {1.2f, 1.4f, 0.35f},   5,    kMoss},
  {"bevelBox",  {-8, 0.65f, 9.5f},    {1.0f, 1.3f, 0.3f},    14,   kStone},
  {"bevelBox",  {0.5f, 0.45f, 10},    {0.8f, 0.9f, 0.3f},    -3,   kStone},
  {"bevelBox",  {8.5f, 0.5f, 5},      {0.9f, 1.0f, 0.3f},    20,   kStone},
  {"box",       {-1.2f, 1.1f, 11.5f}, {0.25f, 2.2f, 0.25f},  0,    kStone}, // a stone cross
  {"box",       {-1.2f, 1.6f, 11.5f}, {1.1f, 0.25f, 0.25f},  0,    kStone},
  // fresh graves: low mounds of earth before the stones
  {"bevelBox",  {-5.5f, 0.08f, 4.6f}, {1.2f, 0.16f, 2.2f},   8,    kDirt},
  {"bevelBox",  {3.2f, 0.08f, 5.1f},  {1.2f, 0.16f, 2.2f},   -12,  kDirt},
  // a dead tree on the left
  {"cylinder",  {-6.2f, 2.2f, 4},     {0.6f, 4.4f, 0.6f},    0,    kBark},
  {"box",       {-5.5f, 3.6f, 4},     {1.8f, 0.22f, 0.22f},  -30,  kBark},
  {"box",       {-6.8f, 4.1f, 4.2f},  {1.4f, 0.2f, 0.2f},    40,   kBark},
  // an iron fence along the back
  {"box",       {0, 0.9f, 14},        {26, 0.12f, 0.12f},    0,    kIron},
  {"box",       {0, 0.35f, 14},       {26, 0.12f, 0.12f},    0,    kIron},
  // crates of supplies by the character
  {"bevelBox",  {4.2f, 0.45f, 1.5f},  {0.9f, 0.9f, 0.9f},    18,   kWood},
  {"bevelBox",  {5.1f, 0.35f, 0.7f},  {0.7f, 0.7f, 0.7f},    -10,  kWood},
  // the lamp post on the right
  {"cylinder",  {7, 1.6f, 3},         {0.18f, 3.2f, 0.18f},  0,    kIron},
  {"box",       {7, 3.25f, 3},        {0.5f, 0.1f, 0.5f},    0,    kIron},
};
// clang-format on

constexpr int kFencePosts = 14;   // uprights of the fence, evenly spread
constexpr float kFenceWidth = 26; // units, centred on x = 0
// Zombies shamble across the graveyard along two rows, between the graves and before the fence;
// one that walks into the edge volume on its far side goes back to where it came in.
struct Stroller {
  float z;      // the row
  float startX; // where it comes in (it walks toward the other side)
  float atX;    // where it is when the title opens
};
// clang-format off
constexpr Stroller kStrollers[] = {
  // row    in from  now at
  {8.4f,   -13,     -4},
  {8.4f,   -13,     -11},
  {12.6f,   13,      6},
  {12.6f,   13,      -2},
};
// clang-format on
constexpr float kStrollEdge = 14.5f; // the edge volumes' x, either side

constexpr Vec3 kCharacterAt{0.6f, 0, 1.2f};
constexpr float kCharacterYaw = 200; // degrees: facing the camera, turned a little to its left

void buildBackdrop(World& w) {
  setMenuAtmosphere(w, kAmbient, kSky, 12, 40);
  buildMenuSun(w, {40, -35, 0});
  buildMenuCamera(w, {0, 2.9f, -7.2f}, {0, 1.9f, 4}, 50, kSky);

  SceneObject& ground = w.createObject("Ground");
  ground.transform().localScale = {6, 1, 6};
  ground.addComponent<MeshRenderer>("plane", kGround).castShadows = false;

  int n = 0;
  for (const Prop& p : kProps) {
    SceneObject& o = w.createObject("Prop" + std::to_string(n++));
    o.transform().localPosition = p.pos;
    o.transform().localScale = p.size;
    o.transform().setEulerAngles({0, p.yaw, 0});
    o.addComponent<MeshRenderer>(p.mesh, p.color);
  }
  for (int i = 0; i < kFencePosts; ++i) {
    SceneObject& post = w.createObject("FencePost" + std::to_string(i));
    post.transform().localPosition = {-kFenceWidth / 2 + kFenceWidth * static_cast<float>(i) / (kFencePosts - 1), 0.6f,
                                      14};
    post.transform().localScale = {0.1f, 1.2f, 0.1f};
    post.addComponent<MeshRenderer>("box", kIron);
  }
  // The lamp's bulb.
  SceneObject& bulb = w.createObject("LampBulb");
  bulb.transform().localPosition = {7, 3.05f, 3};
  bulb.transform().localScale = Vec3(0.32f);
  auto bulbMat = std::make_shared<Material>(kLampGlow, ShaderKind::Unlit);
  bulbMat->setColor("_Emission", kLampGlow);
  bulb.addComponent<MeshRenderer>("sphere", bulbMat).castShadows = false;

  // The character on guard before the graves, with the gun the profile carries.
  SceneObject& hero = w.createObject("Character");
  hero.transform().localPosition = kCharacterAt;
  hero.transform().setEulerAngles({0, kCharacterYaw, 0});
  CharacterModel model = buildCharacterModel(w, hero, menuCharacterController());
  auto& looks = hero.addComponent<WornSkin>();
  for (SceneObject* h : model.heads) looks.heads.emplace_back(h);

  registerMenuZombieTemplate(w);
  for (const Stroller& z : kStrollers) {
    const float heading = z.startX < 0 ? 90.0f : -90.0f; // toward the far side
    SceneObject* o = w.instantiate(kMenuZombieTemplate, {z.atX, 0, z.z});
    o->transform().setEulerAngles({0, heading, 0});
    o->getComponent<MenuZombie>()->startPos = {z.startX, 0, z.z};
  }
  for (float side : {-1.0f, 1.0f}) {
    SceneObject& edge = w.createObject(side < 0 ? "StrollEdgeLeft" : "StrollEdgeRight");
    edge.transform().localPosition = {side * kStrollEdge, 1, 10.5f};
    edge.addComponent<BoxCollider>().size = {1, 2, 8};
  }

  // The moon, low over the fence.
  SceneObject& moon = w.createObject("Moon");
  moon.transform().localPosition = {12, 5.6f, 24};
  moon.transform().localScale = Vec3(3.2f);
  auto moonMat = std::make_shared<Material>(kMoon, ShaderKind::Unlit);
  moonMat->setColor("_Emission", kMoon);
  moon.addComponent<MeshRenderer>("sphere", moonMat).castShadows = false;
}

} // namespace

void buildMainMenu(World& world) {
  World::ConstructionScope scope(world);
  buildProfileObject(world);
  buildBackdrop(world);

  SceneObject& canvas = kit::canvas(world, "MenuCanvas", 1);
  Transition& wipe = buildMenuEffects(world, canvas);
  Text& title = kit::label(world, canvas, "GameTitle",
                           {.pos = {0, -70}, .size = {1600, 260}, .anchor = kit::kTop, .pivot = kit::kTop},
                           Look::GameTitle, "DEADRISE");
  // An upright window is narrower than the name: it steps down to fit.
  title.bestFit = true;
  title.maxSize = title.fontSize;
  title.minSize = title.fontSize * 0.4f;
  auto& layout = canvas.addComponent<MenuLayout>();
  layout.add(*title.object().getComponent<RectTransform>(),
             {.pos = {0, -70}, .size = {1600, 260}, .anchor = kit::kTop, .pivot = kit::kTop},
             {.pos = {0, -160}, .size = {1000, 260}, .anchor = kit::kTop, .pivot = kit::kTop});
  SceneButton play =
      sceneButton(world, canvas, "PlayButton", {.pos = {0, 150}, .size = {520, 140}, .anchor = {0.5f, 0}}, Look::Button,
                  "PLAY", 1, wipe);

  // The options: a gear in the top-right corner opens the panel over the title.
  kit::Button gear =
      kit::button(world, canvas, "OptionsButton", {.pos = {-90, -76}, .size = {104, 104}, .anchor = {1, 1}},
                  Look::MenuButton, "", "gear");
  SceneObject& optionsCanvas = kit::canvas(world, "OptionsCanvas", 8);
  Options& options = buildOptionsPanel(world, optionsCanvas, false);
  gear.target.bindClick(options, "OptionsBtnClick");
  options.hideObjects = {gear.object, play.button.object};
}

} // namespace scenes
