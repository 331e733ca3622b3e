#include "profile/SaveData.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

using Json = nlohmann::ordered_json;

namespace {

// Reals are written as the shortest decimal that reads back as the same float ("0.1", not
// "0.10000000149011612").
Json realToJson(float v) {
  if (!std::isfinite(v)) return 0.0; // never written by a mended record; JSON has no infinities
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  double d = v;
  if (ec == std::errc()) std::from_chars(buf, end, d);
  return d;
}

template <class T> Json toJson(const T& v) {
  if constexpr (std::is_same_v<T, float>)
    return realToJson(v);
  else
    return v;
}

// Each reader returns false when the JSON value has the wrong type for the field.
bool read(const Json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

bool read(const Json& j, int32_t& out) {
  if (j.is_number_integer()) {
    if (j.is_number_unsigned()) {
      auto u = j.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
      out = static_cast<int32_t>(u);
      return true;
    }
    auto i = j.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(i);
    return true;
  }
  if (j.is_number_float()) { // 1.0 or 1e2 in a hand-written file
    double d = j.get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int32_t>::min() ||
        d > std::numeric_limits<int32_t>::max())
      return false;
    out = static_cast<int32_t>(d);
    return true;
  }
  return false;
}

bool read(const Json& j, float& out) {
  if (!j.is_number()) return false;
  out = static_cast<float>(j.get<double>()); // may overflow to infinity; Mend deals with it
  return true;
}

bool read(const Json& j, Weapon& w) {
  if (!j.is_object()) return false;
  bool ok = true;
  auto field = [&](const char* name, auto& v) {
    if (auto it = j.find(name); it != j.end()) ok = ok && read(*it, v);
  };
  field("unlocked", w.unlocked);
  field("upgrade", w.upgrade);
  field("damage", w.damage);
  field("fireRate", w.fireRate);
  field("range", w.range);
  field("price", w.price);
  return ok;
}

template <class T> bool readArray(const Json& j, std::vector<T>& out) {
  if (!j.is_array()) return false;
  std::vector<T> items(j.size());
  for (size_t i = 0; i < j.size(); ++i)
    if (!read(j[i], items[i])) return false;
  out = std::move(items);
  return true;
}

void mendReal(float& v, float current) {
  if (!std::isfinite(v)) v = current;
}

void mendPositive(float& v, float current) {
  if (!std::isfinite(v) || v <= 0) v = current;
}

} // namespace

std::string SaveData::ToJson() const {
  Json j = Json::object();
  auto put = [&](const char* name, const auto& v) { j[name] = toJson(v); };
  auto& self = const_cast<SaveData&>(*this); // the visitors only read here
  self.visitHead(put);
  Json guns = Json::array();
  for (const Weapon& w : weapons) {
    Json g = Json::object();
    g["unlocked"] = w.unlocked;
    g["upgrade"] = w.upgrade;
    g["damage"] = realToJson(w.damage);
    g["fireRate"] = realToJson(w.fireRate);
    g["range"] = realToJson(w.range);
    g["price"] = w.price;
    guns.push_back(std::move(g));
  }
  j["weapons"] = std::move(guns);
  self.visitChallenges(put);
  j["powers"] = powers;
  return j.dump();
}

bool SaveData::LoadFromJson(const std::string& a_Json) {
  Json j = Json::parse(a_Json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  SaveData next = *this;
  bool ok = true;
  auto take = [&](const char* name, auto& v) {
    if (auto it = j.find(name); it != j.end()) ok = ok && read(*it, v);
  };
  next.visitHead(take);
  if (auto it = j.find("weapons"); it != j.end()) ok = ok && readArray(*it, next.weapons);
  next.visitChallenges(take);
  if (auto it = j.find("powers"); it != j.end()) ok = ok && readArray(*it, next.powers);
  if (!ok) return false;
  *this = std::move(next);
  return true;
}

void SaveData::Mend(const SaveData& current) {
  if (weapons.size() < kWeaponCount)
    weapons = current.weapons;
  else
    weapons.resize(kWeaponCount);
  if (powers.size() < kPowerCount)
    powers = current.powers;
  else
    powers.resize(kPowerCount);

  SaveData& cur = const_cast<SaveData&>(current); // read only
  mendReal(curXP, cur.curXP);
  mendPositive(maxXP, cur.maxXP);
  for (size_t i = 0; i < weapons.size(); ++i) {
    const Weapon fallback = i < cur.weapons.size() ? cur.weapons[i] : Weapon{};
    mendReal(weapons[i].damage, fallback.damage);
    mendReal(weapons[i].fireRate, fallback.fireRate);
    mendReal(weapons[i].range, fallback.range);
  }
  // Challenge counters and targets: walk both records side by side.
  // Counters and targets alternate (counter, target, level per challenge).
  std::vector<float*> mine;
  std::vector<float> theirs;
  visitChallenges([&](const char*, auto& v) {
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) mine.push_back(&v);
  });
  cur.visitChallenges([&](const char*, auto& v) {
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) theirs.push_back(v);
  });
  for (size_t i = 0; i < mine.size(); ++i) {
    if (i % 2 == 0)
      mendReal(*mine[i], theirs[i]);
    else
      mendPositive(*mine[i], theirs[i]);
  }

  if (curGun < 1 || curGun > kWeaponCount) curGun = 1;
  if (curSkin < 1 || curSkin > 11) curSkin = 1;
  if (curQuality < 1 || curQuality > 3) curQuality = 2;
}
