#pragma once
// PlayerHP: the player's hit-point bar. Its widget plays "red" on track 0 frozen at the health
// fraction (f x 100 / 30 of track time; full is 100 / 30) and "shield" on track 2 frozen to show
// (0.053333335) or hide (0) the block shield's icon. The text reads "73 / 120" and pulses toward
// `sinColor` three times a second while health is low.
//
// With the colour-safe palette the fill is blue and the pulse orange (SettingsEffects).
//
// Hooks: start (takes GM::instance), update (the text's colour, the palette, the bar easing to
// its goal).
// Called by: the run manager (Init at the run's start, UpdateHP on every hit and heal, SetShield
// when the shield rises or is spent).
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/widgets/TrackEntry.hpp"

namespace dr {
class Text;
class Widget;
} // namespace dr
class GM;

class PlayerHP : public dr::Component {
public:
  static constexpr float kFullTrackTime = 100.0f / 30.0f; // "red" at full health
  static constexpr float kShieldShown = 0.053333335f;     // "shield" with the icon visible

  dr::Ref<dr::Widget> mainSK; // preset: the bar's widget
  dr::Ref<dr::Text> hpText;   // preset: "current / maximum"

private:
  dr::TrackEntryPtr redBar;
  float targetFrame = 0; // track time the bar moves toward: fraction x 100 / 30
  dr::Ref<GM> gm;

public:
  dr::Color sinColor{1, 0.25f, 0.2f, 1}; // preset: the colour the text pulses toward while low

private:
  dr::TrackEntryPtr shieldTrack;
  bool safeShown_ = false; // the bar wears the colour-safe fill

public:
  void Init(float curHP, float maxHP);
  void UpdateHP(float curHP, float maxHP);
  void SetShield(bool b);

  float barGoal() const { return targetFrame; }
  float barTime() const;
  bool shieldShown() const;

protected:
  void start() override;
  void update() override;
};
