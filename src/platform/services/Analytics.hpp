#pragma once
// The first analytics service: started once, with its debug overlay hidden.
namespace dr {

class Analytics {
public:
  virtual ~Analytics() = default;
  virtual void setDebugOverlayVisible(bool visible) = 0;
  virtual void initialize() = 0;
};

} // namespace dr
