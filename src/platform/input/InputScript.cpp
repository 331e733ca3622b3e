/*
 * Reads and writes input scripts, one JSON object per line, as lists of InputEvent. For reading,
 * parse splits the text and gives each object to event, which picks the kind by the field present
 * and passes gamepad lines to padEvent. The helpers throw a Fault when a field is wrong; parse
 * catches it, adds the line number and rejects the whole script. For writing, save puts out one
 * line() per event, using the field names the reader expects.
 */
#include "platform/input/InputScript.hpp"

#include "platform/input/KeyNames.hpp"
#include "platform/input/Pad.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace dr {
namespace {

using Json = nlohmann::ordered_json;

// The fault of one line; the parser stops at the first.
struct Fault {
  // Says nothing of where the fault is; parse adds the line number.
  std::string message;
};

// "pad" is absent because event checks for it first. A kind added here also needs its own branch
// in event, whose final else treats whatever is left as a press.
const char* kKinds[] = {"pointer", "button", "key", "touch", "press", "focus"};

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

glm::dvec2 point(const Json& v, const char* field) {
  // The size is checked before the elements are read, so a short array gives a Fault rather than a
  // bad index.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    throw Fault{inQuotes(field) + " must be [x, y], two numbers in window pixels"};
  return {v[0].get<double>(), v[1].get<double>()};
}

bool flag(const Json& obj, const char* field) {
  const auto it = obj.find(field);
  if (it == obj.end()) throw Fault{inQuotes(field) + " is missing (true or false)"};
  if (!it->is_boolean()) throw Fault{inQuotes(field) + " must be true or false"};
  return it->get<bool>();
}

// A whole number from 0 to 2^62 (frames and finger ids).
long long count(const Json& v, const char* message) {
  // The JSON library marks a number unsigned only when it is written as a non-negative integer, so
  // -1 and 3.0 are both refused. The upper bound keeps the cast within long long.
  if (!v.is_number_unsigned() || v.get<unsigned long long>() > (1ull << 62)) throw Fault{message};
  return static_cast<long long>(v.get<unsigned long long>());
}

std::string text(const Json& v, const char* field) {
  if (!v.is_string() || v.get<std::string>().empty()) throw Fault{inQuotes(field) + " must be a non-empty string"};
  return v.get<std::string>();
}

std::string names(const auto& table) {
  std::string out;
  for (std::string_view n : table) out += (out.empty() ? "" : ", ") + inQuotes(n);
  return out;
}

// A gamepad line: {"pad": N} with "connected", "button" and "down", or "axis" and "value".
InputEvent padEvent(const Json& obj, InputEvent e) {
  e.pad = count(obj.at("pad"), "\"pad\" must be a gamepad number, a whole number 0 or more");
  std::vector<std::string> allowed{"frame", "pad"};
  // Counts how many of the three forms are present: a line with both "button" and "axis" gives 2
  // and is refused, as is one with none.
  const int parts = static_cast<int>(obj.contains("connected")) + static_cast<int>(obj.contains("button")) +
                    static_cast<int>(obj.contains("axis"));
  if (parts != 1) throw Fault{"a pad line holds one of \"connected\", \"button\" or \"axis\""};
  if (obj.contains("connected")) {
    e.kind = InputEventKind::Pad;
    e.down = flag(obj, "connected");
    allowed.push_back("connected");
  } else if (obj.contains("button")) {
    e.kind = InputEventKind::PadButton;
    e.name = text(obj.at("button"), "button");
    if (!padButtonNamed(e.name))
      throw Fault{"unknown pad button " + inQuotes(e.name) + " (one of " + names(kPadButtonNames) + ")"};
    e.down = flag(obj, "down");
    allowed.insert(allowed.end(), {"button", "down"});
  } else {
    e.kind = InputEventKind::PadAxis;
    e.name = text(obj.at("axis"), "axis");
    if (!padAxisNamed(e.name))
      throw Fault{"unknown pad axis " + inQuotes(e.name) + " (one of " + names(kPadAxisNames) + ")"};
    const auto v = obj.find("value");
    if (v == obj.end() || !v->is_number() || v->get<double>() < -1 || v->get<double>() > 1)
      throw Fault{"\"value\" must be a number from -1 to 1"};
    e.value = v->get<double>();
    allowed.insert(allowed.end(), {"axis", "value"});
  }
  // Refuses fields that do not belong to the chosen form, so a misspelt name or a "value" on a
  // button line is reported instead of ignored.
  for (const auto& [field, value] : obj.items())
    if (std::find(allowed.begin(), allowed.end(), field) == allowed.end())
      throw Fault{"unknown field " + inQuotes(field) + " for a pad event"};
  return e;
}

InputEvent event(const Json& obj) {
  if (!obj.is_object()) throw Fault{"each line must be one JSON object"};
  InputEvent e;
  const auto frame = obj.find("frame");
  if (frame == obj.end()) throw Fault{"\"frame\" is missing"};
  e.frame = count(*frame, "\"frame\" must be a whole number, 0 or more");
  // Has to come before the search through kKinds: a pad line may hold "button", which would
  // otherwise be read as a mouse button.
  if (obj.contains("pad")) return padEvent(obj, e);
  const char* kind = nullptr;
  // Keeps going after the first match, so that a line with two kinds is caught.
  for (const char* k : kKinds)
    if (obj.contains(k)) {
      if (kind) throw Fault{"one line holds one event: both " + inQuotes(kind) + " and " + inQuotes(k)};
      kind = k;
    }
  if (!kind)
    throw Fault{
        "no event: expected one of \"pointer\", \"button\", \"key\", \"touch\", \"press\", \"focus\" or \"pad\""};
  const std::string k = kind;
  std::vector<std::string> allowed{"frame", k};
  const Json& v = obj.at(k);
  if (k == "pointer") {
    e.kind = InputEventKind::Pointer;
    e.at = point(v, "pointer");
  } else if (k == "button") {
    e.kind = InputEventKind::Button;
    if (!v.is_string()) throw Fault{"\"button\" must be \"left\" or \"right\""};
    const std::string b = v.get<std::string>();
    if (b == "left")
      e.button = MouseButton::Left;
    else if (b == "right")
      e.button = MouseButton::Right;
    else
      throw Fault{"unknown button " + inQuotes(b) + " (\"left\" or \"right\")"};
    e.down = flag(obj, "down");
    allowed.push_back("down");
  } else if (k == "key") {
    e.kind = InputEventKind::Key;
    e.name = text(v, "key");
    if (!KeyNames::isKey(e.name))
      throw Fault{"unknown key " + inQuotes(e.name) + " (SDL's key names: \"Escape\", \"A\")"};
    e.down = flag(obj, "down");
    allowed.push_back("down");
  } else if (k == "touch") {
    e.kind = InputEventKind::Touch;
    e.touch = count(v, "\"touch\" must be a finger id, a whole number 0 or more");
    if (obj.contains("down")) e.down = flag(obj, "down");
    if (obj.contains("at")) e.at = point(obj.at("at"), "at");
    // A missing `down` means a move, so it needs a position just as a touch going down does. Only
    // a lift, with "down" false, may leave "at" out.
    if (!e.at && e.down.value_or(true))
      throw Fault{e.down ? "a touch going down needs \"at\"" : "a touch without \"down\" moves and needs \"at\""};
    allowed.insert(allowed.end(), {"down", "at"});
  } else if (k == "focus") {
    e.kind = InputEventKind::Focus;
    e.down = flag(obj, "focus");
  } else {
    e.kind = InputEventKind::Press;
    e.name = text(v, "press");
  }
  for (const auto& [field, value] : obj.items())
    if (std::find(allowed.begin(), allowed.end(), field) == allowed.end())
      throw Fault{"unknown field " + inQuotes(field) + " for a " + k + " event"};
  return e;
}

// Whole numbers are written without a fraction, the way people write pixels.
Json number(double v) {
  // 12.0 is written as 12, while 12.5 stays as it is. The size limit keeps the cast in range and
  // lies below 2^53, up to which a double holds every whole number exactly.
  if (std::nearbyint(v) == v && std::fabs(v) < 9.0e15) return static_cast<long long>(v);
  return v;
}

Json pair(const glm::dvec2& p) { return Json::array({number(p.x), number(p.y)}); }

} // namespace

