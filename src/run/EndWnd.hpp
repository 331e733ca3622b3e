#pragma once
// EndWnd: the window a death opens. It pays the run's experience into the profile level (a bar
// that fills, levels up and fills again), runs the coin and gem counters up to the run's take,
// offers to double that take once, and leads back into the same map or to the menu.
//
// Hooks: start (takes the run and the profile, hides the window until the run opens it),
// update (the experience transfer, the bar and the counters).
// Operations by name, for the buttons: "RewardClick", "RestartClick", "MenuClick", "RewardOver",
// "RestartOver", "MenuOver", "CloseWnd". The window widget's events "reward", "menu", "restart"
// and "end" reach HandleEvent.
// Called by: GM (Init, when the death's stop has ended).
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

#include <string>

namespace dr {
class Image;
class SceneObject;
class Text;
class Widget;
class TrackEntry;
struct WidgetEvent;
} // namespace dr
class GM;
class Main;

class EndWnd : public dr::Component {
public:
  EndWnd();

  dr::Ref<dr::Widget> mainSK;                    // preset: tracks 0 open/close, 1..3 the buttons' hovers
  dr::Ref<dr::Text> coinsUI, gemsUI;             // preset: the counters
  dr::Ref<dr::Image> progressUI;                 // preset: the profile level's bar, fill 0..1
  dr::Ref<dr::Text> levelUI;                     // preset: the profile level
  dr::Ref<dr::Text> rewardUI, restartUI, menuUI; // preset: the buttons, shown by the window's events
  dr::Ref<dr::SceneObject> lvlGO;                // preset: the level display group
  dr::Ref<dr::SceneObject> back;                 // preset: the dark backdrop

  // Fills the window from the run and opens it.
  void Init();
  void HandleEvent(dr::TrackEntry& entry, const dr::WidgetEvent& e);
  void CloseWnd();
  void RewardClick();
  void RestartClick();
  void MenuClick();
  void RewardOver();
  void RestartOver();
  void MenuOver();
  // The doubled reward: the run's take is paid a second time and the counters run on.
  void successCallback();
  void errorCallback() {}

  bool transferring() const { return canXP; }
  bool countersRunning() const { return updateText; }
  bool rewardAvailable() const { return canReward; }
  float experienceLeft() const { return tXP; }
  float coinsTarget() const { return tCoins; }
  float gemsTarget() const { return tGems; }

protected:
  void start() override;
  void update() override;

private:
  float tXP = 0;
  float tCoins = 0, tGems = 0;
  float cCoins = 0, cGems = 0;
  bool updateText = false;
  bool canReward = false;
  bool canXP = true;
  dr::Ref<GM> gm;
  dr::Ref<Main> main;
  bool opened_ = false;  // Init ran: the transfer and the counters belong to this opening
  bool leaving_ = false; // restart or menu was chosen; further clicks do nothing
  int eventListener_ = 0;

  void take();
  void leaveTo(const std::string& scene);
};
