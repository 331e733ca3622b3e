// The projectiles' walks over the enemies near a point: in a frame's update walk they must meet the
// same enemies, in the same order, as a walk over the whole list would, while enemies slide, join
// the list and stand far off the map.
#include "ProjectileFixture.hpp"

#include "projectiles/Strikes.hpp"

#include <functional>
#include <vector>

namespace test {
namespace {

// Runs a check in its frame tick, where the projectiles walk.
class Probe : public dr::Component {
public:
  std::function<void()> check;

protected:
  void update() override {
    if (check) check();
  }
};

std::vector<const Enemy*> struck(const std::vector<dr::Ref<Enemy>>& list, strikes::Aim aim, const dr::Vec3& at,
                                 float r) {
  std::vector<const Enemy*> out;
  for (const dr::Ref<Enemy>& ref : list)
    if (const Enemy* e = ref.get(); strikes::Strikable(e) && strikes::Within(*e, aim, at, r)) out.push_back(e);
  return out;
}

class EnemyWalks : public Projectiles {
protected:
  int walks = 0; // probes that ran

  // Every query point and radius: what the near walk strikes is what the whole list strikes.
  void compareAt(const std::vector<dr::Vec3>& points) {
    for (strikes::Aim aim : {strikes::Aim::HitPoint, strikes::Aim::Position})
      for (const dr::Vec3& at : points)
        for (float r : {0.05f, 0.5f, 1.2f, 3.0f, 6.0f}) {
          const auto near = struck(strikes::Near(gm, aim, at, r), aim, at, r);
          ASSERT_EQ(near, struck(gm->enemies, aim, at, r))
              << "at " << at.x << "," << at.y << "," << at.z << " r " << r << " aim " << int(aim);
        }
    ++walks;
  }
  // Query points on a lattice over the crowd, plus every enemy's own place and hit point now.
  std::vector<dr::Vec3> points() const {
    std::vector<dr::Vec3> out;
    for (float x = -7; x <= 7; x += 0.7f)
      for (float z = -7; z <= 7; z += 0.9f) out.push_back({x, 0.5f, z});
    for (const dr::Ref<Enemy>& ref : gm->enemies)
      if (const Enemy* e = ref.get()) {
        out.push_back(e->transform().position());
        if (const dr::SceneObject* h = e->hitPoint.get()) out.push_back(h->transform().position());
      }
    return out;
  }
};

TEST_F(EnemyWalks, MeetTheSameEnemiesInListOrderAsTheWholeList) {
  dr::World& w = app.world;
  Probe& first = w.createObject("FirstProbe").addComponent<Probe>(); // ticks before the enemies
  // A crowd in no particular list order, some sharing a cell, one with no hit point, one far off the map.
  for (int i = 0; i < 40; ++i) {
    const float x = static_cast<float>((i * 7) % 13) - 6.0f + 0.1f * static_cast<float>(i % 3);
    const float z = static_cast<float>((i * 5) % 11) - 5.0f;
    enemy({x, 0, z});
  }
  enemy({0.3f, 0, 0.2f}).hitPoint = nullptr;
  enemy({4000, 0, -3000});
  // Sliding back along their facing during this frame's walk, after the first probe ran.
  std::vector<Enemy*> sliding;
  for (const dr::Ref<Enemy>& ref : gm->enemies)
    if (sliding.size() < 6) sliding.push_back(ref.get());
  Probe& second = w.createObject("SecondProbe").addComponent<Probe>(); // ticks after the enemies
  frames(1);

  for (Enemy* e : sliding) e->knockPower = Enemy::kKnockPower;
  Enemy* late = nullptr;
  first.check = [&] {
    compareAt(points());
    EXPECT_LT(strikes::Near(gm, strikes::Aim::Position, {0, 0, 0}, 0.5f).size(), gm->enemies.size())
        << "in the walk only the enemies near the point are walked";
    late = &enemy({1.1f, 0, 1.3f});        // listed after the frame's first walk
    gm->enemies.front()->Hit(1e9f, false); // leaves the list
  };
  second.check = [&] {
    std::vector<dr::Vec3> at = points();
    at.push_back({3999.5f, 0.5f, -3000});
    compareAt(at);
  };
  frames(1);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(walks, 2);
  const auto afterSlide = strikes::Near(gm, strikes::Aim::Position, sliding.back()->transform().position(), 0.05f);
  EXPECT_EQ(afterSlide, gm->enemies) << "outside a frame's walk the whole list is walked";
}

} // namespace
} // namespace test
