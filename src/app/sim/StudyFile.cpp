/*
 * Writes a study file and reads it back for merging. studyJson() stores three parts: the options,
 * the run records and the group figures. readStudy() takes back only the first two, since the
 * figures are worked out again from the combined runs. sameStudy() and describe() then let the
 * merge check that files belong together and say how they differ. The option keys are shared by
 * studyObject() and readStudyObject(), which have to change together.
 */
#include "app/sim/StudyFile.hpp"

#include "app/sim/TextFormat.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace app::sim {
namespace {

using dr::JsonValue;

JsonValue ids(const std::vector<int>& v) {
  JsonValue a = JsonValue::array();
  for (const int x : v) a.push(JsonValue::of(static_cast<uint64_t>(x)));
  return a;
}

// Holds the options that settle which runs are played and how. The job count, output paths, merge
// list and run index belong to one invocation and are left out.
JsonValue studyObject(const Study& s) {
  JsonValue o = JsonValue::object();
  o.set("runs", JsonValue::of(static_cast<uint64_t>(s.runs)));
  o.set("maps", ids(s.maps));
  o.set("guns", ids(s.guns));
  o.set("skins", ids(s.skins));
  o.set("profile", JsonValue::of(s.profile));
  o.set("policy", JsonValue::of(s.policy));
  o.set("cards", JsonValue::of(s.cards));
  o.set("maxMinutes", JsonValue::of(s.maxMinutes));
  o.set("seed", JsonValue::of(s.seed));
  // Kept as one text such as "2/4", which readStudyObject() splits again.
  o.set("shard", JsonValue::of(std::to_string(s.shardK) + "/" + std::to_string(s.shardN)));
  return o;
}

JsonValue groupObject(const GroupStats& g, const std::vector<int>& bossDays) {
  JsonValue o = JsonValue::object();
  o.set("map", JsonValue::of(static_cast<uint64_t>(g.map)));
  o.set("gun", JsonValue::of(static_cast<uint64_t>(g.gun)));
  o.set("skin", JsonValue::of(static_cast<uint64_t>(g.skin)));
  o.set("runs", JsonValue::of(static_cast<uint64_t>(g.runs)));
  o.set("failed", JsonValue::of(static_cast<uint64_t>(g.failed)));
  // This mean and the four per-run means below are NaN when every run of the group failed.
  o.set("daysMean", JsonValue::of(g.daysMean));
  o.set("daysP10", JsonValue::of(static_cast<uint64_t>(g.daysP10)));
  o.set("daysP50", JsonValue::of(static_cast<uint64_t>(g.daysP50)));
  o.set("daysP90", JsonValue::of(static_cast<uint64_t>(g.daysP90)));
  o.set("kills", JsonValue::of(g.kills));
  o.set("coins", JsonValue::of(g.coins));
  o.set("gems", JsonValue::of(g.gems));
  o.set("xp", JsonValue::of(g.xp));
  o.set("minutesToDeath", JsonValue::of(g.minutesToDeath)); // null when no run died
  o.set("aliveAtEnd", JsonValue::of(static_cast<uint64_t>(g.aliveAtEnd)));
  JsonValue boss = JsonValue::object();
  // summarise() adds one share per boss day to each group, so the same index fits both lists. The
  // keys read "day5", "day10" and so on.
  for (size_t i = 0; i < bossDays.size(); ++i)
    boss.set("day" + std::to_string(bossDays[i]), JsonValue::of(g.bossShare[i]));
  o.set("bossReached", std::move(boss));
  JsonValue cards = JsonValue::array();
  for (const CardEffect& c : g.topCards) {
    JsonValue e = JsonValue::object();
    e.set("card", JsonValue::of(static_cast<uint64_t>(c.card)));
    e.set("name", JsonValue::of(std::string(cardName(c.card))));
    e.set("runsWith", JsonValue::of(static_cast<uint64_t>(c.runsWith)));
    e.set("daysWith", JsonValue::of(c.withDays));
    e.set("daysWithout", JsonValue::of(c.withoutDays));
    cards.push(std::move(e));
  }
  o.set("topCards", std::move(cards));
  return o;
}

bool readIds(const JsonValue* v, std::vector<int>& out) {
  if (!v || v->kind != JsonValue::Kind::Array) return false;
  // A new Study already holds default ids, so without this the file's ids would be added after
  // them.
  out.clear();
  for (const JsonValue& e : v->items) {
    // A false return can leave the list partly filled; readStudy() then drops the whole study.
    if (!e.natural) return false;
    out.push_back(static_cast<int>(*e.natural));
  }
  return true;
}

bool readStudyObject(const JsonValue* o, Study& s) {
  if (!o) return false;
  const JsonValue *runs = o->find("runs"), *profile = o->find("profile"), *policy = o->find("policy"),
                  *cards = o->find("cards"), *minutes = o->find("maxMinutes"), *seed = o->find("seed"),
                  *shard = o->find("shard");
  // A missing option fails the read instead of falling back to the Study's default, which could
  // make two different studies look alike.
  if (!runs || !runs->natural || !profile || !policy || !cards || !minutes || !seed || !seed->natural || !shard)
    return false;
  if (!readIds(o->find("maps"), s.maps) || !readIds(o->find("guns"), s.guns) || !readIds(o->find("skins"), s.skins))
    return false;
  s.runs = static_cast<int>(*runs->natural);
  s.profile = profile->text;
  s.policy = policy->text;
  s.cards = cards->text;
  s.maxMinutes = minutes->number;
  s.seed = *seed->natural;
  // sscanf returns the number of values it converted, so 2 means that both K and N were found.
  return std::sscanf(shard->text.c_str(), "%d/%d", &s.shardK, &s.shardN) == 2;
}

} // namespace

