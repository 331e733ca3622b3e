// The run-upgrade draw on the real "Level1": three cards never share an id and never show one
// taken or barred, the fallback fills exactly the cards the remaining ids cannot, every id can
// come up, and the Sniper and the Flamethrower are never offered bullet speed or pierce.
#include "RunFixture.hpp"
#include "run/Upgrade.hpp"

#include <algorithm>
#include <numeric>
#include <set>

namespace {

using test::Run;

class Draw : public Run {
protected:
  std::vector<int32_t> types() const {
    std::vector<int32_t> out;
    for (const dr::Ref<Upgrade>& c : gm->upgrades) out.push_back(c->type);
    return out;
  }
  // The first `c` ids of a shuffle, as if taken in this run.
  void takeSome(size_t c) {
    std::vector<int32_t> ids(25);
    std::iota(ids.begin(), ids.end(), 1);
    for (size_t i = ids.size() - 1; i > 0; --i)
      std::swap(ids[i], ids[static_cast<size_t>(app.world.random().rangeInclusive(0, static_cast<int>(i)))]);
    gm->curUpgrades.assign(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(c));
  }
};

TEST_F(Draw, ThreeCardsNeverRepeatAnIdOrOfferATakenOneAndTheFallbackFillsTheRest) {
  ASSERT_EQ(gm->upgrades.size(), 3u);
  for (size_t taken : {0u, 5u, 12u, 20u, 22u, 23u, 24u, 25u}) {
    for (int round = 0; round < 60; ++round) {
      takeSome(taken);
      const std::vector<int32_t> before = gm->curUpgrades;
      gm->ShowUpgrade();
      const std::vector<int32_t> t = types();
      const size_t left = 25 - taken;
      const size_t fallbacks = static_cast<size_t>(std::count(t.begin(), t.end(), Upgrade::kFallback));
      ASSERT_EQ(fallbacks, left >= 3 ? 0 : 3 - left) << taken << " taken";
      std::set<int32_t> real;
      for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == Upgrade::kFallback) {
          EXPECT_GE(i, 3 - fallbacks) << "the fallback fills the last cards";
          continue;
        }
        EXPECT_GE(t[i], 1);
        EXPECT_LE(t[i], 25);
        EXPECT_TRUE(real.insert(t[i]).second) << "id " << t[i] << " twice";
        EXPECT_EQ(std::count(before.begin(), before.end(), t[i]), 0) << "id " << t[i] << " was taken";
      }
      EXPECT_EQ(gm->curUpgrades, before) << "drawing takes nothing";
    }
  }
}

TEST_F(Draw, EveryUpgradeComesUpAndNoCardFavoursOne) {
  std::array<std::array<int, 26>, 3> seen{};
  for (int round = 0; round < 600; ++round) {
    gm->ShowUpgrade();
    const std::vector<int32_t> t = types();
    for (size_t i = 0; i < 3; ++i) ++seen[i][static_cast<size_t>(t[i])];
  }
  for (size_t card = 0; card < 3; ++card)
    for (int id = 1; id <= 25; ++id) {
      EXPECT_GT(seen[card][static_cast<size_t>(id)], 5) << "card " << card << ", id " << id; // 24 expected
      EXPECT_LT(seen[card][static_cast<size_t>(id)], 60) << "card " << card << ", id " << id;
    }
}

class BarredGun : public Draw, public ::testing::WithParamInterface<int> {};

TEST_P(BarredGun, IsNeverOfferedBulletSpeedOrPierce) {
  P->curGun = GetParam();
  app.world.scenes().load("Level1");
  app.frames(2);
  gm = GM::instance.get();
  ASSERT_EQ(gm->curUpgrades, (std::vector<int32_t>{2, 12}));
  std::set<int32_t> offered;
  for (int round = 0; round < 300; ++round) {
    gm->ShowUpgrade();
    for (int32_t t : types()) offered.insert(t);
  }
  EXPECT_EQ(offered.count(2) + offered.count(12), 0u);
  EXPECT_EQ(offered.size(), 23u) << "the other 23 all come up";
  // With 22 taken besides, the one id left sits on the first card and the fallback on the others.
  takeSome(25);
  gm->curUpgrades.erase(std::find(gm->curUpgrades.begin(), gm->curUpgrades.end(), 7));
  ASSERT_EQ(gm->curUpgrades.size(), 24u);
  gm->ShowUpgrade();
  EXPECT_EQ(types(), (std::vector<int32_t>{7, 100, 100}));
}

INSTANTIATE_TEST_SUITE_P(SniperAndFlamethrower, BarredGun, ::testing::Values(4, 5));

} // namespace
