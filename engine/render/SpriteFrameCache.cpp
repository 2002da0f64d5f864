/// @file Sprite frames by name.
#include "engine/render/SpriteFrameCache.h"

#include <vector>

#include "engine/render/SpriteFrame.h"

namespace engine {

// Maps names to shared sprite frames, with each entry holding a reference. Lookups return a plain
// pointer, so a caller that keeps the frame past its removal needs its own reference. Removals
// take frames out of the map before releasing them.
SpriteFrameCache& SpriteFrameCache::instance() {
  static SpriteFrameCache cache;
  return cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame || name.empty()) return;
  m_frames.emplace(name, RefPtr<SpriteFrame>(frame));
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = m_frames.find(name);
  return it == m_frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  auto it = m_frames.find(name);
  if (it == m_frames.end()) return;
  RefPtr<SpriteFrame> keep = std::move(it->second);  // released after the map is consistent
  m_frames.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  std::vector<RefPtr<SpriteFrame>> gone;
  for (auto it = m_frames.begin(); it != m_frames.end();) {
    // A count of 1 is the map's own reference. A frame stored under two names counts 2 and stays.
    if (it->second->getReferenceCount() == 1) {
      gone.push_back(std::move(it->second));
      it = m_frames.erase(it);
    } else {
      ++it;
    }
  }
}

void SpriteFrameCache::removeSpriteFrames() {
  std::map<std::string, RefPtr<SpriteFrame>> gone;
  // The map is already empty when the frames are released at the end of the scope.
  gone.swap(m_frames);
}

}  // namespace engine
