/// @file The cache purge of a language change.
#include "game/scene/SceneCaches.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/text/FontAtlasCache.h"

namespace game {

// Drops cached fonts, sprite frames, textures and file lookups. Frames go before textures, because
// a texture still held by a cached frame would count as used and stay.
void purgeSceneCaches() {
  engine::FontAtlasCache::instance().purgeCachedData();
  engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
  engine::TextureCache::instance().removeUnusedTextures();
  engine::FileUtils::instance().purgeCachedEntries();
  engine::FontAtlasCache::instance().purgeCachedData();
}

}  // namespace game
