#include "platform/widgets/Widget.hpp"

#include "platform/core/World.hpp"
#include "platform/widgets/WidgetSystem.hpp"

namespace dr {

Widget::Widget(std::shared_ptr<const WidgetData> data) { setData(std::move(data)); }

void Widget::setData(std::shared_ptr<const WidgetData> data) {
  state_.setData(std::move(data));
  evaluate();
}

const WidgetPartState* Widget::part(std::string_view name) const {
  const WidgetData* d = data();
  if (!d) return nullptr;
  const int i = d->partIndex(name);
  return i >= 0 && i < static_cast<int>(parts_.size()) ? &parts_[i] : nullptr;
}

void Widget::advance(float deltaTime) {
  state_.update(deltaTime * std::max(0.0f, timeScale));
  evaluate();
}

void Widget::evaluate() { state_.apply(parts_); }

void Widget::onEnable() { world().systemOrAdd<WidgetSystem>().add(*this); }

void Widget::onDisable() {
  if (auto* s = world().system<WidgetSystem>()) s->remove(*this);
}

} // namespace dr
