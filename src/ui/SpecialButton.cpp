#include "ui/SpecialButton.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "player/Player.hpp"
#include "profile/Main.hpp"
#include "ui/Special.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.2831853f;

} // namespace

void SpecialButton::start() {
  const Main* P = Main::instance.get();
  if (!P || !P->isMobile) {
    object().setActive(false);
    return;
  }
  if (P->curGun >= 1 && P->curGun <= 6) {
    const size_t g = static_cast<size_t>(P->curGun - 1);
    litColor = gunColors[g];
    if (dr::Image* i = icon.get(); i && !gunIcons[g].empty()) i->sprite = gunIcons[g];
  }
}

void SpecialButton::update() {
  const Player* p = player.get();
  if (!p) return;
  const bool running = p->special;
  const bool ready = p->specialCharged() && !running;
  lit_ = ready || running;
  if (dr::PointerTarget* t = target.get()) t->interactable = ready && p->alive && !p->isPaused();

  // The ready look breathes between the lit colour and a brighter one; running holds it steady.
  const float wave = ready ? 0.5f + 0.5f * std::sin(kTwoPi * pulseRate * static_cast<float>(world().time().time)) : 0;
  const dr::Color bright = dr::lerp(litColor, dr::Color{1, 1, 1, 1}, 0.35f * wave);
  if (dr::Image* f = face.get()) f->color = lit_ ? bright : offColor;
  // Lit, the icon turns dark on the bright face and the ring white around it.
  if (dr::Image* i = icon.get())
    i->color = lit_ ? dr::Color{0.08f, 0.1f, 0.12f, 1} : dr::Color{0.75f, 0.77f, 0.8f, 0.6f};
  if (dr::Image* r = ring.get()) {
    const Special* g = gauge.get();
    const float shown = running ? (g ? g->amountLeft() : 0) : std::min(p->specialCharge(), Special::kFullCharge);
    r->fillAmount = std::clamp(shown / Special::kFullCharge, 0.0f, 1.0f);
    r->color = lit_ ? dr::Color{1, 1, 1, 1} : withAlpha(litColor, 0.9f);
  }
  // A ready button swells a little with each pulse, so it reads at a glance.
  transform().localScale = dr::Vec3(1 + 0.06f * wave, 1 + 0.06f * wave, 1);
}
