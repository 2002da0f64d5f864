/// @file The headless view: a frame of a given size that shows nothing and never closes itself.
#pragma once

#include "engine/app/View.h"

namespace engine {

class NullView : public View {
 public:
  /// Autoreleased, with the design resolution equal to the frame until one is set.
  static NullView* create(float frameWidth, float frameHeight);

  bool isHeadless() const override { return true; }
  void swapBuffers() override { ++m_swaps; }
  unsigned getSwapCount() const { return m_swaps; }

  bool init() { return true; }

 private:
  unsigned m_swaps = 0;
};

}  // namespace engine
