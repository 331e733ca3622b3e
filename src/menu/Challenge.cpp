/*
 * Refreshes a challenge row from the profile, using the member pointers in ChallengeInfo to reach
 * its level, counter and target. UpdateState can be called repeatedly, since it sets the bar up
 * afresh each time.
 */
#include "menu/Challenge.hpp"

#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "profile/Challenges.hpp"
#include "profile/Main.hpp"

#include <algorithm>
#include <string>

void Challenge::start() { UpdateState(); }

float Challenge::BarTime(float counter, float target) {
  // Written as a negation so that a NaN target gives 0 as well.
  if (!(target > 0)) return 0;
  return std::clamp(counter / target, 0.0f, 1.0f) * dr::WidgetData::kGaugeSpan;
}

void Challenge::UpdateState() {
  main = Main::instance;
  if (dr::Widget* w = mainSK.get()) {
    bar = w->state().setAnimation(0, "bar", false);
    if (bar) {
      // A zero time scale stops the entry from advancing, so the bar holds whatever trackTime is
      // set below.
      bar->timeScale = 0;
      bar->trackTime = 0;
    }
  }
  const Main* p = main.get();
  const ChallengeInfo* c = Challenges::Find(type);
  if (!p || !c) return;
  if (dr::Text* t = lv.get()) t->text = std::to_string(p->*(c->level));
  if (dr::Text* t = info.get()) t->text = Challenges::Text(*p, type);
  if (bar) bar->trackTime = BarTime(p->*(c->counter), p->*(c->target));
}
