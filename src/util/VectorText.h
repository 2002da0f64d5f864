/// @file 3D vectors as text ("x,y,z"), the form the save files keep object positions in.
#pragma once

#include <string>

#include "engine/base/Vec.h"

namespace util {

/// x, y and z with the stream's default float form (six significant digits): "0.1,2,-3".
std::string vec3ToString(const engine::Vec3& v);
std::string vec3ToString(float x, float y, float z);

/// Reads the leading number of the text, of the text after its first comma and of the text
/// after the next one. A missing comma leaves the text as it was, so "1,2" reads as (1, 2, 2)
/// and "5" as (5, 5, 5); text without a number reads as 0.
engine::Vec3 stringToVec3(const std::string& text);

}  // namespace util
