/*
 * Plays runs in child processes and gathers one record for each. `runWorkers` keeps up to `jobs`
 * workers active, waits on all their pipes with one poll, and lets `drain` collect the text. Once
 * both pipes of a worker have ended it is reaped, and `finish` turns its output and exit status
 * into a record. A run that could not be started or went wrong still gets a record, with the
 * reason in `failure`, stored at its slot whatever the order of finishing.
 */
#include "app/sim/WorkerPool.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <iostream>
#include <sstream>

extern char** environ;

namespace app::sim {
namespace {

constexpr size_t kStderrKept = 2000; // characters of a failed worker's stderr kept for its report

// A descriptor of -1 means that stream has ended; when both are -1 the worker is ready to be
// reaped.
struct Worker {
  size_t slot = 0; // place in specs
  pid_t pid = -1;
  int out = -1, err = -1; // read ends of its stdout and stderr
  std::string stdoutText, stderrText;
};

// Starts one worker: this program with `args` and the run's index, stdout and stderr on pipes.
// No shell: the arguments go to the new process as they are.
bool spawn(const std::vector<std::string>& args, const RunSpec& spec, Worker& w, std::string& error) {
  int outPipe[2], errPipe[2];
  // Close-on-exec keeps these ends out of workers started later. One that inherited a write end
  // would hold the pipe open and delay the end of this worker's stream.
  if (pipe2(outPipe, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    close(outPipe[0]);
    close(outPipe[1]);
    return false;
  }
  std::vector<std::string> argv{"deadrise", "simulate"};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back("--run-index");
  argv.push_back(std::to_string(spec.index));
  std::vector<char*> cargv;
  // The pointers lead into argv's strings, so argv must be complete before this and stay unchanged
  // until the spawn.
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  const int rc = posix_spawn(&w.pid, "/proc/self/exe", &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent gives up its copies of the write ends; with them open, `drain` would never see the
  // end of the stream.
  close(outPipe[1]);
  close(errPipe[1]);
  if (rc != 0) {
    // posix_spawn returns its error code instead of setting errno.
    error = std::strerror(rc);
    close(outPipe[0]);
    close(errPipe[0]);
    return false;
  }
  w.out = outPipe[0];
  w.err = errPipe[0];
  return true;
}

// Reads what is there; false at the end of the stream (the fd is closed then).
bool drain(int& fd, std::string& into, size_t keep) {
  char buf[4096];
  const ssize_t n = read(fd, buf, sizeof buf);
  if (n > 0) {
    into.append(buf, static_cast<size_t>(n));
    // With `keep` at 2000 the text may grow to 4000 characters before it is cut back to its last
    // 2000, which saves an erase on each read. A `keep` of 0 retains everything, as the record on
    // stdout needs.
    if (keep && into.size() > 2 * keep) into.erase(0, into.size() - keep);
    return true;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  close(fd);
  fd = -1;
  return false;
}

// Skips empty lines, so output printed before the record, or a blank line after it, does not
// matter.
std::string lastLine(const std::string& text) {
  std::istringstream in(text);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last;
}

// The worker's record, or a record of its failure (its exit, its last words on stderr).
RunRecord finish(const Worker& w, const RunSpec& spec, int status) {
  std::string why;
  if (WIFSIGNALED(status)) {
    why = "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
  } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    why = "exited with code " + std::to_string(WEXITSTATUS(status));
  } else {
    std::string error;
    if (const auto v = dr::parseJson(lastLine(w.stdoutText), error)) {
      if (auto r = recordFromJson(*v, error)) {
        // A record counts only if index and seed both match the run asked for; otherwise the run
        // is reported as failed.
        if (r->spec.index == spec.index && r->spec.seed == spec.seed) return *r;
        error = "the record is of another run";
      }
    }
    why = "sent no record (" + error + ")";
  }
  RunRecord r;
  r.spec = spec;
  r.failure = why;
  const std::string said = lastLine(w.stderrText);
  if (!said.empty()) r.failure += ": " + said;
  return r;
}

} // namespace

std::vector<RunRecord> runWorkers(const std::vector<std::string>& args, const std::vector<RunSpec>& specs, int jobs,
                                  const std::function<void(const PoolProgress&)>& onProgress) {
  std::vector<RunRecord> records(specs.size());
  std::deque<Worker> active;
  size_t next = 0;
  PoolProgress progress;
  progress.total = static_cast<int>(specs.size());
  // Failed runs count as done too, so that progress reaches the total.
  auto record = [&](size_t slot, RunRecord r) {
    if (!r.played()) {
      ++progress.failed;
      const RunSpec& s = r.spec;
      if (isatty(STDERR_FILENO)) std::cerr << "\n"; // off the progress bar's line
      std::cerr << "deadrise simulate: run " << s.index << " (map " << s.map << ", gun " << s.gun << ", skin " << s.skin
                << ", seed " << s.seed << ") failed: " << r.failure
                << "\n  replay it with the same options and --run-index " << s.index << "\n";
    }
    records[slot] = std::move(r);
    ++progress.done;
    if (onProgress) onProgress(progress);
  };
  if (onProgress) onProgress(progress);
  while (next < specs.size() || !active.empty()) {
    // A worker that cannot be started takes no place among the active ones: its failure is
    // recorded at once and the loop moves on to the next run.
    while (next < specs.size() && static_cast<int>(active.size()) < jobs) {
      Worker w;
      w.slot = next;
      std::string error;
      if (spawn(args, specs[next], w, error)) {
        active.push_back(std::move(w));
      } else {
        RunRecord r;
        r.spec = specs[next];
        r.failure = "could not start a worker: " + error;
        record(next, std::move(r));
      }
      ++next;
    }
    if (active.empty()) continue;
    std::vector<pollfd> fds;
    for (const Worker& w : active) {
      if (w.out >= 0) fds.push_back({w.out, POLLIN, 0});
      if (w.err >= 0) fds.push_back({w.err, POLLIN, 0});
    }
    // Waits without a time limit for whichever pipe has something. After an interrupted wait
    // revents are still 0, so the pass below reads nothing and the loop polls again.
    if (!fds.empty() && poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
    for (const pollfd& p : fds) {
      // A hang-up must be read as well, since that read is what reports the end of the stream and
      // closes the descriptor.
      if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      for (Worker& w : active) {
        if (w.out == p.fd)
          drain(w.out, w.stdoutText, 0);
        else if (w.err == p.fd)
          drain(w.err, w.stderrText, kStderrKept);
      }
    }
    for (auto it = active.begin(); it != active.end();) {
      if (it->out >= 0 || it->err >= 0) {
        ++it;
        continue;
      }
      int status = 0;
      // Reaps the child, trying again when a signal interrupts the wait; `status` is what `finish`
      // judges the run by.
      while (waitpid(it->pid, &status, 0) < 0 && errno == EINTR) {
      }
      record(it->slot, finish(*it, specs[it->slot], status));
      it = active.erase(it);
    }
  }
  return records;
}

} // namespace app::sim
