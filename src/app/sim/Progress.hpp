#pragma once
// The study's progress on stderr: a bar redrawn in place when stderr is a terminal, otherwise one
// line each time another tenth of the runs is done (logs and CI stay readable).
#include <chrono>
#include <cstdio>

namespace app::sim {

class Progress {
public:
  explicit Progress(std::FILE* out);
  void update(int done, int total, int failed);
  // Ends the bar's line.
  void finish();

private:
  std::FILE* out_;
  bool terminal_;
  int lastTenth_ = -1;
  std::chrono::steady_clock::time_point start_;
};

} // namespace app::sim
