#pragma once
// Small builders for UI trees in a headless world.
#include "platform/core/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <vector>

namespace dr::test {

inline Canvas& makeCanvas(World& w, const std::string& name, int sortingOrder = 0) {
  SceneObject& o = w.createObject(name);
  o.addComponent<RectTransform>();
  Canvas& c = o.addComponent<Canvas>();
  c.sortingOrder = sortingOrder;
  return c;
}

// A fixed-size element anchored at `anchor` of its parent, its pivot at its centre.
inline SceneObject& makeElement(World& w, SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                                Vec2 size) {
  SceneObject& o = w.createObject(name, &parent);
  RectTransform& rt = o.addComponent<RectTransform>();
  rt.setAnchor(anchor);
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return o;
}

// Records the operations a button calls.
class OpLog : public Component {
public:
  std::vector<std::string> calls;
  void listen(const std::string& tag) {
    for (const char* op : {"Click", "Over", "Out"}) {
      const std::string name = tag + op;
      registerOp(name, [this, name] { calls.push_back(name); });
    }
  }
};

inline PointerTarget& makeButton(SceneObject& o, OpLog& log, const std::string& tag) {
  log.listen(tag);
  PointerTarget& t = o.addComponent<PointerTarget>();
  t.bindClick(log, tag + "Click").bindEnter(log, tag + "Over").bindLeave(log, tag + "Out");
  return t;
}

} // namespace dr::test
