#pragma once
// Upgrade: one of the three run-upgrade cards that follow a won day. The run manager assigns its
// `type` (an upgrade id 1..25, or the fallback 100) and calls Init; the card then comes in after
// its `delay`, its text a moment later, and waits for the pointer.
//
// Widget tracks: 0 the appearance ("Start"), 1 the hover ("Over", "Out"), 2 the outcome
// ("Select" for the chosen card, "No" for the others), 3 the icon ("Icon", frozen on the frame
// of the card's upgrade).
//
// Hooks: start (takes the profile and GM::instance), update (the text's delayed appearance).
// Operations by name: "Show" (a delayed call of Init), and "Click", "Over", "Out" for the card's
// button (click, pointer enter, pointer leave). Clicks and hovers on a card that is not active
// do nothing, which also covers the moment between a choice and the cards closing.
// Called by: GM (Init, Deactivate, Hide). Calls GM::SelectUpgrade.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

#include <cstdint>

namespace dr {
class SceneObject;
class StateHasher;
class Text;
class Widget;
} // namespace dr
class GM;
class Main;

class Upgrade : public dr::Component {
public:
  static constexpr int32_t kFallback = 100;           // ten percent more damage, any number of times
  static constexpr float kFallbackIcon = 0.15333334f; // the icon track's time for the fallback
  static constexpr float kFirstTextDelay = 0.1f;      // seconds from the card to its text, the first time
  static constexpr float kTextDelay = 0.2f;           // ... every later time in the run

  Upgrade();

  // The icon track's frozen time for `type`: frame type - 1 of the 30-frame strip, the fallback
  // showing the more-damage icon.
  static float iconTime(int32_t type);
  // The text of the fallback card.
  static const char* fallbackText();

private:
  dr::Ref<Main> main;

public:
  float delay = 0; // preset: seconds from the set-up to this card's appearance, >= 0

private:
  float curDelay = 0;

public:
  dr::Ref<dr::Text> curText;   // preset: the card's rich text
  dr::Ref<dr::Text> titleText; // preset, may be null: the card's name, shown and dimmed with curText
  dr::Ref<dr::Widget> sk;      // preset: the card's widget

private:
  dr::Ref<GM> gm;
  float showTime = kFirstTextDelay; // seconds left before the text shows
  bool needShow = false;            // the text is waiting to appear
  bool active = false;              // the card can be hovered and clicked

public:
  dr::Ref<dr::SceneObject> buttonGO; // preset: the clickable button
  int32_t type = 0;                  // the upgrade shown: 1..25 or 100; -1 while unassigned

  // Sets the card up for its `type`: button hidden, text filled, Show scheduled after `delay`.
  void Init();
  // The card comes in: button shown, "Start", the icon frozen on its frame, active.
  void Show();
  // Clears the card: every track at once, the button and the text hidden.
  void Hide();
  // Another card was chosen: no longer active, "No".
  void Deactivate();
  void Click();
  void Over();
  void Out();

  bool isActive() const { return active; }
  bool textPending() const { return needShow; }
  float setUpDelay() const { return curDelay; }

  // What it plays with, for the state hash.
  void hashState(dr::StateHasher& hasher) const override;

protected:
  void start() override;
  void update() override;
};
