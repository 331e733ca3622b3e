/*
 * Stores factories by name; adding a name again replaces its factory.
 */
#include "platform/core/Templates.hpp"

namespace dr {

void Templates::add(std::string name, TemplateFactory factory) { factories_[std::move(name)] = std::move(factory); }

const TemplateFactory* Templates::find(const std::string& name) const {
  auto it = factories_.find(name);
  // Points into the map, so it lasts only until clear().
  return it == factories_.end() ? nullptr : &it->second;
}

} // namespace dr
