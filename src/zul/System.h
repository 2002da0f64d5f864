/// @file Process-wide screen sizes, projection matrices, screen density and app information.
#pragma once

#include <string>
#include <unordered_map>

#include "zul/math/Matrix.h"

namespace zul {

/// Filled once by the launch step before the first scene starts, read-only afterwards (the
/// density and the app information are written by their platform bridges). Everything is 0 and
/// the map empty until then, except DENSITY.
class System {
 public:
  System() = delete;

  /// Design size in design units, and its halves, which UI code lays itself out with.
  static void setRenderSize(float w, float h);
  /// Frame size in screen pixels; the ratios divide the render size by it, so this comes second.
  static void setViewSize(float w, float h);
  /// Symmetric perspective from a vertical field of view in degrees, into PROJ_MTX and VIEW_MTX.
  static void setPerspective(float fovy, float aspect, float zNear, float zFar);
  /// 2D orthographic matrix into ORTHO2D_MTX; launch passes (0, width, 0, height), so y runs
  /// down the screen. Its offsets sit in m[3] and m[7], transposed against the perspective
  /// matrix; an empty range leaves its offset 0.
  static void setOrtho2D(float left, float right, float top, float bottom);
  /// Shrinks w x h to the largest rectangle with the render size's aspect ratio.
  static void changeFrameSize(float& w, float& h);

  static float RENDER_WIDTH, RENDER_HEIGHT;
  static float RENDER_WIDTH2, RENDER_HEIGHT2;
  static float VIEW_WIDTH, VIEW_HEIGHT;
  static float PER_WIDTH, PER_HEIGHT;
  static math::Matrix PROJ_MTX, VIEW_MTX;
  static math::Matrix ORTHO2D_MTX;
  static float DENSITY;
  /// The platform's application information, key to value.
  static std::unordered_map<std::string, std::string> m_AppInfoMap;
};

}  // namespace zul
