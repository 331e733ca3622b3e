/*
 * Turns tagged text into styled runs in two passes. tokenize first cuts the string into literals
 * and tags and marks the tags that have a partner; parse then walks the tokens with a colour stack
 * and a bold depth, and append merges neighbours of equal style. Because pairing is finished
 * before any style is applied, an opening tag that is never closed can be shown as text without
 * having styled what follows it.
 */
#include "platform/ui/RichText.hpp"

#include <array>
#include <cctype>

namespace dr {
namespace {

enum class TagKind { Color, Bold };

// source views the caller's string, so tokens must not outlive it; append copies the characters
// into the runs. matched stays false for literals and for tags without a partner, and parse prints
// both as written.
struct Token {
  enum Type { Literal, Open, Close } type = Literal;
  TagKind kind = TagKind::Color;
  Color color;
  std::string_view source; // the token's text as written
  bool matched = false;
};

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Through unsigned char, because tolower is undefined for negative values other than EOF.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// A tag starting at s[0] == '<'; its length, or 0 when it is not a tag we know.
size_t readTag(std::string_view s, Token& tok) {
  const size_t end = s.find('>');
  if (end == std::string_view::npos) return 0;
  std::string_view body = s.substr(1, end - 1);
  // A second '<' before the '>' means the tag starts later. In "<x<b>" the first '<' is refused
  // and stays literal, and the scan then finds "<b>" on its own.
  if (body.find('<') != std::string_view::npos) return 0;
  tok.source = s.substr(0, end + 1);
  if (equalsIgnoreCase(body, "b")) {
    tok.type = Token::Open;
    tok.kind = TagKind::Bold;
    return end + 1;
  }
  if (equalsIgnoreCase(body, "/b")) {
    tok.type = Token::Close;
    tok.kind = TagKind::Bold;
    return end + 1;
  }
  if (equalsIgnoreCase(body, "/color")) {
    tok.type = Token::Close;
    tok.kind = TagKind::Color;
    return end + 1;
  }
  if (body.size() > 6 && equalsIgnoreCase(body.substr(0, 6), "color=")) {
    std::string_view value = body.substr(6);
    // The length check keeps a lone quote from being taken as both the opening and the closing
    // one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    if (auto c = RichText::parseColor(value)) {
      tok.type = Token::Open;
      tok.kind = TagKind::Color;
      tok.color = *c;
      return end + 1;
    }
  }
  return 0;
}

std::vector<Token> tokenize(std::string_view text) {
  std::vector<Token> out;
  size_t literalStart = 0;
  auto flush = [&](size_t upTo) {
    if (upTo > literalStart)
      out.push_back({Token::Literal, TagKind::Color, {}, text.substr(literalStart, upTo - literalStart)});
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      Token tok;
      // The pending literal is flushed only once a tag is recognised, so a refused '<' simply
      // remains part of the text around it.
      if (size_t n = readTag(text.substr(i), tok)) {
        flush(i);
        out.push_back(tok);
        i += n;
        literalStart = i;
        continue;
      }
    }
    ++i;
  }
  flush(text.size());
  // Pair tags per kind: a close takes the latest open of its kind. Unpaired ones stay literal.
  std::array<std::vector<size_t>, 2> open;
  // Each kind has its own stack, so tags of different kinds may cross: in
  // "<b><color=red></b>x</color>" all four tags match and x is red but not bold. In "<b><b>x</b>"
  // the close takes the second open, so the first "<b>" is shown as text.
  for (size_t i = 0; i < out.size(); ++i) {
    auto& stack = open[static_cast<int>(out[i].kind)];
    if (out[i].type == Token::Open) {
      stack.push_back(i);
    } else if (out[i].type == Token::Close && !stack.empty()) {
      out[stack.back()].matched = true;
      out[i].matched = true;
      stack.pop_back();
    }
  }
  return out;
}

// Merging here also joins the text on both sides of a tag that changed nothing, such as an empty
// "<b></b>".
void append(std::vector<TextRun>& runs, std::string_view text, const Color& color, bool bold) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().color == color && runs.back().bold == bold) {
    runs.back().text += text;
    return;
  }
  runs.push_back({std::string(text), color, bold});
}

} // namespace

std::optional<Color> RichText::parseColor(std::string_view v) {
  if (!v.empty() && v[0] == '#') {
    const std::string_view h = v.substr(1);
    // All digits are checked first, so the two helpers below never meet the -1 of a bad digit;
    // they index h only after its length has picked a case.
    for (char c : h)
      if (hexValue(c) < 0) return std::nullopt;
    auto byte = [&](size_t i) { return (hexValue(h[i]) * 16 + hexValue(h[i + 1])) / 255.0f; };
    // Times 17 doubles the digit: "8" becomes 0x88 = 136, so 136 / 255 is about 0.533, and "F"
    // reaches exactly 1.
    auto nibble = [&](size_t i) { return hexValue(h[i]) * 17 / 255.0f; };
    switch (h.size()) {
    case 3:
      return Color{nibble(0), nibble(1), nibble(2), 1};
    case 4:
      return Color{nibble(0), nibble(1), nibble(2), nibble(3)};
    case 6:
      return Color{byte(0), byte(2), byte(4), 1};
    case 8:
      return Color{byte(0), byte(2), byte(4), byte(6)};
    default:
      return std::nullopt;
    }
  }
  struct Named {
    std::string_view name;
    Color color;
  };
  static const Named names[] = {
      {"black", {0, 0, 0, 1}},          {"blue", {0, 0, 1, 1}},          {"cyan", {0, 1, 1, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},  {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"green", {0, 0.5f, 0, 1}},
      {"lime", {0, 1, 0, 1}},           {"magenta", {1, 0, 1, 1}},       {"orange", {1, 0.647f, 0, 1}},
      {"purple", {0.5f, 0, 0.5f, 1}},   {"red", {1, 0, 0, 1}},           {"white", {1, 1, 1, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}}};
  for (const Named& n : names)
    if (equalsIgnoreCase(v, n.name)) return n.color;
  return std::nullopt;
}

std::vector<TextRun> RichText::parse(std::string_view text, Color baseColor, bool baseBold) {
  std::vector<TextRun> runs;
  std::vector<Color> colors{baseColor};
  int boldDepth = 0;
  for (const Token& t : tokenize(text)) {
    // Counted as a depth, so closing an inner <b> leaves the outer one in force; baseBold holds
    // whatever the tags do.
    const bool bold = baseBold || boldDepth > 0;
    if (t.type == Token::Literal || !t.matched) {
      append(runs, t.source, colors.back(), bold);
    } else if (t.kind == TagKind::Bold) {
      boldDepth += t.type == Token::Open ? 1 : -1;
    } else if (t.type == Token::Open) {
      Color c = t.color;
      // Scaled by the base alpha, not by the enclosing tag's: with base alpha 0.5, a tag alpha of
      // 0.5 gives 0.25 at any nesting depth.
      c.a *= baseColor.a;
      colors.push_back(c);
    } else if (colors.size() > 1) {
      colors.pop_back();
    }
  }
  return runs;
}

std::vector<TextRun> RichText::plain(std::string_view text, Color baseColor, bool baseBold) {
  std::vector<TextRun> runs;
  append(runs, text, baseColor, baseBold);
  return runs;
}

std::string RichText::stripTags(std::string_view text) {
  std::string out;
  // Going through parse keeps unmatched tags in the result, exactly as they are displayed.
  for (const TextRun& r : parse(text, {}, false)) out += r.text;
  return out;
}

} // namespace dr
