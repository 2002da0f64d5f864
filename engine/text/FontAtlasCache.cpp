/// @file Font atlases by font file and size.
#include "engine/text/FontAtlasCache.h"

#include "engine/text/FontAtlas.h"

namespace engine {

// Looks an atlas up by font file and whole pixel size, creates it on a miss and keeps a reference
// for the next caller.
FontAtlasCache& FontAtlasCache::instance() {
  static FontAtlasCache cache;
  return cache;
}

FontAtlas* FontAtlasCache::getFontAtlas(const std::string& fontFile, int pixelSize) {
  auto key = std::make_pair(fontFile, pixelSize);
  auto it = m_atlases.find(key);
  if (it != m_atlases.end()) return it->second.get();
  FontAtlas* atlas = FontAtlas::create(fontFile, pixelSize);
  // A failed creation is not stored, so the next request tries again.
  if (atlas) m_atlases.emplace(key, RefPtr<FontAtlas>(atlas));
  return atlas;
}

void FontAtlasCache::purgeCachedData() {
  std::map<std::pair<std::string, int>, RefPtr<FontAtlas>> gone;
  gone.swap(m_atlases);
}

}  // namespace engine
