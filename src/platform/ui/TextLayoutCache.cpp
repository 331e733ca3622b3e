/*
 * Reuses a key's stored layout while its text, settings and font set stay the same; each lookup
 * marks its entry as used, and endFrame() erases the unmarked ones.
 */
#include "platform/ui/TextLayoutCache.hpp"

namespace dr {
namespace {

bool same(const TextLayoutSettings& a, const TextLayoutSettings& b) {
  return a.size == b.size && a.fontSize == b.fontSize && a.alignment == b.alignment && a.lineSpacing == b.lineSpacing &&
         a.wrap == b.wrap && a.truncate == b.truncate && a.bestFit == b.bestFit && a.minSize == b.minSize &&
         a.maxSize == b.maxSize && a.richText == b.richText && a.color == b.color && a.bold == b.bold;
}

} // namespace

const TextLayoutResult& TextLayoutCache::layout(uint64_t key, std::string_view text, const TextLayoutSettings& settings,
                                                const FontSet& fonts) {
  Entry& e = entries_[key];
  // A new entry's fonts pointer is null and so matches no font set: its first lookup lays out even
  // empty text.
  if (e.fonts != &fonts || e.text != text || !same(e.settings, settings)) {
    e.text = text;
    e.settings = settings;
    e.fonts = &fonts;
    e.result = TextLayout::layout(text, settings, fonts);
  }
  e.used = true;
  return e.result;
}

void TextLayoutCache::endFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.used) {
      it = entries_.erase(it);
    } else {
      // Unmarked again, the entry survives the next endFrame() only if it is looked up before
      // then.
      it->second.used = false;
      ++it;
    }
  }
}

} // namespace dr
