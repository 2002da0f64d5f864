/// @file Textures loaded from picture files, shared by everything that shows the same file.
///
/// The cache holds one reference per texture; sprites and widgets hold their own, so removing a
/// texture from the cache never pulls it from under a node that shows it. Entries are keyed by
/// the file's full path, so one picture found under two spellings is loaded once; lookups and
/// removals by the name a caller used work too, even after the file itself was deleted (the
/// screenshot is removed that way). Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Image;
class Texture2D;

class TextureCache {
 public:
  static TextureCache& instance();

  /// The cached texture of the file, else decodes it and caches it; null (logged once by the
  /// decoder) when the file is missing or not a picture.
  Texture2D* addImage(const std::string& file);
  /// Caches a decoded picture under a key of the caller's choice (an existing key is kept).
  Texture2D* addImage(const Image& image, const std::string& key);
  /// Null when absent.
  Texture2D* getTextureForKey(const std::string& key) const;
  /// The name the texture was first asked for by, so that another widget can load the same
  /// picture; "" for a texture the cache does not hold.
  std::string getNameForTexture(const Texture2D* texture) const;

  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  /// Drops the textures only the cache still holds.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t getTextureCount() const { return m_entries.size(); }

 private:
  struct Entry {
    std::string fullPath;  // or the caller's key for textures that come from no file
    std::string name;      // as the caller spelled it
    RefPtr<Texture2D> texture;
  };

  const Entry* find(const std::string& key) const;

  std::vector<Entry> m_entries;
};

}  // namespace engine
