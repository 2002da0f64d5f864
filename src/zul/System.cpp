/// @file Process-wide screen sizes, projection matrices, screen density and app information.
#include "zul/System.h"

#include <cmath>

#include "zul/Rand2.h"

namespace zul {

namespace {
// Keeps the process-wide screen sizes and builds the projection matrices. The render size has to
// be set first: setViewSize divides it by the frame size, and changeFrameSize takes its aspect
// ratio from it. The two matrix setters use only their arguments.
Rand2 s_rand;
}

float System::RENDER_WIDTH = 0.0f;
float System::RENDER_HEIGHT = 0.0f;
float System::RENDER_WIDTH2 = 0.0f;
float System::RENDER_HEIGHT2 = 0.0f;
float System::VIEW_WIDTH = 0.0f;
float System::VIEW_HEIGHT = 0.0f;
float System::PER_WIDTH = 0.0f;
float System::PER_HEIGHT = 0.0f;
math::Matrix System::PROJ_MTX;
math::Matrix System::VIEW_MTX;
math::Matrix System::ORTHO2D_MTX;
float System::DENSITY = 1.0f;
std::unordered_map<std::string, std::string> System::m_AppInfoMap;

void System::setRenderSize(float w, float h) {
  RENDER_WIDTH = w;
  RENDER_HEIGHT = h;
  RENDER_WIDTH2 = w * 0.5f;
  RENDER_HEIGHT2 = h * 0.5f;
}

void System::setViewSize(float w, float h) {
  VIEW_WIDTH = w;
  VIEW_HEIGHT = h;
  // A render width of 1280 over a frame width of 640 gives 2; a later setRenderSize does not
  // update these ratios.
  PER_WIDTH = RENDER_WIDTH / w;
  PER_HEIGHT = RENDER_HEIGHT / h;
}

void System::setPerspective(float fovy, float aspect, float zNear, float zFar) {
  // Half the angle in radians is fovy * pi / 360, so 90 degrees gives tan 45 = 1 and ymax equals
  // zNear.
  const float ymax = static_cast<float>(zNear * std::tan(fovy * 3.1415927 / 360.0));
  const float xmax = ymax * aspect;
  const float left = -xmax, right = xmax, bottom = -ymax, top = ymax;
  math::Matrix m;
  m.m[0] = 2.0f * zNear / (right - left);
  m.m[5] = 2.0f * zNear / (top - bottom);
  m.m[8] = (right + left) / (right - left);
  m.m[9] = (top + bottom) / (top - bottom);
  m.m[10] = -(zNear + zFar) / (zFar - zNear);
  m.m[11] = -1.0f;
  m.m[14] = -2.0f * zFar * zNear / (zFar - zNear);
  PROJ_MTX = m;
  VIEW_MTX = m;
}

void System::setOrtho2D(float left, float right, float top, float bottom) {
  math::Matrix& m = ORTHO2D_MTX;
  math::IdentityMatrix(m);
  const float width = right - left;
  const float height = top - bottom;
  m.m[0] = 2.0f / width;
  // With top 0 and bottom 640 the height is -640, so y = 0 maps to 1 and y = 640 to -1.
  m.m[5] = 2.0f / height;
  m.m[3] = width != 0.0f ? -(left + right) / width : 0.0f;
  m.m[7] = height != 0.0f ? -(top + bottom) / height : 0.0f;
}

void System::changeFrameSize(float& w, float& h) {
  const float ratio = RENDER_HEIGHT / RENDER_WIDTH;
  const float hFit = w * ratio;
  const float wFit = h / ratio;
  // For a 200 x 100 render size, a 300 x 100 frame has hFit 150, which is too tall, so the width
  // shrinks to 200.
  if (hFit > h) {
    w = wFit;
  } else if (wFit > w) {
    h = hFit;
  } else if (w * hFit > h * wFit) {
    h = hFit;
  } else {
    w = wFit;
  }
}

}  // namespace zul