std::string studyJson(const StudyData& data, const StudyStats& stats) {
  JsonValue root = JsonValue::object();
  root.set("study", studyObject(data.study));
  JsonValue runs = JsonValue::array();
  // Failed runs are stored too, so a merged study still counts them and the merge exits with 1.
  for (const RunRecord& r : data.runs) runs.push(toJson(r));
  root.set("runs", std::move(runs));
  JsonValue groups = JsonValue::array();
  for (const GroupStats& g : stats.groups) groups.push(groupObject(g, stats.bossDays));
  root.set("groups", std::move(groups));
  return dr::writeJson(root, 1) + "\n";
}

std::optional<StudyData> readStudy(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the study \"" + path + "\"";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // Receives the inner reason, from the parser or from recordFromJson(), which is then put after
  // the path in the caller's error.
  std::string why;
  const auto root = dr::parseJson(ss.str(), why);
  if (!root) {
    error = "\"" + path + "\" is not JSON: " + why;
    return std::nullopt;
  }
  StudyData data;
  if (!readStudyObject(root->find("study"), data.study)) {
    error = "\"" + path + "\" has no valid \"study\" (is it a file that --json wrote?)";
    return std::nullopt;
  }
  const JsonValue* runs = root->find("runs");
  if (!runs || runs->kind != JsonValue::Kind::Array) {
    error = "\"" + path + "\" has no \"runs\"";
    return std::nullopt;
  }
  for (size_t i = 0; i < runs->items.size(); ++i) {
    auto r = recordFromJson(runs->items[i], why);
    if (!r) {
      // i is the place in this file's array, which in a shard differs from the run's index in the
      // study: the second entry of shard 2/4 is study run 5.
      error = "\"" + path + "\", run " + std::to_string(i) + ": " + why;
      return std::nullopt;
    }
    data.runs.push_back(std::move(*r));
  }
  return data;
}

std::string describe(const Study& s) {
  std::ostringstream o;
  // "runs each" means per map, gun and skin. The maps, guns and skins themselves are not part of
  // the text.
  o << s.runs << " runs each, profile " << s.profile << ", policy " << s.policy << ", cards " << s.cards << ", at most "
    << fixed(s.maxMinutes, 1) << " game minutes, seed " << s.seed;
  return o.str();
}

// The shard is not compared, because that is where the files of one study differ. The lists must
// match in order too: maps 1,2 and 2,1 give the same index to different runs, which would mix up
// the merge.
bool sameStudy(const Study& a, const Study& b) {
  return a.runs == b.runs && a.maps == b.maps && a.guns == b.guns && a.skins == b.skins && a.profile == b.profile &&
         a.policy == b.policy && a.cards == b.cards && a.maxMinutes == b.maxMinutes && a.seed == b.seed;
}

} // namespace app::sim
