#pragma once
// Object templates: named factories that build a fresh object tree. Cloning a template calls the
// factory inside a construction scope, places the root and only then runs the creation hooks.
#include "platform/core/Math.hpp"

#include <functional>
#include <string>
#include <unordered_map>

namespace dr {

class SceneObject;
class World;

using TemplateFactory = std::function<SceneObject&(World&)>;

class Templates {
public:
  void add(std::string name, TemplateFactory factory);
  bool has(const std::string& name) const { return factories_.count(name) != 0; }
  const TemplateFactory* find(const std::string& name) const;
  void clear() { factories_.clear(); }

private:
  std::unordered_map<std::string, TemplateFactory> factories_;
};

} // namespace dr
