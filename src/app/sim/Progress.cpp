/*
 * Turns the counts given to update() into a redrawn bar or a line per tenth, as the constructor's
 * terminal test decides, with times measured from construction.
 */
#include "app/sim/Progress.hpp"

#include <string>
#include <unistd.h>

namespace app::sim {
namespace {

constexpr int kBarWidth = 40; // characters

std::string clock(double seconds) {
  // Rounds before splitting, so 59.6 seconds reads "1m0s", not "60s".
  const long s = static_cast<long>(seconds + 0.5);
  return s >= 60 ? std::to_string(s / 60) + "m" + std::to_string(s % 60) + "s" : std::to_string(s) + "s";
}

} // namespace

Progress::Progress(std::FILE* out)
    : out_(out), terminal_(isatty(fileno(out)) != 0), start_(std::chrono::steady_clock::now()) {}

void Progress::update(int done, int total, int failed) {
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  // Assumes the remaining runs go at the average pace so far: 10 of 40 done in 20 s leaves 20 * 30
  // / 10 = 60 s.
  const double left = done > 0 ? elapsed * (total - done) / done : 0;
  const std::string failures = failed ? ", " + std::to_string(failed) + " failed" : "";
  if (terminal_) {
    const int filled = total > 0 ? kBarWidth * done / total : kBarWidth;
    // The trailing spaces blank out the end of a slightly longer previous text.
    std::fprintf(out_, "\r[%s%s] %d/%d runs%s, %s elapsed, %s left   ", std::string(filled, '#').c_str(),
                 std::string(kBarWidth - filled, '.').c_str(), done, total, failures.c_str(), clock(elapsed).c_str(),
                 done ? clock(left).c_str() : "?");
    std::fflush(out_);
    return;
  }
  const int tenth = total > 0 ? 10 * done / total : 10;
  // lastTenth_ starts at -1, so the first call prints even at 0%.
  if (tenth == lastTenth_) return;
  lastTenth_ = tenth;
  std::fprintf(out_, "deadrise simulate: %d%% (%d/%d runs%s), %s elapsed\n", tenth * 10, done, total, failures.c_str(),
               clock(elapsed).c_str());
  std::fflush(out_);
}

void Progress::finish() {
  if (terminal_) std::fprintf(out_, "\n");
}

} // namespace app::sim
