/*
 * Keeps one builder per name and notes which scene is wanted; load() builds nothing itself, and a
 * later call replaces a name still pending.
 */
#include "platform/core/SceneManager.hpp"

#include "platform/core/Log.hpp"

namespace dr {

// Adding a name again replaces its earlier builder.
void SceneManager::add(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

std::vector<std::string> SceneManager::names() const {
  std::vector<std::string> out;
  for (const auto& [name, builder] : builders_) out.push_back(name);
  return out;
}

bool SceneManager::load(const std::string& name) {
  if (!has(name)) {
    log::error("Cannot load scene \"{}\": no scene of that name is registered", name);
    return false;
  }
  pending_ = name;
  return true;
}

} // namespace dr
