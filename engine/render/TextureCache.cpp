/// @file Textures loaded from picture files.
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <iterator>

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

const TextureCache::Entry* TextureCache::find(const std::string& key) const {
  if (key.empty()) return nullptr;
  for (const Entry& e : m_entries)
    if (e.fullPath == key) return &e;
  // A name that resolves means that file: after the search paths change (a new language) the
  // same name may stand for another picture.
  std::string full = FileUtils::instance().fullPathForFilename(key);
  for (const Entry& e : m_entries)
    if (full.empty() ? e.name == key : e.fullPath == full) return &e;
  return nullptr;
}

Texture2D* TextureCache::addImage(const std::string& file) {
  if (const Entry* e = find(file)) return e->texture.get();
  std::string full = FileUtils::instance().fullPathForFilename(file);
  Image image;
  if (full.empty() || !image.initWithFile(full)) {
    if (full.empty()) (void)image.initWithFile(file);  // fails, but logs what is missing
    return nullptr;
  }
  // Pictures of files are decoded again when drawn rather than kept next to the driver's copy
  // (many, like a button's pressed look, are not drawn for a long time).
  Texture2D* texture =
      Texture2D::createWithImage(image, [full](Image& again) { return again.initWithFile(full); });
  if (!texture) return nullptr;
  texture->releasePixels();
  m_entries.push_back(Entry{full, file, RefPtr<Texture2D>(texture)});
  return texture;
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
  if (key.empty()) return nullptr;
  for (const Entry& e : m_entries)
    if (e.fullPath == key || e.name == key) return e.texture.get();
  Texture2D* texture = Texture2D::createWithImage(image);
  if (!texture) return nullptr;
  m_entries.push_back(Entry{key, key, RefPtr<Texture2D>(texture)});
  return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  const Entry* e = find(key);
  return e ? e->texture.get() : nullptr;
}

std::string TextureCache::getNameForTexture(const Texture2D* texture) const {
  if (!texture) return "";
  for (const Entry& e : m_entries)
    if (e.texture.get() == texture) return e.name;
  return "";
}

void TextureCache::removeTexture(Texture2D* texture) {
  if (!texture) return;
  // Moved out first: the release may run a destructor that comes back to the cache.
  std::vector<Entry> gone;
  auto it = std::stable_partition(m_entries.begin(), m_entries.end(),
                                  [texture](const Entry& e) { return e.texture.get() != texture; });
  std::move(it, m_entries.end(), std::back_inserter(gone));
  m_entries.erase(it, m_entries.end());
}

void TextureCache::removeTextureForKey(const std::string& key) {
  const Entry* e = find(key);
  if (e) removeTexture(e->texture.get());
}

void TextureCache::removeUnusedTextures() {
  std::vector<Entry> gone;
  auto it = std::stable_partition(m_entries.begin(), m_entries.end(), [](const Entry& e) {
    return e.texture->getReferenceCount() > 1;
  });
  std::move(it, m_entries.end(), std::back_inserter(gone));
  m_entries.erase(it, m_entries.end());
}

void TextureCache::removeAllTextures() {
  std::vector<Entry> gone;
  gone.swap(m_entries);
}

}  // namespace engine
