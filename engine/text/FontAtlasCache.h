/// @file Font atlases shared by every label of the same font file and size.
///
/// Labels hold their atlas; a purge only drops the cache's references, so labels on screen keep
/// drawing and the next label of that font starts a fresh atlas. Main thread only.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

class FontAtlas;

class FontAtlasCache {
 public:
  static FontAtlasCache& instance();

  /// Null when no font can be opened.
  FontAtlas* getFontAtlas(const std::string& fontFile, int pixelSize);
  void purgeCachedData();
  size_t getAtlasCount() const { return m_atlases.size(); }

 private:
  std::map<std::pair<std::string, int>, RefPtr<FontAtlas>> m_atlases;
};

}  // namespace engine
