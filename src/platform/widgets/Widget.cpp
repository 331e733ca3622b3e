/*
 * Turns the state of the tracks into posed parts and lays the chosen part colours over them.
 * Advancing moves the tracks first, then compares what they would pose from with what the last
 * pose used, and poses again only on a difference. A changed part colour is invisible to that
 * comparison, so the colour setters pose at once themselves.
 */
#include "platform/widgets/Widget.hpp"

#include "platform/core/Prefetch.hpp"
#include "platform/core/World.hpp"
#include "platform/widgets/WidgetSystem.hpp"

namespace dr {

Widget::Widget(std::shared_ptr<const WidgetData> data) { setData(std::move(data)); }

void Widget::setData(std::shared_ptr<const WidgetData> data) {
  partColors_.clear(); // indices of the old data
  state_.setData(std::move(data));
  evaluate();
}

const WidgetPartState* Widget::part(std::string_view name) const {
  const WidgetData* d = data();
  if (!d) return nullptr;
  const int i = d->partIndex(name);
  return i >= 0 && i < static_cast<int>(parts_.size()) ? &parts_[i] : nullptr;
}

void Widget::prefetchTracks() const {
  prefetch(&posedInputs_);
  prefetch(posedInputs_.data());
  prefetch(inputs_.data());
  state_.prefetchTracks();
}

void Widget::advance(float deltaTime) {
  state_.update(deltaTime * std::max(0.0f, timeScale));
  // The data pointer is compared too: data set through state() bypasses setData(), and with no
  // tracks before or after, the inputs alone would be equal.
  if (posed_ && state_.sharedData() == posedData_) {
    state_.poseInputs(inputs_);
    if (inputs_ == posedInputs_) return; // the same pose as the parts hold
  }
  evaluate();
}

void Widget::setPartColor(std::string_view name, Color rgb) {
  const WidgetData* d = data();
  const int i = d ? d->partIndex(name) : -1;
  if (i < 0) return;
  // Drops an earlier colour first, so a part has at most one entry.
  clearPartColor(name);
  partColors_.emplace_back(i, rgb);
  evaluate();
}

void Widget::clearPartColor(std::string_view name) {
  const WidgetData* d = data();
  const int i = d ? d->partIndex(name) : -1;
  if (std::erase_if(partColors_, [i](const auto& p) { return p.first == i; }) > 0) evaluate();
}

void Widget::evaluate() {
  state_.apply(parts_);
  posedData_ = state_.sharedData();
  state_.poseInputs(posedInputs_);
  posed_ = true;
  for (const auto& [i, c] : partColors_) {
    if (i >= static_cast<int>(parts_.size())) continue;
    Color& posed = parts_[static_cast<size_t>(i)].color;
    posed = {c.r, c.g, c.b, posed.a};
  }
}

void Widget::onEnable() { world().systemOrAdd<WidgetSystem>().add(*this); }

void Widget::onDisable() {
  if (auto* s = world().system<WidgetSystem>()) s->remove(*this);
}

} // namespace dr
