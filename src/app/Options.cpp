/*
 * Declares the command line with CLI11, parses it into an Options and checks the rules that join
 * several options. Limits on a single value are validators attached to the option, and most
 * pairings are written as needs or excludes, so CLI11 reports those itself. Two combinations are
 * tested by hand once all values are in. The footer text documents the input script format for
 * --help.
 */
#include "app/Options.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <limits>

namespace app {
namespace {

// The empty string needs its own test, because find_first_not_of finds nothing in it and would let
// it pass. Signs, spaces, points and "0x10" are all turned away.
bool digitsOnly(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// A whole number in [lo, hi], written in decimal digits only.
CLI::Validator wholeNumber(const std::string& what, uint64_t lo, uint64_t hi) {
  // CLI11 takes an empty result as accepted and any other text as the error message. The lambda
  // copies what, lo and hi because it is called during parsing, long after this function has
  // returned.
  return CLI::Validator(
      [=](std::string& s) -> std::string {
        uint64_t v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The range test alone is not enough: from_chars leaves v at 0 when it fails, and 0 is in
        // range wherever lo is 0. So "-1" is stopped by digitsOnly, and 18446744073709551616, one
        // above the largest uint64_t, by ec.
        if (digitsOnly(s) && ec == std::errc() && end == s.data() + s.size() && v >= lo && v <= hi) return {};
        return what + " (not \"" + s + "\")";
      },
      "", "");
}

// Adjacent literals join into one string, so the "Left Shift" line prints whole although it is
// split here. Nothing ties this text to the script reader or to the options, so a change to either
// has to be made here as well.
const char* kFooter =
    "A headless run steps 60 frames of 1/60 s unless --frames says otherwise, then prints one JSON line\n"
    "(with \"stateHash\", which two runs share only if they played alike). Its virtual screen is\n"
    "--width x --height, so UI layout and --list-ui work as in a window of that size.\n"
    "\n"
    "Input scripts (--input, --record) hold one JSON object per line; frames count from 0:\n"
    "  {\"frame\": 60, \"pointer\": [640, 360]}                      window pixels, top-left origin\n"
    "  {\"frame\": 61, \"button\": \"left\", \"down\": true}             \"left\" or \"right\"\n"
    "  {\"frame\": 90, \"key\": \"Escape\", \"down\": true}              SDL key names (by place): \"Space\", \"A\", "
    "\"Left "
    "Shift\"\n"
    "  {\"frame\": 100, \"touch\": 0, \"at\": [200, 500], \"down\": true}  \"down\": false lifts the finger\n"
    "  {\"frame\": 120, \"press\": \"NAME\"}                           clicks UI element NAME (see --list-ui)\n"
    "  {\"frame\": 130, \"focus\": false}                           the window loses the focus (true: regains it)\n"
    "  {\"frame\": 140, \"pad\": 0, \"connected\": true}              gamepad 0 plugged in (false: pulled out)\n"
    "  {\"frame\": 141, \"pad\": 0, \"button\": \"a\", \"down\": true}    \"a\", \"b\", \"start\", \"dpup\", ...\n"
    "  {\"frame\": 142, \"pad\": 0, \"axis\": \"leftx\", \"value\": 0.8}  -1..1: \"leftx\", \"lefty\" (y down), ...\n"
    "A file with a bad line is refused before the run (exit code 2) with the line's number.\n"
    "\n"
    "Runs with --input, --record or --screenshot step fixed 1/60 s frames. In a window a recorded or\n"
    "replayed session is held to real time (a slow machine plays it in slow motion rather than\n"
    "skipping frames); a screenshot run goes as fast as it draws. So a recording replays exactly,\n"
    "headless or in a window, with the same --seed, --scene, --mobile and window size (the line\n"
    "printed after recording says how) and the same profile: record with a scratch --data-dir and\n"
    "replay with a copy of it as it was before. While --input plays, the window's own mouse,\n"
    "keys and focus are ignored.\n"
    "\n"
    "The balance simulator plays many runs with the autopilot: deadrise simulate --help";

} // namespace

// An empty result means the run goes on with o filled in; a number is the exit code to end with. o
// may be partly filled in that case.
std::optional<int> parse(int argc, char** argv, Options& o) {
  CLI::App cli{"Deadrise: a top-down survival shooter", "deadrise"};
  cli.footer(kFooter);
  cli.set_version_flag("--version", std::string("deadrise ") + DEADRISE_VERSION);
  cli.add_flag("--headless", o.headless, "Run without a window or sound (tests, bots, benchmarks)");
  cli.add_option("--frames", o.frames,
                 "Run this many frames, then exit (headless: 60 unless given; a window runs until closed)")
      ->check(wholeNumber("needs a whole number of frames, 0 or more", 0, std::numeric_limits<int>::max()))
      ->type_name("N");
  // The pointer is kept so that the code after parsing can ask whether the option was given.
  auto* seed = cli.add_option("--seed", o.seed, "Seed of the random source, 0 to 2^64-1 (default: from the clock)")
                   ->check(wholeNumber("needs a whole number from 0 to 18446744073709551615", 0,
                                       std::numeric_limits<uint64_t>::max()))
                   ->type_name("N");
  cli.add_option("--scene", o.scene, "Open this scene instead of the title")->type_name("NAME");
  cli.add_option("--data-dir", o.dataDir, "Folder for the profile and settings")->type_name("DIR");
  cli.add_flag("--mobile", o.mobile, "Phone mode: touch joystick, profile in SaveData.dat");
  auto* fullscreen = cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  auto* windowed = cli.add_flag("--windowed", o.windowed, "Start in a window");
  // CLI11 makes an exclusion mutual, so one call is enough for the pair.
  fullscreen->excludes(windowed);
  // get_option throws for a name it does not know, so this must stay below the line that adds
  // --headless. The options that exclude or need a headless run share this pointer.
  auto* headless = cli.get_option("--headless");
  cli.add_option("--screenshot", o.screenshot, "Save the last frame to this PNG file (60 frames unless --frames)")
      ->type_name("FILE")
      ->excludes(headless);
  // Zero is refused here, unlike for --frames, since this number is a period between pictures.
  auto* every =
      cli.add_option("--screenshot-every", o.screenshotEvery,
                     "Save a numbered PNG every N frames into --screenshot-dir (a contact sheet)")
          ->check(wholeNumber("needs a whole number of frames, 1 or more", 1, std::numeric_limits<int>::max()))
          ->type_name("N")
          ->excludes(headless);
  auto* sheetDir = cli.add_option("--screenshot-dir", o.screenshotDir,
                                  "Folder for --screenshot-every's pictures (made when missing)")
                       ->type_name("DIR")
                       ->excludes(headless);
  // Unlike excludes, needs works in one direction only, hence the two calls: either option without
  // the other is an error.
  every->needs(sheetDir);
  sheetDir->needs(every);
  cli.add_flag("--autopilot", o.autopilot,
               "Play by a simple steering policy through the pointer, as a player would (kites the horde, "
               "picks up drops, walks onto the chest)");
  // Both ends of the range are allowed, so 320 and 7680 are valid widths.
  cli.add_option("--width", o.width, "Window width in pixels (headless: the virtual screen's)")
      ->check(CLI::Range(320, 7680));
  cli.add_option("--height", o.height, "Window height in pixels (headless: the virtual screen's)")
      ->check(CLI::Range(240, 4320));
  cli.add_option("--input", o.input, "Replay the input script FILE by frame (see below)")->type_name("FILE");
  cli.add_option("--record", o.record, "Write this session's input to FILE as an input script")->type_name("FILE");
  cli.add_flag("--list-ui", o.listUi,
               "After the last frame, print one JSON line per pressable UI element (name, text, rect, enabled)");
  cli.add_option("--hash-every", o.hashEvery, "Print the state hash as a JSON line every N frames")
      ->check(wholeNumber("needs a whole number of frames, 1 or more", 1, std::numeric_limits<int>::max()))
      ->type_name("N");
  // The flag is accepted on its own while parsing; the pairing its text asks for is enforced at
  // the end of this function.
  cli.add_flag("--testing-invulnerable", o.testingInvulnerable,
               "Testing only, with --headless and --autopilot: hits never take the player below 1 hit point "
               "(the report says \"invulnerable\": true)");
  cli.add_flag("--sample-days", o.sampleDays,
               "Print a JSON line as each day ends: frame, the most enemies and objects, memory (VmRSS, VmHWM)");
  cli.add_flag("--print-profile", o.printProfile, "Print the stored profile as JSON and exit");
  // The names must match exactly, so "INFO" is refused.
  cli.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error or off")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
  // Hidden (no group): crashes a headless run after its first frame, for the crash handler's tests.
  cli.add_option("--crash-test", o.crashTest)
      ->check(CLI::IsMember({"segv", "abort", "fpe", "nested"}))
      ->group("")
      ->needs(headless);
  try {
    cli.parse(argc, argv);
    // Waits until parsing is done, when both values are known whatever their order. --frames 0 is
    // valid by itself and fails only together with --screenshot. Throwing inside the try sends
    // this error down the same path as CLI11's own.
    if (!o.screenshot.empty() && o.frames == 0)
      throw CLI::ValidationError("--screenshot", "a screenshot needs at least one frame (--frames 1 or more)");
  } catch (const CLI::ParseError& e) {
    // --help and --version arrive here too, as CLI11 signals them by exceptions; exit prints their
    // text and returns 0 for them, and a nonzero code for real errors.
    return cli.exit(e);
  }
  // The value cannot show whether a seed was given, because every 64-bit number is a legal one;
  // the count tells --seed 0 from no --seed.
  o.seedGiven = seed->count() > 0;
  // Never available in a normal run: its figures must not pass for a real player's.
  if (o.testingInvulnerable && !(o.headless && o.autopilot)) {
    // One of the two flags is not enough: with --headless alone the condition is !(true && false),
    // which still refuses the run.
    std::cerr << "--testing-invulnerable: only for headless autopilot runs (add --headless and --autopilot)\n";
    return 2;
  }
  return std::nullopt;
}

} // namespace app