std::optional<std::vector<InputEvent>> InputScript::parse(std::string_view text, InputScriptError& error) {
  std::vector<InputEvent> events;
  std::istringstream in{std::string(text)};
  std::string raw;
  // Blank lines are skipped but still counted, so the number in an error matches the one an editor
  // shows.
  for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
    // std::getline leaves the carriage return of a Windows line ending in place.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (raw.find_first_not_of(" \t") == std::string::npos) continue;
    try {
      // The last argument turns parse exceptions off; bad JSON comes back as a discarded value and
      // becomes a Fault like the others.
      const Json j = Json::parse(raw, nullptr, false);
      if (j.is_discarded()) throw Fault{"not valid JSON"};
      InputEvent e = event(j);
      // Equal frames are fine: 5, 5, 7 passes, but 7 then 5 does not. InputPlayer depends on this
      // order, since it stops at the first event of a later frame.
      if (!events.empty() && e.frame < events.back().frame)
        throw Fault{"frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(events.back().frame) +
                    " (frames never go back)"};
      events.push_back(std::move(e));
    } catch (const Fault& f) {
      error = {lineNo, f.message};
      return std::nullopt;
    }
  }
  return events;
}

std::optional<std::vector<InputEvent>> InputScript::load(const std::filesystem::path& path, InputScriptError& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = {0, "cannot read " + path.string()};
    return std::nullopt;
  }
  std::ostringstream s;
  s << in.rdbuf();
  return parse(s.str(), error);
}

