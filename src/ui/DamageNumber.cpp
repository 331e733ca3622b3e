#include "ui/DamageNumber.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/Settings.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/Text.hpp"
#include "ui/SettingsEffects.hpp"
#include "ui/ShowText.hpp"

#include <charconv>
#include <cmath>
#include <vector>

namespace {

// The numbers the current frame has shown so far, up to the budget.
struct FrameNumbers {
  struct Entry {
    dr::Ref<DamageNumber> number;
    float damage = 0;
    bool crit = false;
  };
  long long frame = -1;
  std::vector<Entry> shown;
};
dr::WorldValue<FrameNumbers> tFrame;

bool outranks(bool crit, float damage, const FrameNumbers::Entry& e) {
  return crit != e.crit ? crit : damage > e.damage;
}

} // namespace

bool DamageNumber::Shown(dr::World& world) {
  return !switchedOff.in(world) && SettingsEffects::Of(world).damageNumbers;
}

DamageNumber* DamageNumber::Spawn(dr::World& world, const std::string& templ, const dr::Vec3& at, float damage,
                                  bool crit) {
  FrameNumbers& f = tFrame.in(world);
  if (f.frame != world.time().frameCount) {
    f.frame = world.time().frameCount;
    f.shown.clear();
  }
  // Numbers of this frame removed since (a scene change) free their place.
  std::erase_if(f.shown, [](const FrameNumbers::Entry& e) { return !e.number || e.number->object().pendingRemoval(); });
  if (f.shown.size() < static_cast<size_t>(kNewPerFrame)) {
    dr::SceneObject* o = world.instantiate(templ, at);
    DamageNumber* n = o ? o->getComponent<DamageNumber>() : nullptr;
    if (!n) return nullptr;
    n->Show(damage, crit);
    f.shown.push_back({n, damage, crit});
    return n;
  }
  // Full: the weakest of the frame's numbers, the latest of equals, gives way to a stronger one.
  // Made this frame, it has not faded and has risen one step at most: written again and moved, it
  // shows as a new one.
  FrameNumbers::Entry* weakest = &f.shown.front();
  for (FrameNumbers::Entry& e : f.shown)
    if (!outranks(e.crit, e.damage, *weakest)) weakest = &e;
  if (!outranks(crit, damage, *weakest)) return nullptr;
  DamageNumber* n = weakest->number.get();
  n->transform().setPosition(at);
  n->Show(damage, crit);
  weakest->damage = damage;
  weakest->crit = crit;
  return n;
}

std::string DamageNumber::Format(float damage) {
  char buf[32];
  const bool whole = damage >= 1;
  const auto r = whole ? std::to_chars(buf, buf + sizeof buf, std::lround(damage))
                       : std::to_chars(buf, buf + sizeof buf, damage, std::chars_format::fixed, 1);
  return std::string(buf, r.ptr);
}

void DamageNumber::Show(float damage, bool crit) {
  ShowText* s = showText.get();
  if (!s) return;
  const dr::Color c = crit ? critColor : color;
  if (dr::Text* t = s->text.get()) {
    t->text = Format(damage);
    t->color = c;
    t->fontSize = crit ? critFontSize : fontSize;
  }
  s->targetText = {c.r, c.g, c.b, 0};
  if (const dr::Outline* o = s->outline.get()) {
    const dr::Color oc = o->effectColor;
    s->targetOutline = {oc.r, oc.g, oc.b, 0};
  }
}
