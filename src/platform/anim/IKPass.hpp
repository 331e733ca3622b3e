#pragma once
// A component on an animator's object that places IK goals after the pose is made: the animator
// calls onAnimatorIK on every active, enabled component of its object that implements this, once
// each time it advances.
namespace dr {

class Animator;

class IKPass {
public:
  virtual ~IKPass() = default;
  virtual void onAnimatorIK(Animator& animator) = 0;
};

} // namespace dr