std::string InputScript::line(const InputEvent& e) {
  Json j;
  // The ordered JSON type keeps fields as inserted, so "frame" leads each line, as in
  // {"frame":3,"key":"A","down":true}.
  j["frame"] = e.frame;
  switch (e.kind) {
  case InputEventKind::Pointer:
    j["pointer"] = pair(e.at.value_or(glm::dvec2(0)));
    break;
  case InputEventKind::Button:
    j["button"] = e.button == MouseButton::Left ? "left" : "right";
    j["down"] = e.down.value_or(false);
    break;
  case InputEventKind::Key:
    j["key"] = e.name;
    j["down"] = e.down.value_or(false);
    break;
  case InputEventKind::Touch:
    j["touch"] = e.touch;
    // Position and `down` are written only when set, so a move, which has no `down`, reads back as
    // a move.
    if (e.at) j["at"] = pair(*e.at);
    if (e.down) j["down"] = *e.down;
    break;
  case InputEventKind::Press:
    j["press"] = e.name;
    break;
  case InputEventKind::Focus:
    // Missing means gained, the same default InputFeed uses.
    j["focus"] = e.down.value_or(true);
    break;
  case InputEventKind::Pad:
    j["pad"] = e.pad;
    j["connected"] = e.down.value_or(false);
    break;
  case InputEventKind::PadButton:
    j["pad"] = e.pad;
    j["button"] = e.name;
    j["down"] = e.down.value_or(false);
    break;
  case InputEventKind::PadAxis:
    j["pad"] = e.pad;
    j["axis"] = e.name;
    j["value"] = number(e.value);
    break;
  }
  // Without an indent argument dump puts everything on one line, which parse relies on.
  return j.dump();
}

bool InputScript::save(const std::filesystem::path& path, const std::vector<InputEvent>& events, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + path.string();
    return false;
  }
  for (const InputEvent& e : events) out << line(e) << '\n';
  // Pushes buffered text out now, so that a failed write, such as on a full disk, shows in the
  // check below rather than going unnoticed when the stream closes.
  out.flush();
  if (!out) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

} // namespace dr
