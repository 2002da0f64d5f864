/// @file 3D vectors as text.
#include "util/VectorText.h"

#include <cstdlib>
#include <sstream>

namespace util {
namespace {

// The leading number, then the rest of the text after its first comma (all of it when none).
float takeNumber(std::string& text) {
  const float value = static_cast<float>(std::strtod(text.c_str(), nullptr));
  const std::string::size_type comma = text.find(',');
  if (comma != std::string::npos) text.erase(0, comma + 1);
  return value;
}

}  // namespace

std::string vec3ToString(float x, float y, float z) {
  std::ostringstream out;
  out << x << ',' << y << ',' << z;
  return out.str();
}

std::string vec3ToString(const engine::Vec3& v) { return vec3ToString(v.x, v.y, v.z); }

engine::Vec3 stringToVec3(const std::string& text) {
  std::string rest = text;
  const float x = takeNumber(rest);
  const float y = takeNumber(rest);
  const float z = takeNumber(rest);
  return {x, y, z};
}

}  // namespace util
