#pragma once
// The crash handler: on SIGSEGV, SIGBUS, SIGFPE, SIGILL or SIGABRT it writes a report
// "crash-YYYY-MM-DD-HHMMSS.txt" (UTC) into the data folder with the signal, the version, the seed,
// the scene and a backtrace, then restores the signal's default action and raises it again, so
// the process still ends by that signal (and its exit status says so).
//
// A signal handler may only make async-signal-safe calls, so everything the report needs is kept
// ready as text in fixed buffers: the folder at install(), the seed and scene whenever they
// change. The handler runs on its own stack (a stack overflow still gets a report). A fault inside
// the handler itself ends the process at once with status 128 + signal.
//
// This is process-wide by nature (signal dispositions are), unlike the world's state: the app
// installs it once; the seed and scene it reports are those of the world the app runs.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace dr::crash {

// Installs the handlers; reports go to `folder` (which should exist). Again moves the folder.
void install(const std::filesystem::path& folder, std::string_view version);
// What the next report names as the run's seed and scene (cut to 127 bytes).
void setSeed(uint64_t seed);
void setScene(std::string_view scene);
// Tests the re-entry guard: the handler faults itself before it writes the backtrace.
void faultInsideHandler(bool on);

// "crash-2026-12-24-023312.txt" for that time (seconds since the epoch, UTC).
std::string reportName(int64_t unixSeconds);
// The signal's name, e.g. "SIGSEGV" ("signal" for one not handled here).
const char* signalName(int sig);

} // namespace dr::crash
