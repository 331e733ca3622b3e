// A frame's damage numbers on the real template: a volley shows the critical hits and then the
// largest, each over its own hit, whatever order the strikes came in; the next frame starts afresh.
#include "ui/DamageNumber.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/LevelPickups.hpp"
#include "ui/ShowText.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float kNumberFrame = 1.0f / 60.0f;
constexpr int kBudget = DamageNumber::kNewPerFrame;

struct Strike {
  float damage;
  bool crit;
};

class Numbers : public ::testing::Test {
protected:
  dr::World world{5};
  void SetUp() override {
    scenes::registerPickupTemplates(world);
    world.step(kNumberFrame);
  }
  // Shows the strike over a place of its own: x is its damage, z 1 for a critical hit.
  DamageNumber* show(const Strike& s) {
    return DamageNumber::Spawn(world, scenes::kDamageNumberTemplate, {s.damage, 0, s.crit ? 1.0f : 0.0f}, s.damage,
                               s.crit);
  }
  // The numbers on show, as "text@x,z" with a "!" for the critical look.
  std::multiset<std::string> shown() const {
    std::multiset<std::string> out;
    for (auto& o : world.objects())
      if (!o->pendingRemoval())
        if (const DamageNumber* n = o->getComponent<DamageNumber>()) {
          const dr::Text& t = *n->showText->text;
          const dr::Vec3 p = n->transform().position();
          out.insert(t.text + "@" + std::to_string(int(p.x)) + "," + std::to_string(int(p.z)) +
                     (t.fontSize == n->critFontSize ? "!" : ""));
        }
    return out;
  }
};

struct OrderCase {
  const char* name;
  void (*order)(std::vector<Strike>&);
};
class VolleyNumbers : public Numbers, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(VolleyNumbers, ShowCriticalHitsFirstThenTheLargestEachOverItsHit) {
  // Forty strikes of 1..40, three of the small ones critical.
  std::vector<Strike> volley;
  for (int d = 1; d <= 40; ++d) volley.push_back({float(d), d == 2 || d == 5 || d == 9});
  GetParam().order(volley);
  for (const Strike& s : volley) show(s);

  std::multiset<std::string> want = {"2@2,1!", "5@5,1!", "9@9,1!"};
  for (int d = 40; want.size() < size_t(kBudget); --d) want.insert(std::to_string(d) + "@" + std::to_string(d) + ",0");
  EXPECT_EQ(shown(), want);

  world.step(kNumberFrame);
  EXPECT_NE(show({0.5f, false}), nullptr) << "the next frame has its own budget";
  EXPECT_EQ(shown().size(), size_t(kBudget) + 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, VolleyNumbers,
                         ::testing::Values(OrderCase{"Ascending", [](std::vector<Strike>&) {}},
                                           OrderCase{"Descending",
                                                     [](std::vector<Strike>& v) { std::reverse(v.begin(), v.end()); }},
                                           OrderCase{"Interleaved",
                                                     [](std::vector<Strike>& v) {
                                                       std::stable_partition(v.begin(), v.end(), [](const Strike& s) {
                                                         return int(s.damage) % 3 == 0;
                                                       });
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Numbers, AFullFrameKeepsItsEarlierNumberOnATie) {
  for (int i = 0; i < kBudget; ++i) ASSERT_NE(show({7, false}), nullptr);
  EXPECT_EQ(show({7, false}), nullptr);
  EXPECT_EQ(show({6, false}), nullptr);
  DamageNumber* larger = show({8, false});
  ASSERT_NE(larger, nullptr);
  EXPECT_EQ(larger->showText->text->text, "8");
  EXPECT_EQ(shown().size(), size_t(kBudget)) << "it took a place, it did not add one";
}

} // namespace
