/*
 * Builds the basic pieces of a screen as scene objects. element makes an object and positions its
 * rect through applyPlace; panel, label and icon start from it and add what is drawn, taken from a
 * style row or, for one icon overload, from the arguments. bar stacks two panels, the second a
 * child of the first. The factories return references into the new objects, so a caller can adjust
 * them afterwards, as bar does with its images.
 */
#include "scenes/kit/Elements.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/RectTransform.hpp"

namespace scenes::kit {

using namespace dr;

// A stretched place ignores p.anchor, because the two anchors are then opposite corners of the
// parent.
void applyPlace(RectTransform& rt, const Place& p) {
  if (p.stretched) {
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
  } else {
    rt.setAnchor(p.anchor);
  }
  rt.pivot = p.pivot;
  rt.anchoredPosition = p.pos;
  rt.sizeDelta = p.size;
}

SceneObject& canvas(World& w, std::string name, int sortingOrder, SceneObject* parent) {
  SceneObject& o = w.createObject(std::move(name), parent);
  o.addComponent<RectTransform>().stretch();
  auto& c = o.addComponent<Canvas>();
  c.sortingOrder = sortingOrder;
  c.referenceResolution = {1920, 1080};
  return o;
}

SceneObject& element(World& w, SceneObject& parent, std::string name, const Place& place) {
  SceneObject& o = w.createObject(std::move(name), &parent);
  applyPlace(o.addComponent<RectTransform>(), place);
  return o;
}

Image& panel(World& w, SceneObject& parent, std::string name, const Place& place, Look look) {
  const StyleRow& s = style(look);
  auto& img = element(w, parent, std::move(name), place).addComponent<Image>();
  img.sprite = s.sprite;
  img.type = ImageType::Sliced;
  img.color = s.fill;
  return img;
}

Text& addLabel(SceneObject& o, Look look, std::string text, TextAnchor align) {
  const StyleRow& s = style(look);
  auto& t = o.addComponent<Text>();
  t.text = std::move(text);
  t.fontSize = s.fontSize;
  t.fontStyle = s.bold ? FontStyle::Bold : FontStyle::Normal;
  t.color = s.ink;
  t.alignment = align;
  t.horizontalOverflow = HorizontalOverflow::Overflow;
  // Outline alpha 0 in the row means the object gets no Outline component at all.
  if (s.outline.a > 0) {
    auto& ol = o.addComponent<Outline>();
    ol.effectColor = s.outline;
    ol.effectDistance = {kOutlineDistance, -kOutlineDistance};
  }
  return t;
}

Text& label(World& w, SceneObject& parent, std::string name, const Place& place, Look look, std::string text,
            TextAnchor align) {
  return addLabel(element(w, parent, std::move(name), place), look, std::move(text), align);
}

Image& icon(World& w, SceneObject& parent, std::string name, const Place& place, const char* sprite, Color tint) {
  auto& img = element(w, parent, std::move(name), place).addComponent<Image>();
  img.sprite = sprite;
  img.color = tint;
  img.preserveAspect = true;
  img.raycastTarget = false;
  return img;
}

Image& icon(World& w, SceneObject& parent, std::string name, const Place& place, Look look) {
  return icon(w, parent, std::move(name), place, style(look).sprite, style(look).fill);
}

Bar bar(World& w, SceneObject& parent, std::string name, const Place& place, Look back, Look fill) {
  Image& backImage = panel(w, parent, std::move(name), place, back);
  // panel leaves its image catching the pointer, so both images of the bar are switched off to let
  // presses through.
  backImage.raycastTarget = false;
  SceneObject& root = backImage.object();
  // The parameter fill hides the function of that name, hence kit::fill. BarBack has space 11, so
  // a back of 620 x 54 holds a fill of 598 x 32.
  Image& fillImage = panel(w, root, "Fill", kit::fill(style(back).space), fill);
  // Replaces the Sliced type set by panel, so that fillAmount decides how much of the picture
  // shows.
  fillImage.type = ImageType::Filled;
  fillImage.fillMethod = FillMethod::Horizontal;
  fillImage.fillAmount = 0;
  fillImage.raycastTarget = false;
  return {root, fillImage};
}

} // namespace scenes::kit
