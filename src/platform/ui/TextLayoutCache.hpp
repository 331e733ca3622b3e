#pragma once
// TextLayoutCache: keeps each text's last layout so that a text that did not change since the
// previous frame is not laid out again. Entries not used during a frame are dropped at
// endFrame(), so removed texts do not pile up.
#include "platform/ui/TextLayout.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace dr {

class FontSet;

class TextLayoutCache {
public:
  // The layout of `text` for the element `key` (any id stable across frames, such as a handle).
  const TextLayoutResult& layout(uint64_t key, std::string_view text, const TextLayoutSettings& settings,
                                 const FontSet& fonts);
  void endFrame();
  size_t size() const { return entries_.size(); }

private:
  struct Entry {
    std::string text;
    TextLayoutSettings settings;
    const FontSet* fonts = nullptr;
    TextLayoutResult result;
    bool used = false;
  };
  std::unordered_map<uint64_t, Entry> entries_;
};

} // namespace dr
