#pragma once
// InfoBox: a box that fades in from `targetColor` to `color` and straight back, then turns
// itself off. The progress bar turns it on at the start of every day after the first.
//
// Hooks: onEnable (starts from the hidden colour), update (the fade in and out).
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace dr {
class Text;
class Image;
} // namespace dr

class InfoBox : public dr::Component {
public:
  dr::Ref<dr::Text> text;            // preset: the box's text
  dr::Ref<dr::Image> image;          // preset: the box's background
  dr::Color color{1, 1, 1, 1};       // preset: the shown colour
  dr::Color targetColor{1, 1, 1, 0}; // preset: the hidden colour it starts from and returns to
  bool needShow = false;             // fading in
  dr::Color tColor{1, 1, 1, 0};      // the current colour of image and text

protected:
  void onEnable() override;
  void update() override;

private:
  void apply();
};
