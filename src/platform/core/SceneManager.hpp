#pragma once
// Scenes registered by name with a builder. load() takes effect at the end of the frame: every
// object not marked persistent is removed, then the builder makes the new scene.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace dr {

class World;

using SceneBuilder = std::function<void(World&)>;

class SceneManager {
public:
  void add(std::string name, SceneBuilder builder);
  bool has(const std::string& name) const { return builders_.count(name) != 0; }
  // Every registered scene name, in alphabetical order.
  std::vector<std::string> names() const;
  // Asks for a load at the end of this frame; an unknown name logs an error and changes nothing.
  bool load(const std::string& name);
  const std::string& activeScene() const { return active_; }
  const std::string& pendingScene() const { return pending_; }
  int loadCount() const { return loads_; }

private:
  friend class World;
  std::map<std::string, SceneBuilder> builders_;
  std::string active_;
  std::string pending_;
  int loads_ = 0;
};

} // namespace dr
