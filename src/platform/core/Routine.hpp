#pragma once
// Resumable routines as C++20 coroutines. A component starts one with startRoutine(); it runs
// at once up to its first co_await, then the world resumes it during the frame's routine step:
//
//   Routine Blink() { for (;;) { toggle(); co_await waitSeconds(0.5f); } }
//
// waitSeconds counts scaled game time (a time scale of 0 holds the routine); nextFrame() resumes
// on the following frame. A routine ends with its component, or when its object turns inactive.
#include <coroutine>
#include <utility>

namespace dr {

class Routine {
public:
  struct promise_type {
    double wakeTime = 0;     // scaled time at which a waitSeconds ends
    long long wakeFrame = 0; // frame from which a nextFrame ends
    const double* now = nullptr;
    const long long* frame = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }

private:
  void destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wakeTime = *p.now + seconds;
    p.wakeFrame = *p.frame + 1; // even a zero wait yields to the next frame
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wakeTime = *p.now;
    p.wakeFrame = *p.frame + 1;
  }
  void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(float seconds) { return {seconds}; }
inline NextFrame nextFrame() { return {}; }

} // namespace dr
