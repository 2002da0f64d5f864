/// @file The two programs 2D nodes draw with, named by slot so that 2D code needs no program cache.
///
/// A sprite or widget keeps its slot; its render commands carry programIdFor(slot). The GLES2
/// backend maps these reserved ids to its built-in 2D shaders:
///  - Ordinary: texture colour times vertex colour, vertices already in world space (no
///    model-view matrix);
///  - GrayScale: the same, then red, green and blue replaced by the luma
///    0.2126 R + 0.7152 G + 0.0722 B, alpha kept (locked or unavailable items).
/// Program ids handed out by a program cache start at 1 and count up, so they never reach the
/// reserved top of the range.
#pragma once

#include <cstdint>

namespace engine {

enum class Program2D : uint8_t { Ordinary, GrayScale };

constexpr uint32_t kGrayScaleProgramId = 0xFFFFFF01u;

/// 0 is the backend's default program, which is the ordinary one.
constexpr uint32_t programIdFor(Program2D slot) {
  return slot == Program2D::GrayScale ? kGrayScaleProgramId : 0u;
}

}  // namespace engine
