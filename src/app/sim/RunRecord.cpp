/*
 * Converts a run record to a JSON object and back. The two directions mirror each other: identity
 * first, then either a failure text that ends the record or the run's figures. The reader checks
 * each field before using it and gives up at the first bad one, with the reason in the caller's
 * error string. A key added on one side has to be added on the other.
 */
#include "app/sim/RunRecord.hpp"

namespace app::sim {
namespace {

using dr::JsonValue;

// A negative value becomes 0, because the cast to unsigned would turn it into a huge number.
JsonValue whole(long long v) { return JsonValue::of(static_cast<uint64_t>(v < 0 ? 0 : v)); }

bool readWhole(const JsonValue& o, const char* key, int& out, std::string& error) {
  const JsonValue* v = o.find(key);
  // The bound is the largest 32-bit int, so the cast below cannot overflow.
  if (!v || !v->natural || *v->natural > 0x7fffffffu) {
    error = std::string("\"") + key + "\" must be a whole number";
    return false;
  }
  out = static_cast<int>(*v->natural);
  return true;
}

bool readReal(const JsonValue& o, const char* key, double& out, std::string& error) {
  const JsonValue* v = o.find(key);
  if (!v || v->kind != JsonValue::Kind::Number) {
    error = std::string("\"") + key + "\" must be a number";
    return false;
  }
  out = v->number;
  return true;
}

} // namespace

JsonValue toJson(const RunRecord& r) {
  JsonValue o = JsonValue::object();
  o.set("index", whole(r.spec.index));
  o.set("map", whole(r.spec.map));
  o.set("gun", whole(r.spec.gun));
  o.set("skin", whole(r.spec.skin));
  o.set("number", whole(r.spec.number));
  // The seed skips whole(), whose signed parameter cannot hold the upper half of the 64-bit range.
  o.set("seed", JsonValue::of(r.spec.seed));
  // The reader takes the presence of "failure" as the end of the record, so the key is written
  // only for runs that did not play.
  if (!r.played()) {
    o.set("failure", JsonValue::of(r.failure));
    return o;
  }
  o.set("days", whole(r.days));
  o.set("kills", whole(r.kills));
  o.set("coins", whole(r.coins));
  o.set("gems", whole(r.gems));
  o.set("xp", JsonValue::of(r.xp));
  o.set("minutes", JsonValue::of(r.minutes));
  o.set("died", JsonValue::of(r.died));
  JsonValue cards = JsonValue::array();
  for (const int c : r.cards) cards.push(whole(c));
  o.set("cards", std::move(cards));
  return o;
}

std::optional<RunRecord> recordFromJson(const JsonValue& o, std::string& error) {
  RunRecord r;
  if (o.kind != JsonValue::Kind::Object) {
    error = "a run record must be an object";
    return std::nullopt;
  }
  if (!readWhole(o, "index", r.spec.index, error) || !readWhole(o, "map", r.spec.map, error) ||
      !readWhole(o, "gun", r.spec.gun, error) || !readWhole(o, "skin", r.spec.skin, error) ||
      !readWhole(o, "number", r.spec.number, error))
    return std::nullopt;
  const JsonValue* seed = o.find("seed");
  if (!seed || !seed->natural) {
    error = "\"seed\" must be a whole number";
    return std::nullopt;
  }
  r.spec.seed = *seed->natural;
  if (const JsonValue* f = o.find("failure")) {
    // played() tests for an empty failure, so an empty text needs a placeholder or the run would
    // count as played with zero figures.
    r.failure = f->text.empty() ? "failed" : f->text;
    return r;
  }
  if (!readWhole(o, "days", r.days, error) || !readWhole(o, "kills", r.kills, error) ||
      !readWhole(o, "coins", r.coins, error) || !readWhole(o, "gems", r.gems, error) ||
      !readReal(o, "xp", r.xp, error) || !readReal(o, "minutes", r.minutes, error))
    return std::nullopt;
  const JsonValue* died = o.find("died");
  const JsonValue* cards = o.find("cards");
  if (!died || died->kind != JsonValue::Kind::Bool || !cards || cards->kind != JsonValue::Kind::Array) {
    error = "\"died\" and \"cards\" are missing";
    return std::nullopt;
  }
  r.died = died->boolean;
  for (const JsonValue& c : cards->items) {
    if (!c.natural) {
      error = "\"cards\" must hold card ids";
      return std::nullopt;
    }
    r.cards.push_back(static_cast<int>(*c.natural));
  }
  return r;
}

} // namespace app::sim
