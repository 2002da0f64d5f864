/// @file Sprite frames by name, for sprites set from a name instead of a file.
///
/// Holds one reference per frame (a frame holds its texture). Main thread only.
#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();

  /// A name already taken keeps its frame.
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  /// Null when absent.
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  /// Drops the frames only the cache still holds.
  void removeUnusedSpriteFrames();
  void removeSpriteFrames();
  size_t getSpriteFrameCount() const { return m_frames.size(); }

 private:
  std::map<std::string, RefPtr<SpriteFrame>> m_frames;
};

}  // namespace engine
