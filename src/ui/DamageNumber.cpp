#include "ui/DamageNumber.hpp"

#include "platform/storage/Settings.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/Text.hpp"
#include "ui/SettingsEffects.hpp"
#include "ui/ShowText.hpp"

#include <charconv>
#include <cmath>

bool DamageNumber::Shown(dr::World& world) {
  return !switchedOff.in(world) && SettingsEffects::Of(world).damageNumbers;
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
