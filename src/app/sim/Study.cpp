/*
 * Turns the command line into a checked Study. parseStudy() lets CLI11 collect the numeric and
 * list options as plain strings, then converts and range-checks them one by one. The helpers
 * report a bad value by throwing BadValue, which parseStudy() catches and prints as one line
 * before returning 2. The caller's Study is filled in along the way, so after a returned exit code
 * it may be half set and should not be used.
 */
#include "app/sim/Study.hpp"

#include <CLI/CLI.hpp>

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <thread>

namespace app::sim {
namespace {

// A bad value on the command line: what it is and why, for the one-line message.
struct BadValue {
  std::string message;
};

std::optional<long long> wholeNumber(const std::string& s) {
  // The digit test also refuses signs and spaces; from_chars alone would accept a leading minus.
  // The empty test is needed because the search finds nothing wrong with an empty string.
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  long long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Digits too many for a long long end up here and count as not a number.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// "1,3" or "1..6" or a mix ("1,4..6"): each value within [lo, hi], none twice, in the order given.
std::vector<int> idList(const std::string& text, const std::string& what, int lo, int hi) {
  std::vector<int> out;
  auto bad = [&](const std::string& v) {
    return BadValue{"unknown " + what + " \"" + v + "\" (" + what + "s are " + std::to_string(lo) + " to " +
                    std::to_string(hi) + ", as a list like 1,3 or a range like " + std::to_string(lo) + ".." +
                    std::to_string(hi) + ")"};
  };
  size_t start = 0;
  // The "<=" lets a trailing comma through to one last, empty item: "1," is then refused instead
  // of being read as "1".
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const size_t dots = item.find("..");
    const auto a = wholeNumber(dots == std::string::npos ? item : item.substr(0, dots));
    // "4..6" gives 4 and 6, and a single "4" is the range 4 to 4. "..6" or "4.." leaves one side
    // empty, which wholeNumber refuses.
    const auto b = dots == std::string::npos ? a : wholeNumber(item.substr(dots + 2));
    // With a at least lo, b at most hi and a not above b, every value between is in range too, so
    // the loop stays short and the casts to int are exact.
    if (!a || !b || *a < lo || *b > hi || *a > *b) throw bad(item);
    for (long long v = *a; v <= *b; ++v) {
      if (std::find(out.begin(), out.end(), static_cast<int>(v)) != out.end())
        throw BadValue{what + " " + std::to_string(v) + " is given twice"};
      out.push_back(static_cast<int>(v));
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

void oneOf(const std::string& value, const std::string& what, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (value == n) return;
  std::string list;
  size_t i = 0;
  // i is already raised when it is compared with the size, so " or " goes before the last name:
  // "kite, still or random".
  for (const char* n : names) list += (i++ ? (i == names.size() ? " or " : ", ") : "") + std::string(n);
  throw BadValue{"unknown " + what + " \"" + value + "\" (" + list + ")"};
}

void readableProfile(const std::string& path) {
  namespace fs = std::filesystem;
  // The error_code forms report trouble as a value. The throwing forms would raise
  // filesystem_error, which parseStudy() does not catch.
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) throw BadValue{"unreadable profile \"" + path + "\": no such file or folder"};
  if (fs::is_directory(st)) {
    // Opening the iterator shows whether the folder can be listed; what is in it is not looked at
    // here.
    fs::directory_iterator it(path, ec);
    if (ec) throw BadValue{"unreadable profile \"" + path + "\": " + ec.message()};
    return;
  }
  std::ifstream in(path, std::ios::binary);
  char c;
  // Reads one byte, since a file can open and still fail to read. An empty file stops at its end
  // and passes this test.
  if (!in || (!in.get(c) && !in.eof())) throw BadValue{"unreadable profile \"" + path + "\": cannot be read"};
}

// The cores this process may run on (taskset narrows them), at least 1.
int usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  // Used when the affinity call fails. hardware_concurrency() may return 0 when the count is
  // unknown, hence the floor of 1.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// This text states rules kept elsewhere, such as the modulo in inShard() and the exit code 2, so
// it has to change along with them.
const char* kFooter =
    "Plays complete runs headless with the autopilot, each in a worker process of its own, and prints\n"
    "a table per map and gun: days reached (mean, p10, p50, p90), kills, coins, gems and experience per\n"
    "run, minutes to death, the share of runs that reached each boss day, and the three cards that go\n"
    "with the longest runs (mean days of the runs that took the card, less that of those that did not).\n"
    "\n"
    "Each run gets a private temporary data folder: the player's own profile is never read or written.\n"
    "--profile fresh starts from a new profile; mid and maxed from profiles with levels, perks, powers\n"
    "and gun upgrades bought part way and all the way; a PATH (a data folder or a profile file) is\n"
    "COPIED into each run's folder, so the original is never changed. Locks are ignored: every map,\n"
    "gun and skin can be chosen.\n"
    "\n"
    "Each run's seed comes from --seed and the run's map, gun, skin and number, so the same options\n"
    "give the same figures whatever --jobs or --shard is. --shard K/N plays the runs whose index is\n"
    "K-1 modulo N; --merge combines the --json files of all N shards into the table one run prints.\n"
    "A worker that crashes is reported with its run index and seed; --run-index I plays that run alone\n"
    "in this process and prints its record, to replay it. Bad values exit with code 2.";

} // namespace

// The match is exact, so a folder that is itself called "mid" has to be given as "./mid".
bool isPresetProfile(const std::string& p) { return p == "fresh" || p == "mid" || p == "maxed"; }

std::optional<int> parseStudy(int argc, char** argv, Study& s) {
  CLI::App cli{"Deadrise balance simulator: many runs played by the autopilot", "deadrise simulate"};
  cli.footer(kFooter);
  // Only the --runs default is taken from the Study. The lists, minutes and seed are overwritten
  // from these strings even when the option is not given, so a new default in Study.hpp has to be
  // repeated here and in the option's help text.
  std::string runs = std::to_string(s.runs), maps = "1,2,3", guns = "1..6", skins = "1";
  std::string minutes = "30", jobs, seed = "1", shard, runIndex;
  cli.add_option("--runs", runs, "Runs per map, gun and skin (default 20)")->type_name("N");
  cli.add_option("--maps", maps, "Maps to play, 1..3 (default 1,2,3)")->type_name("LIST");
  cli.add_option("--guns", guns, "Guns to play, 1..6: Pistols, Shotgun, SMG, Sniper, Flamethrower, Launcher")
      ->type_name("LIST");
  cli.add_option("--skins", skins, "Skins to wear, 1..11 (default 1)")->type_name("LIST");
  cli.add_option("--profile", s.profile, "fresh, mid, maxed, or a data folder or profile file (copied, never changed)")
      ->type_name("WHICH");
  cli.add_option("--policy", s.policy, "How the autopilot moves: kite (default), still, random (a random walk)")
      ->type_name("NAME");
  cli.add_option("--cards", s.cards, "Which card it takes: prefer (its order of preference, default), first, random")
      ->type_name("NAME");
  cli.add_option("--max-minutes", minutes, "Game minutes a run may last before it is stopped alive (default 30)")
      ->type_name("M");
  cli.add_option("--jobs", jobs, "Worker processes at once (default: the cores it may use)")->type_name("J");
  cli.add_option("--seed", seed, "The study's seed, 0 to 2^64-1 (default 1)")->type_name("S");
  cli.add_option("--json", s.json, "Write the study (options, every run, the tables) as JSON")->type_name("FILE");
  cli.add_option("--csv", s.csv, "Write the tables as CSV, one row per map, gun and skin")->type_name("FILE");
  cli.add_option("--chart", s.chart, "Draw the days-reached distribution per gun as a PNG")->type_name("FILE.png");
  cli.add_option("--shard", shard, "Play only slice K of N of the runs (1 <= K <= N)")->type_name("K/N");
  // Takes one or more values, so the words that follow are read as files up to the next option.
  cli.add_option("--merge", s.merge, "Combine these --json files of shards instead of playing")
      ->type_name("FILE...")
      ->expected(1, -1);
  cli.add_option("--run-index", runIndex, "Play only run I (0-based, as a crash report names it) here and print it")
      ->type_name("I");
  try {
    // Shifts by one so that "simulate" stands where CLI11 expects the program name, which it
    // skips.
    cli.parse(argc - 1, argv + 1);
    const auto n = wholeNumber(runs);
    if (!n || *n < 1 || *n > 1000000)
      throw BadValue{"--runs needs a whole number of runs, 1 or more (not \"" + runs + "\")"};
    s.runs = static_cast<int>(*n);
    s.maps = idList(maps, "map", 1, 3);
    s.guns = idList(guns, "gun", 1, 6);
    s.skins = idList(skins, "skin", 1, 11);
    oneOf(s.policy, "policy", {"kite", "still", "random"});
    oneOf(s.cards, "card policy", {"prefer", "first", "random"});
    if (!isPresetProfile(s.profile)) readableProfile(s.profile);
    char* end = nullptr;
    s.maxMinutes = std::strtod(minutes.c_str(), &end);
    // strtod stops at the first character it cannot use, so "30x" leaves *end set. Writing the
    // test as !(x > 0) refuses NaN as well, and the upper limit refuses infinity.
    if (minutes.empty() || *end || !(s.maxMinutes > 0) || s.maxMinutes > 24 * 60)
      throw BadValue{"--max-minutes needs game minutes above 0, at most 1440 (not \"" + minutes + "\")"};
    if (!jobs.empty()) {
      const auto j = wholeNumber(jobs);
      if (!j || *j < 1 || *j > 4096) throw BadValue{"--jobs needs a whole number, 1 or more (not \"" + jobs + "\")"};
      s.jobs = static_cast<int>(*j);
    } else {
      s.jobs = usableCores();
    }
    uint64_t sv = 0;
    // Parsed straight into 64 unsigned bits, because wholeNumber() stops at the signed maximum,
    // about half the seed's range.
    const auto [se, sec] = std::from_chars(seed.data(), seed.data() + seed.size(), sv);
    if (seed.empty() || seed.find_first_not_of("0123456789") != std::string::npos || sec != std::errc() ||
        se != seed.data() + seed.size())
      throw BadValue{"--seed needs a whole number from 0 to 18446744073709551615 (not \"" + seed + "\")"};
    s.seed = sv;
    // Without --shard the Study stays at 1/1, and as any index modulo 1 is 0, inShard() then
    // accepts every run.
    if (!shard.empty()) {
      const size_t slash = shard.find('/');
      const auto k = slash == std::string::npos ? std::nullopt : wholeNumber(shard.substr(0, slash));
      const auto nn = slash == std::string::npos ? std::nullopt : wholeNumber(shard.substr(slash + 1));
      // K is at most N and N at most a million, so both fit an int below.
      if (!k || !nn || *k < 1 || *k > *nn || *nn > 1000000)
        throw BadValue{"bad shard \"" + shard + "\" (K/N with 1 <= K <= N, as in 2/4)"};
      s.shardK = static_cast<int>(*k);
      s.shardN = static_cast<int>(*nn);
    }
    if (!runIndex.empty()) {
      const auto i = wholeNumber(runIndex);
      // The defaults give 20 * 3 * 6 * 1 = 360 runs, so indexes 0 to 359. idList() allows no
      // repeats, so the largest study has 1000000 * 3 * 6 * 11 = 198000000 runs and an index still
      // fits an int.
      const long long total = static_cast<long long>(s.runs) * static_cast<long long>(s.maps.size()) *
                              static_cast<long long>(s.guns.size()) * static_cast<long long>(s.skins.size());
      if (!i || *i >= total)
        throw BadValue{"--run-index needs a run of this study, 0 to " + std::to_string(total - 1) + " (not \"" +
                       runIndex + "\")"};
      s.runIndex = static_cast<int>(*i);
    }
    // Only checks that each file opens, so that a wrong path stops the program early; the contents
    // are checked when merge() reads them.
    for (const std::string& f : s.merge)
      if (!std::ifstream(f)) throw BadValue{"cannot read the study \"" + f + "\""};
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help as an exception with exit code 0; exit() prints the help text and
    // returns that code.
    if (e.get_exit_code() == 0) return cli.exit(e);
    std::cerr << "deadrise simulate: " << e.what() << "\n";
    return 2;
  } catch (const BadValue& e) {
    std::cerr << "deadrise simulate: " << e.message << "\n";
    return 2;
  }
  return std::nullopt;
}

} // namespace app::sim
