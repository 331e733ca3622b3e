#include "platform/core/QuitSignal.hpp"

#include <atomic>
#include <csignal>

namespace dr::quitSignal {
namespace {

// Written by the handler, read by the frame loop: a lock-free atomic is safe in both places.
std::atomic<bool> flag{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void onQuitSignal(int) { flag.store(true, std::memory_order_relaxed); }

} // namespace

void install() {
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool requested() { return flag.load(std::memory_order_relaxed); }

void reset() { flag.store(false, std::memory_order_relaxed); }

} // namespace dr::quitSignal
