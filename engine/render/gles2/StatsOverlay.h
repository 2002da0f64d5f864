/// @file The frame statistics drawn over the screen on demand: frames per second, draw calls
/// and vertices, in a small built-in pixel font, so that showing them needs no font file.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrianglesCommand.h"

namespace engine {

class StatsOverlay {
 public:
  StatsOverlay();

  /// Called once per drawn frame; the rate is counted over half-second windows.
  void frameDrawn(std::chrono::steady_clock::time_point now);
  float getFramesPerSecond() const { return m_fps; }

  /// The three lines for the counts of a frame.
  std::string text(unsigned drawCalls, unsigned vertices) const;

  /// Quads for the text on a dark backing in the bottom-left corner, in pixels of a screen of
  /// that height (y up), through getTexture(). Characters the font lacks are drawn as blanks.
  void layout(const std::string& text, int screenHeight, std::vector<SpriteVertex>& vertices,
              std::vector<uint16_t>& indices) const;
  Texture2D* getTexture() const { return m_font.get(); }

 private:
  RefPtr<Texture2D> m_font;
  std::chrono::steady_clock::time_point m_windowStart;
  bool m_started = false;
  unsigned m_framesInWindow = 0;
  float m_fps = 0.0f;
};

}  // namespace engine
